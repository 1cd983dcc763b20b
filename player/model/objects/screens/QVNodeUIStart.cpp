#include "model/objects/screens/QVNodeUIStart.h"

QVNodeUIStart::QVNodeUIStart(const std::string& name) : QVModelIdentity(name) {}

QVNodeUIStart::QVNodeUIStart(const QVNodeUIStart& source) : QVModelIdentity(source) {}
