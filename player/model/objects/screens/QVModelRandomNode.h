#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVModelNode.h"

class QVModelRandomNode : public QVModelIdentity<QVModelRandomNode, QVModelNode> {
public:
    static constexpr const char* kClassName = "QVModelRandomNode";
    static constexpr const char* kDefaultName = "Random";

    explicit QVModelRandomNode(const std::string& name);
    QVModelRandomNode(const QVModelRandomNode& source);
};
