#include "model/components/physics/QVModelComponentBrainEvent.h"

QVModelComponentBrainEvent::QVModelComponentBrainEvent(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentBrainEvent::QVModelComponentBrainEvent(const QVModelComponentBrainEvent& source) : QVModelIdentity(source) {}
