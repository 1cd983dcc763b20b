#include "model/components/events/QVModelComponentTriggerBrainEvent.h"

QVModelComponentTriggerBrainEvent::QVModelComponentTriggerBrainEvent(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentTriggerBrainEvent::QVModelComponentTriggerBrainEvent(const QVModelComponentTriggerBrainEvent& source) : QVModelIdentity(source) {}
