#include "model/components/QVModelNode.h"

QVModelNode::QVModelNode(const std::string& name) : QVModelCompound(name) {}

QVModelNode::QVModelNode(const QVModelNode& source) : QVModelCompound(source) {}
