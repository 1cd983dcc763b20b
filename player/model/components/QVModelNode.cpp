/*
 * Creates the node's "Load" input port on construction. The copy constructor calls bindAll rather
 * than createAll, so it makes no second port.
 */
#include "model/components/QVModelNode.h"

const QVAttributeRow QVModelNode::kAttributes[] = {
    {"Load", &QVModelNode::load_, QVPort::Input},
};

QVModelNode::QVModelNode(const std::string& name) : QVModelCompound(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelNode::QVModelNode(const QVModelNode& source) : QVModelCompound(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
