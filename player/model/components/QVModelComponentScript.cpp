#include "model/components/QVModelComponentScript.h"

QVModelComponentScript::QVModelComponentScript(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentScript::QVModelComponentScript(const QVModelComponentScript& source) : QVModelIdentity(source) {}
