#include "model/components/QVModelNode.h"

const QVAttributeSpec QVModelNode::kAttributes[] = {
    {"Load", &QVModelNode::load_, QVPort::Input},
};

QVModelNode::QVModelNode(const std::string& name) : QVModelCompound(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelNode::QVModelNode(const QVModelNode& source) : QVModelCompound(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}
