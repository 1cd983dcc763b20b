#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectScreenJump : public QVModelIdentity<QVModelObjectScreenJump, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectScreenJump";
    static constexpr const char* kDefaultName = "Menu Jump";

    explicit QVModelObjectScreenJump(const std::string& name);
    QVModelObjectScreenJump(const QVModelObjectScreenJump& source);
};
