#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelLinker.h"

class QVModelLinker : public QVModelIdentity<QVModelLinker, QVBaseModelLinker> {
public:
    static constexpr const char* kClassName = "QVModelLinker";
    static constexpr const char* kDefaultName = "";

    explicit QVModelLinker(const std::string& name);
    QVModelLinker(const QVModelLinker& source);
};
