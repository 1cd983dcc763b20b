#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObject.h"

class QVModelObjectAsset : public QVModelIdentity<QVModelObjectAsset, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectAsset";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAsset(const std::string& name);
    QVModelObjectAsset(const QVModelObjectAsset& source);
};
