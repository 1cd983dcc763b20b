/*
 * Declares the skeleton model. QVModelIdentity pairs QVBaseModelSkeleton with the class name
 * "QVModelSkeleton" and an empty default name.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/media/QVBaseModelSkeleton.h"

class QVModelSkeleton : public QVModelIdentity<QVModelSkeleton, QVBaseModelSkeleton> {
public:
    static constexpr const char* kClassName = "QVModelSkeleton";
    static constexpr const char* kDefaultName = "";

    explicit QVModelSkeleton(const std::string& name);
    QVModelSkeleton(const QVModelSkeleton& source);
};
