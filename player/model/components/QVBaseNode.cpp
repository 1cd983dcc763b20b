#include "model/components/QVBaseNode.h"

QVBaseNode::QVBaseNode(const std::string& name) : QVModel(name) {}

QVBaseNode::QVBaseNode(const QVBaseNode& source) : QVModel(source) {}
