#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentKeyButton : public QVModelIdentity<QVModelComponentKeyButton, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentKeyButton";
    static constexpr const char* kDefaultName = "Keyboard Button";

    explicit QVModelComponentKeyButton(const std::string& name);
    QVModelComponentKeyButton(const QVModelComponentKeyButton& source);
};
