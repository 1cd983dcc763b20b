#include "model/components/events/QVModelComponentEvent.h"

QVModelComponentEvent::QVModelComponentEvent(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentEvent::QVModelComponentEvent(const QVModelComponentEvent& source) : QVModelIdentity(source) {}
