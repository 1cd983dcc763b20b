/*
 * Declares the keyframe animation model. QVModelIdentity pairs QVBaseModelKeyframeAnimation with
 * the class name "QVModelKeyframeAnimation" and an empty default name. Both constructors are
 * defined out of line.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/media/QVBaseModelKeyframeAnimation.h"

class QVModelKeyframeAnimation : public QVModelIdentity<QVModelKeyframeAnimation, QVBaseModelKeyframeAnimation> {
public:
    static constexpr const char* kClassName = "QVModelKeyframeAnimation";
    static constexpr const char* kDefaultName = "";

    explicit QVModelKeyframeAnimation(const std::string& name);
    QVModelKeyframeAnimation(const QVModelKeyframeAnimation& source);
};
