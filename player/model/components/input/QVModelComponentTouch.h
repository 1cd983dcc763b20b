#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentTouch : public QVModelIdentity<QVModelComponentTouch, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentTouch";
    static constexpr const char* kDefaultName = "Touch";

    explicit QVModelComponentTouch(const std::string& name);
    QVModelComponentTouch(const QVModelComponentTouch& source);
};
