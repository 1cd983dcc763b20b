#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVBaseNode.h"

class QVNode : public QVModelIdentity<QVNode, QVBaseNode> {
public:
    static constexpr const char* kClassName = "QVNode";

    explicit QVNode(const std::string& name);
    QVNode(const QVNode& source);

protected:
    // The prefix followed by the smallest number from 1 that no registered model
    // of exactly the given class carries as its whole name.
    static std::string firstFreeName(const std::string& prefix, QVTypeId classTypeId);
};
