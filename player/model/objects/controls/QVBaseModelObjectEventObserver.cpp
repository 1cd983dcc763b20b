#include "model/objects/controls/QVBaseModelObjectEventObserver.h"

QVBaseModelObjectEventObserver::QVBaseModelObjectEventObserver(const std::string& name) : QVModelObject(name) {}

QVBaseModelObjectEventObserver::QVBaseModelObjectEventObserver(const QVBaseModelObjectEventObserver& source) : QVModelObject(source) {}
