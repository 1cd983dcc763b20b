#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/controls/QVModelObjectManipulator.h"

class QVModelObjectAccelerometer : public QVModelIdentity<QVModelObjectAccelerometer, QVModelObjectManipulator> {
public:
    static constexpr const char* kClassName = "QVModelObjectAccelerometer";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAccelerometer(const std::string& name);
    QVModelObjectAccelerometer(const QVModelObjectAccelerometer& source);
};
