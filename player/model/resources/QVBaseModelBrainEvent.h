#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelBrainEvent : public QVModel {
public:
    explicit QVBaseModelBrainEvent(const std::string& name);
    QVBaseModelBrainEvent(const QVBaseModelBrainEvent& source);
};
