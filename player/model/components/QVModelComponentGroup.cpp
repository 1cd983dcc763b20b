/*
 * Constructors of the component group model; each one only forwards the name or the source to the
 * identity base.
 */
#include "model/components/QVModelComponentGroup.h"

QVModelComponentGroup::QVModelComponentGroup(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentGroup::QVModelComponentGroup(const QVModelComponentGroup& source) : QVModelIdentity(source) {}
