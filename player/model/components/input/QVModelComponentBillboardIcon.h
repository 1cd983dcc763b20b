#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentBillboardIcon : public QVModelIdentity<QVModelComponentBillboardIcon, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentBillboardIcon";
    static constexpr const char* kDefaultName = "Billboard Icon";

    explicit QVModelComponentBillboardIcon(const std::string& name);
    QVModelComponentBillboardIcon(const QVModelComponentBillboardIcon& source);
};
