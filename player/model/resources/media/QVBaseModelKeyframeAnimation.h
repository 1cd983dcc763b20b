#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelKeyframeAnimation : public QVModel {
public:
    explicit QVBaseModelKeyframeAnimation(const std::string& name);
    QVBaseModelKeyframeAnimation(const QVBaseModelKeyframeAnimation& source);
};
