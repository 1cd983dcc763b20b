/*
 * Both constructors only forward to QVModelIdentity, one by name and one by copy.
 */
#include "model/resources/QVModelComponent.h"

QVModelComponent::QVModelComponent(const std::string& name) : QVModelIdentity(name) {}

QVModelComponent::QVModelComponent(const QVModelComponent& source) : QVModelIdentity(source) {}
