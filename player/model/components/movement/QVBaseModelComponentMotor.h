#pragma once

#include <string>

#include "model/resources/QVModelComponent.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelComponentMotor : public QVModelComponent {
public:
    explicit QVBaseModelComponentMotor(const std::string& name);
    QVBaseModelComponentMotor(const QVBaseModelComponentMotor& source);
};
