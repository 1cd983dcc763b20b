/*
 * Both constructors only forward to QVModelIdentity; all jump attributes come from
 * QVBaseModelComponentIsoJump.
 */
#include "model/components/movement/QVModelComponentIsoJump.h"


QVModelComponentIsoJump::QVModelComponentIsoJump(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentIsoJump::QVModelComponentIsoJump(const QVModelComponentIsoJump& source) : QVModelIdentity(source) {}
