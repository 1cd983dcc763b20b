#pragma once

#include <string>

#include "model/resources/QVModelComponent.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelComponentIsoJump : public QVModelComponent {
public:
    explicit QVBaseModelComponentIsoJump(const std::string& name);
    QVBaseModelComponentIsoJump(const QVBaseModelComponentIsoJump& source);
};
