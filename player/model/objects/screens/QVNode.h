#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVBaseNode.h"

class QVNode : public QVModelIdentity<QVNode, QVBaseNode> {
public:
    static constexpr const char* kClassName = "QVNode";

    explicit QVNode(const std::string& name);
    QVNode(const QVNode& source);

    // The node's attribute of that name when it is a port, or null.
    QVBaseAttribute* port(const std::string& name) const;
    // The model the named port leads to: the owner of the first attribute linked to it.
    std::shared_ptr<QVModel> targetOf(const std::string& portName) const;

protected:
    // The prefix followed by the smallest number from 1 that no registered model
    // of exactly the given class carries as its whole name.
    static std::string firstFreeName(const std::string& prefix, QVTypeId classTypeId);
};
