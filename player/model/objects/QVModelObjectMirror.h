#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObjectAsset.h"

class QVModelObjectMirror : public QVModelIdentity<QVModelObjectMirror, QVModelObjectAsset> {
public:
    static constexpr const char* kClassName = "QVModelObjectMirror";
    static constexpr const char* kDefaultName = "Mirror";

    explicit QVModelObjectMirror(const std::string& name);
    QVModelObjectMirror(const QVModelObjectMirror& source);
};
