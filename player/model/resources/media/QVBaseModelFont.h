#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelFont : public QVModel {
public:
    explicit QVBaseModelFont(const std::string& name);
    QVBaseModelFont(const QVBaseModelFont& source);
};
