#include "model/objects/gameplay/QVBaseModelObjectLogic.h"

QVBaseModelObjectLogic::QVBaseModelObjectLogic(const std::string& name) : QVModelObjectAsset(name) {}

QVBaseModelObjectLogic::QVBaseModelObjectLogic(const QVBaseModelObjectLogic& source) : QVModelObjectAsset(source) {}
