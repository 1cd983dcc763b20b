#pragma once

#include <string>

#include "model/resources/QVModelCompound.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelScene : public QVModelCompound {
public:
    explicit QVBaseModelScene(const std::string& name);
    QVBaseModelScene(const QVBaseModelScene& source);
};
