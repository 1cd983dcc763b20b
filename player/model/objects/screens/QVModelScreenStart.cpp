#include "model/objects/screens/QVModelScreenStart.h"

QVModelScreenStart::QVModelScreenStart(const std::string& name) : QVModelIdentity(name) {}

QVModelScreenStart::QVModelScreenStart(const QVModelScreenStart& source) : QVModelIdentity(source) {}
