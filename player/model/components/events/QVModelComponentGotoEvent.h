/*
 * Declares the goto event: a trigger-brain event that adds only its class name and the default
 * name "Goto Event", with no attributes of its own.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"

class QVModelComponentGotoEvent : public QVModelIdentity<QVModelComponentGotoEvent, QVModelComponentTriggerBrainEvent> {
public:
    static constexpr const char* kClassName = "QVModelComponentGotoEvent";
    static constexpr const char* kDefaultName = "Goto Event";

    explicit QVModelComponentGotoEvent(const std::string& name);
    QVModelComponentGotoEvent(const QVModelComponentGotoEvent& source);
};
