#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentTriggerBrainEvent : public QVModelIdentity<QVModelComponentTriggerBrainEvent, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentTriggerBrainEvent";
    static constexpr const char* kDefaultName = "Trigger Brainevent";

    explicit QVModelComponentTriggerBrainEvent(const std::string& name);
    QVModelComponentTriggerBrainEvent(const QVModelComponentTriggerBrainEvent& source);
};
