/*
 * Both constructors only forward the name or source to the identity base.
 */
#include "model/objects/gameplay/QVModelObjectLogic.h"

QVModelObjectLogic::QVModelObjectLogic(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectLogic::QVModelObjectLogic(const QVModelObjectLogic& source) : QVModelIdentity(source) {}
