#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVModelComponentScript.h"

class QVModelComponentScriptedGenerator : public QVModelIdentity<QVModelComponentScriptedGenerator, QVModelComponentScript> {
public:
    static constexpr const char* kClassName = "QVModelComponentScriptedGenerator";
    static constexpr const char* kDefaultName = "Generator";

    explicit QVModelComponentScriptedGenerator(const std::string& name);
    QVModelComponentScriptedGenerator(const QVModelComponentScriptedGenerator& source);
};
