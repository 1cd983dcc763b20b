#pragma once

#include <string>

#include "model/resources/QVModelComponent.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelComponentMove : public QVModelComponent {
public:
    explicit QVBaseModelComponentMove(const std::string& name);
    QVBaseModelComponentMove(const QVBaseModelComponentMove& source);
};
