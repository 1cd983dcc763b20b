#include "model/QVBaseModelGeneralSettings.h"

QVBaseModelGeneralSettings::QVBaseModelGeneralSettings(const std::string& name) : QVModel(name) {}
