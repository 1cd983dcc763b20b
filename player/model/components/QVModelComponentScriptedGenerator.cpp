#include "model/components/QVModelComponentScriptedGenerator.h"

QVModelComponentScriptedGenerator::QVModelComponentScriptedGenerator(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentScriptedGenerator::QVModelComponentScriptedGenerator(const QVModelComponentScriptedGenerator& source) : QVModelIdentity(source) {}
