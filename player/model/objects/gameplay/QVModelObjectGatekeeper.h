#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectGatekeeper : public QVModelIdentity<QVModelObjectGatekeeper, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectGatekeeper";
    static constexpr const char* kDefaultName = "Gatekeeper";

    explicit QVModelObjectGatekeeper(const std::string& name);
    QVModelObjectGatekeeper(const QVModelObjectGatekeeper& source);
};
