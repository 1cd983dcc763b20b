#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelSkeleton : public QVModel {
public:
    explicit QVBaseModelSkeleton(const std::string& name);
    QVBaseModelSkeleton(const QVBaseModelSkeleton& source);
};
