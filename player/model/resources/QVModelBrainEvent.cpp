/*
 * Both constructors only forward to QVModelIdentity, one by name and one by copy.
 */
#include "model/resources/QVModelBrainEvent.h"

QVModelBrainEvent::QVModelBrainEvent(const std::string& name) : QVModelIdentity(name) {}

QVModelBrainEvent::QVModelBrainEvent(const QVModelBrainEvent& source) : QVModelIdentity(source) {}
