#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseNode : public QVModel {
public:
    explicit QVBaseNode(const std::string& name);
    QVBaseNode(const QVBaseNode& source);
};
