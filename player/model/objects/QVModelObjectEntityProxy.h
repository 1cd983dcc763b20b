#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectEntityProxy : public QVModelIdentity<QVModelObjectEntityProxy, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectEntityProxy";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectEntityProxy(const std::string& name);
    QVModelObjectEntityProxy(const QVModelObjectEntityProxy& source);
};
