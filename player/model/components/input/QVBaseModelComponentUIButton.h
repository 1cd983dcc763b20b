#pragma once

#include <string>

#include "model/resources/QVModelComponent.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelComponentUIButton : public QVModelComponent {
public:
    explicit QVBaseModelComponentUIButton(const std::string& name);
    QVBaseModelComponentUIButton(const QVBaseModelComponentUIButton& source);
};
