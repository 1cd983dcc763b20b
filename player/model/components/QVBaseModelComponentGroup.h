#pragma once

#include <string>

#include "model/resources/QVModelComponent.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelComponentGroup : public QVModelComponent {
public:
    explicit QVBaseModelComponentGroup(const std::string& name);
    QVBaseModelComponentGroup(const QVBaseModelComponentGroup& source);
};
