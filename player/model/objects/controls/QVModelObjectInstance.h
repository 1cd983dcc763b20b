/*
 * Concrete instance kind. QVModelIdentity layers its class name and an empty default name over
 * QVBaseModelObjectInstance, and the class adds nothing else.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/controls/QVBaseModelObjectInstance.h"

class QVModelObjectInstance : public QVModelIdentity<QVModelObjectInstance, QVBaseModelObjectInstance> {
public:
    static constexpr const char* kClassName = "QVModelObjectInstance";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectInstance(const std::string& name);
    QVModelObjectInstance(const QVModelObjectInstance& source);
};
