#include "model/objects/gameplay/QVBaseModelObjectPath.h"

QVBaseModelObjectPath::QVBaseModelObjectPath(const std::string& name) : QVModelObjectAsset(name) {}

QVBaseModelObjectPath::QVBaseModelObjectPath(const QVBaseModelObjectPath& source) : QVModelObjectAsset(source) {}
