#include "model/components/movement/QVBaseModelComponentIsoJump.h"

QVBaseModelComponentIsoJump::QVBaseModelComponentIsoJump(const std::string& name) : QVModelComponent(name) {}

QVBaseModelComponentIsoJump::QVBaseModelComponentIsoJump(const QVBaseModelComponentIsoJump& source) : QVModelComponent(source) {}
