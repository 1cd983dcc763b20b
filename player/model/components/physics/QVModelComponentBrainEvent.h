#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentBrainEvent : public QVModelIdentity<QVModelComponentBrainEvent, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentBrainEvent";
    static constexpr const char* kDefaultName = "";

    explicit QVModelComponentBrainEvent(const std::string& name);
    QVModelComponentBrainEvent(const QVModelComponentBrainEvent& source);
};
