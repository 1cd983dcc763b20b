#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentSubScene : public QVModelIdentity<QVModelComponentSubScene, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSubScene";
    static constexpr const char* kDefaultName = "Sub Scene";

    explicit QVModelComponentSubScene(const std::string& name);
    QVModelComponentSubScene(const QVModelComponentSubScene& source);
};
