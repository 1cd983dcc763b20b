#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentKeyMove : public QVModelIdentity<QVModelComponentKeyMove, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentKeyMove";
    static constexpr const char* kDefaultName = "Keyboard Move";

    explicit QVModelComponentKeyMove(const std::string& name);
    QVModelComponentKeyMove(const QVModelComponentKeyMove& source);
};
