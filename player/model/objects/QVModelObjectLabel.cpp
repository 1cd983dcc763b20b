/*
 * Both constructors pass the name or the copied source unchanged to the identity base.
 */
#include "model/objects/QVModelObjectLabel.h"

QVModelObjectLabel::QVModelObjectLabel(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectLabel::QVModelObjectLabel(const QVModelObjectLabel& source) : QVModelIdentity(source) {}
