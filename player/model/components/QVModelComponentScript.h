#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentScript : public QVModelIdentity<QVModelComponentScript, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentScript";
    static constexpr const char* kDefaultName = "Script";

    explicit QVModelComponentScript(const std::string& name);
    QVModelComponentScript(const QVModelComponentScript& source);
};
