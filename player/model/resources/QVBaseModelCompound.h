#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelCompound : public QVModel {
public:
    explicit QVBaseModelCompound(const std::string& name);
    QVBaseModelCompound(const QVBaseModelCompound& source);
};
