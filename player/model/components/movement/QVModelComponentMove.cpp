/*
 * Constructors only forward to QVModelIdentity; movement attributes come from
 * QVBaseModelComponentMove.
 */
#include "model/components/movement/QVModelComponentMove.h"


QVModelComponentMove::QVModelComponentMove(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentMove::QVModelComponentMove(const QVModelComponentMove& source) : QVModelIdentity(source) {}
