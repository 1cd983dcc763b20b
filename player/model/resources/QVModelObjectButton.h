/*
 * Declares a model type over QVBaseModelObjectButton that adds a class name, the default name
 * "Navigation Button" and two constructors.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVBaseModelObjectButton.h"

class QVModelObjectButton : public QVModelIdentity<QVModelObjectButton, QVBaseModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButton";
    static constexpr const char* kDefaultName = "Navigation Button";

    explicit QVModelObjectButton(const std::string& name);
    QVModelObjectButton(const QVModelObjectButton& source);
};
