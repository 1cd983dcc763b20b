#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentEvent : public QVModelIdentity<QVModelComponentEvent, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentEvent";
    static constexpr const char* kDefaultName = "Event";

    explicit QVModelComponentEvent(const std::string& name);
    QVModelComponentEvent(const QVModelComponentEvent& source);
};
