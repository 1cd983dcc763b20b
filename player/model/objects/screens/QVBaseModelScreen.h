#pragma once

#include <string>

#include "model/resources/QVModelCompound.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelScreen : public QVModelCompound {
public:
    explicit QVBaseModelScreen(const std::string& name);
    QVBaseModelScreen(const QVBaseModelScreen& source);
};
