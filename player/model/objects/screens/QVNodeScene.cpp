/*
 * Builds the world node with its "UI" output port from the attribute table, and names an unnamed
 * node with the first free "New World " number.
 */
#include "model/objects/screens/QVNodeScene.h"

const QVAttributeRow QVNodeScene::kAttributes[] = {
    {"UI", &QVNodeScene::ui_, QVPort::Output},
};

// An unnamed world node takes the first free "New World " number.
QVNodeScene::QVNodeScene(const std::string& name)
    : QVModelIdentity(name.empty() ? firstFreeName("New World ", QVNodeScene::staticTypeId()) : name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVNodeScene::QVNodeScene(const QVNodeScene& source) : QVModelIdentity(source) {
    // A copy binds ui_ through bindAll instead of creating the row again.
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool QVNodeScene::isInput(const QVBaseAttribute* attribute) const {
    return attribute->name() == "UI" || QVNode::isInput(attribute);
}
