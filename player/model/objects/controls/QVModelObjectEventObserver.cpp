/*
 * Both constructors forward to the identity base. The port and attributes come from the generated
 * half.
 */
#include "model/objects/controls/QVModelObjectEventObserver.h"

QVModelObjectEventObserver::QVModelObjectEventObserver(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectEventObserver::QVModelObjectEventObserver(const QVModelObjectEventObserver& source) : QVModelIdentity(source) {}
