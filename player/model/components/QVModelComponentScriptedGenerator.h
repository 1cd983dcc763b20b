#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVModelComponentScript.h"

// A script component of the editor's generators, with a default script of its own. The
// player keeps it as data: no run-time component is made for it.
class QVModelComponentScriptedGenerator : public QVModelIdentity<QVModelComponentScriptedGenerator, QVModelComponentScript> {
public:
    static constexpr const char* kClassName = "QVModelComponentScriptedGenerator";
    static constexpr const char* kDefaultName = "Generator";
    static const char* const kDefaultGeneratorScript;

    explicit QVModelComponentScriptedGenerator(const std::string& name);
    QVModelComponentScriptedGenerator(const QVModelComponentScriptedGenerator& source);
};
