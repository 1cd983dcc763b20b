#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentLevelPath : public QVModelIdentity<QVModelComponentLevelPath, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentLevelPath";
    static constexpr const char* kDefaultName = "Move Path";

    explicit QVModelComponentLevelPath(const std::string& name);
    QVModelComponentLevelPath(const QVModelComponentLevelPath& source);
};
