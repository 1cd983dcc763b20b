#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelAnimation : public QVModel {
public:
    explicit QVBaseModelAnimation(const std::string& name);
    QVBaseModelAnimation(const QVBaseModelAnimation& source);
};
