#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectTrail : public QVModelIdentity<QVModelObjectTrail, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectTrail";
    static constexpr const char* kDefaultName = "Trail";

    explicit QVModelObjectTrail(const std::string& name);
    QVModelObjectTrail(const QVModelObjectTrail& source);
};
