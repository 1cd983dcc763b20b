#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelLinker : public QVModel {
public:
    explicit QVBaseModelLinker(const std::string& name);
    QVBaseModelLinker(const QVBaseModelLinker& source);
};
