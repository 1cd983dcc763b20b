#pragma once

#include <string>

#include "model/QVModel.h"
#include "model/QVModelIdentity.h"

class QVModelSubScene : public QVModelIdentity<QVModelSubScene, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelSubScene";
    static constexpr const char* kDefaultName = "Sub Scene";

    explicit QVModelSubScene(const std::string& name = kDefaultName);
    QVModelSubScene(const QVModelSubScene& source);
};
