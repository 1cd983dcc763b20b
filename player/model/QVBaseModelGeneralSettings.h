#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half of the general settings: declares its typed attributes.
class QVBaseModelGeneralSettings : public QVModel {
public:
    explicit QVBaseModelGeneralSettings(const std::string& name);
    QVBaseModelGeneralSettings(const QVBaseModelGeneralSettings&) = delete;
};
