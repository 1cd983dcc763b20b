#pragma once

#include <string>

#include "engine/math/Size.h"

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/objects/controls/QVModelObjectManipulator.h"

// Turns the device's tilt into control input.
class QVModelObjectAccelerometer : public QVModelIdentity<QVModelObjectAccelerometer, QVModelObjectManipulator> {
public:
    static constexpr const char* kClassName = "QVModelObjectAccelerometer";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectAccelerometer(const std::string& name);
    QVModelObjectAccelerometer(const QVModelObjectAccelerometer& source);

    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

    // "kControlTypeMove" or another text.
    const std::string& getControlType() const;
    // Under "kControlTypeMove", "kActiveAxeX" or "kActiveAxeY" keeps one tilt axis; any
    // other text (the empty one included) keeps both.
    const std::string& getActiveAxes() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* controlType_ = nullptr;
    QVAttributeStringList* activeAxes_ = nullptr;
};
