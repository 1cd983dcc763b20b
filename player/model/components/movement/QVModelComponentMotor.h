/*
 * Gives the base motor component a class name and the default name Motor through QVModelIdentity;
 * it adds no attributes or getters of its own.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/movement/QVBaseModelComponentMotor.h"

class QVModelComponentMotor : public QVModelIdentity<QVModelComponentMotor, QVBaseModelComponentMotor> {
public:
    static constexpr const char* kClassName = "QVModelComponentMotor";
    static constexpr const char* kDefaultName = "Motor";

    explicit QVModelComponentMotor(const std::string& name);
    QVModelComponentMotor(const QVModelComponentMotor& source);
};
