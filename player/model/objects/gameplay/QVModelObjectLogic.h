/*
 * Gives the logic base a concrete class through QVModelIdentity, with class name
 * QVModelObjectLogic and default name Transform.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/gameplay/QVBaseModelObjectLogic.h"

class QVModelObjectLogic : public QVModelIdentity<QVModelObjectLogic, QVBaseModelObjectLogic> {
public:
    static constexpr const char* kClassName = "QVModelObjectLogic";
    static constexpr const char* kDefaultName = "Transform";

    explicit QVModelObjectLogic(const std::string& name);
    QVModelObjectLogic(const QVModelObjectLogic& source);
};
