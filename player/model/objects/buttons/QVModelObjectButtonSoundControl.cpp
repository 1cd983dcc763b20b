#include "model/objects/buttons/QVModelObjectButtonSoundControl.h"

QVModelObjectButtonSoundControl::QVModelObjectButtonSoundControl(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonSoundControl::QVModelObjectButtonSoundControl(const QVModelObjectButtonSoundControl& source) : QVModelIdentity(source) {}
