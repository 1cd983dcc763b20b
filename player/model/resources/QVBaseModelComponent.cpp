/*
 * A new component creates its output port "Self"; a copy finds, by name, the port that the base
 * copy already holds.
 */
#include "model/resources/QVBaseModelComponent.h"

#include "model/QVAttribute.h"
#include "model/QVAttributeNames.h"

QVBaseModelComponent::QVBaseModelComponent(const std::string& name) : QVModel(name) {
    self_ = new QVAttribute("Self"_name, this);
    self_->setPortType(QVBaseAttribute::kOutputPort);
}

QVBaseModelComponent::QVBaseModelComponent(const QVBaseModelComponent& source)
    : QVModel(source), self_(attributeAs<QVAttribute>("Self")) {}
