/*
 * Both constructors only forward to QVModelIdentity, one by name and one by copy.
 */
#include "model/resources/QVModelCompound.h"

QVModelCompound::QVModelCompound(const std::string& name) : QVModelIdentity(name) {}

QVModelCompound::QVModelCompound(const QVModelCompound& source) : QVModelIdentity(source) {}
