#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentFollow : public QVModelIdentity<QVModelComponentFollow, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentFollow";
    static constexpr const char* kDefaultName = "Follow";

    explicit QVModelComponentFollow(const std::string& name);
    QVModelComponentFollow(const QVModelComponentFollow& source);
};
