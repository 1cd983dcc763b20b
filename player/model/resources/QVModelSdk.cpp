#include "model/resources/QVModelSdk.h"

QVModelSdk::QVModelSdk(const std::string& name) : QVModelIdentity(name) {}

QVModelSdk::QVModelSdk(const QVModelSdk& source) : QVModelIdentity(source) {}
