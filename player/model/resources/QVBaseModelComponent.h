#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelComponent : public QVModel {
public:
    explicit QVBaseModelComponent(const std::string& name);
    QVBaseModelComponent(const QVBaseModelComponent& source);
};
