#include "model/resources/QVBaseModelComponent.h"

QVBaseModelComponent::QVBaseModelComponent(const std::string& name) : QVModel(name) {}

QVBaseModelComponent::QVBaseModelComponent(const QVBaseModelComponent& source) : QVModel(source) {}
