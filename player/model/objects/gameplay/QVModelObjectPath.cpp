/*
 * Constructors only forward to the identity base; points and attributes come from the path base.
 */
#include "model/objects/gameplay/QVModelObjectPath.h"

QVModelObjectPath::QVModelObjectPath(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectPath::QVModelObjectPath(const QVModelObjectPath& source) : QVModelIdentity(source) {}
