#pragma once

#include <string>

#include "engine/math/Color4F.h"
#include "model/attributes/QVAttributeValue.h"

// A colour with components on a 0 to 255 scale; opaque black when constructed.
class QVBaseAttributeColor : public QVAttributeValue<engine::Color4F> {
public:
    static constexpr engine::Color4F kInitialColour{0.0f, 0.0f, 0.0f, 255.0f};

    QVBaseAttributeColor(const std::string& name, QVModel* owner) : QVAttributeValue(name, owner, kInitialColour) {}
    QVBaseAttributeColor(const std::string& name, QVModel* owner, const QVBaseAttributeColor& source)
        : QVAttributeValue(name, owner, source) {}
};
