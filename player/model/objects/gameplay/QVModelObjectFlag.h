#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectFlag : public QVModelIdentity<QVModelObjectFlag, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectFlag";
    static constexpr const char* kDefaultName = "Flag";

    explicit QVModelObjectFlag(const std::string& name);
    QVModelObjectFlag(const QVModelObjectFlag& source);
};
