#include "model/objects/QVModelObjectEntityProxy.h"

QVModelObjectEntityProxy::QVModelObjectEntityProxy(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectEntityProxy::QVModelObjectEntityProxy(const QVModelObjectEntityProxy& source) : QVModelIdentity(source) {}
