/*
 * Both goto event constructors only forward to the trigger-brain base; nothing is added.
 */
#include "model/components/events/QVModelComponentGotoEvent.h"

QVModelComponentGotoEvent::QVModelComponentGotoEvent(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentGotoEvent::QVModelComponentGotoEvent(const QVModelComponentGotoEvent& source) : QVModelIdentity(source) {}
