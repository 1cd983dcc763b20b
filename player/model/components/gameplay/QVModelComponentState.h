#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentState : public QVModelIdentity<QVModelComponentState, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentState";
    static constexpr const char* kDefaultName = "State";

    explicit QVModelComponentState(const std::string& name);
    QVModelComponentState(const QVModelComponentState& source);
};
