/*
 * Names the animation class QVModelAnimation and gives it an empty default name; its behaviour
 * comes from QVBaseModelAnimation through QVModelIdentity.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVBaseModelAnimation.h"

class QVModelAnimation : public QVModelIdentity<QVModelAnimation, QVBaseModelAnimation> {
public:
    static constexpr const char* kClassName = "QVModelAnimation";
    static constexpr const char* kDefaultName = "";

    explicit QVModelAnimation(const std::string& name);
    QVModelAnimation(const QVModelAnimation& source);
};
