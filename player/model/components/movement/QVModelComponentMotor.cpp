/*
 * Constructors only forward to QVModelIdentity; motor attributes come from
 * QVBaseModelComponentMotor.
 */
#include "model/components/movement/QVModelComponentMotor.h"


QVModelComponentMotor::QVModelComponentMotor(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentMotor::QVModelComponentMotor(const QVModelComponentMotor& source) : QVModelIdentity(source) {}
