#include "model/objects/screens/QVModelRandomNode.h"

QVModelRandomNode::QVModelRandomNode(const std::string& name) : QVModelIdentity(name) {}

QVModelRandomNode::QVModelRandomNode(const QVModelRandomNode& source) : QVModelIdentity(source) {}
