#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentAnimation : public QVModelIdentity<QVModelComponentAnimation, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentAnimation";
    static constexpr const char* kDefaultName = "Animation";

    explicit QVModelComponentAnimation(const std::string& name);
    QVModelComponentAnimation(const QVModelComponentAnimation& source);
};
