#include "model/objects/screens/QVNodeScene.h"

const QVAttributeSpec QVNodeScene::kAttributes[] = {
    {"UI", &QVNodeScene::ui_, QVPort::Output},
};

// An unnamed world node takes the first free "New World " number.
QVNodeScene::QVNodeScene(const std::string& name)
    : QVModelIdentity(name.empty() ? firstFreeName("New World ", QVNodeScene::staticTypeId()) : name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVNodeScene::QVNodeScene(const QVNodeScene& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

bool QVNodeScene::isInput(const QVBaseAttribute* attribute) const {
    return attribute->name() == "UI" || QVNode::isInput(attribute);
}
