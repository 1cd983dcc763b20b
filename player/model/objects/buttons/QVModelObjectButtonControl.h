/*
 * The control button type is an identity wrapper directly over the plain button model. Its default
 * name is "Control Button", and it has no attributes or behaviour of its own.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelObjectButton.h"

class QVModelObjectButtonControl : public QVModelIdentity<QVModelObjectButtonControl, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonControl";
    static constexpr const char* kDefaultName = "Control Button";

    explicit QVModelObjectButtonControl(const std::string& name);
    QVModelObjectButtonControl(const QVModelObjectButtonControl& source);
};
