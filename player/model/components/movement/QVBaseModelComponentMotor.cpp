#include "model/components/movement/QVBaseModelComponentMotor.h"

QVBaseModelComponentMotor::QVBaseModelComponentMotor(const std::string& name) : QVModelComponent(name) {}

QVBaseModelComponentMotor::QVBaseModelComponentMotor(const QVBaseModelComponentMotor& source) : QVModelComponent(source) {}
