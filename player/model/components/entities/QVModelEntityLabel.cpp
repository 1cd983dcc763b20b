/*
 * Label entity with no attributes of its own: both constructors only pass through, and label()
 * searches the children again on each call.
 */
#include "model/components/entities/QVModelEntityLabel.h"

#include "model/objects/QVModelObjectLabel.h"

QVModelEntityLabel::QVModelEntityLabel(const std::string& name) : QVModelIdentity(name) {}

QVModelEntityLabel::QVModelEntityLabel(const QVModelEntityLabel& source) : QVModelIdentity(source) {}

std::shared_ptr<QVModelObjectLabel> QVModelEntityLabel::label() const { return firstChildOfClass<QVModelObjectLabel>(); }
