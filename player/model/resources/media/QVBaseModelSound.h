#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelSound : public QVModel {
public:
    explicit QVBaseModelSound(const std::string& name);
    QVBaseModelSound(const QVBaseModelSound& source);
};
