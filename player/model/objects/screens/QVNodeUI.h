/*
 * Declares the UI node of the screen flow, an identity wrapper over QVNode whose unnamed instances
 * get a free "New UI " number.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVNode.h"

class QVNodeUI : public QVModelIdentity<QVNodeUI, QVNode> {
public:
    static constexpr const char* kClassName = "QVNodeUI";
    static constexpr const char* kDefaultName = "";

    explicit QVNodeUI(const std::string& name);
    QVNodeUI(const QVNodeUI& source);
};
