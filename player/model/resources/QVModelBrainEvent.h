/*
 * Declares a model type over QVBaseModelBrainEvent that adds only a class name, a default name and
 * two constructors, passing itself to QVModelIdentity as the first template argument.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVBaseModelBrainEvent.h"

class QVModelBrainEvent : public QVModelIdentity<QVModelBrainEvent, QVBaseModelBrainEvent> {
public:
    static constexpr const char* kClassName = "QVModelBrainEvent";
    static constexpr const char* kDefaultName = "";

    explicit QVModelBrainEvent(const std::string& name);
    QVModelBrainEvent(const QVModelBrainEvent& source);
};
