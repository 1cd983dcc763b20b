#pragma once

#include <string>

#include "model/objects/QVModelObject.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelObjectEventObserver : public QVModelObject {
public:
    explicit QVBaseModelObjectEventObserver(const std::string& name);
    QVBaseModelObjectEventObserver(const QVBaseModelObjectEventObserver& source);
};
