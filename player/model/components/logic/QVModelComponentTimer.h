#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentTimer : public QVModelIdentity<QVModelComponentTimer, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentTimer";
    static constexpr const char* kDefaultName = "Timer";

    explicit QVModelComponentTimer(const std::string& name);
    QVModelComponentTimer(const QVModelComponentTimer& source);
};
