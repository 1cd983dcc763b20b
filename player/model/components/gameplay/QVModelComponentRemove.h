#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentRemove : public QVModelIdentity<QVModelComponentRemove, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentRemove";
    static constexpr const char* kDefaultName = "Remove";

    explicit QVModelComponentRemove(const std::string& name);
    QVModelComponentRemove(const QVModelComponentRemove& source);
};
