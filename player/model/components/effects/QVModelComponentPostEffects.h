#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;

// Switches the frame-buffer post effects on.
class QVModelComponentPostEffects : public QVModelIdentity<QVModelComponentPostEffects, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentPostEffects";
    static constexpr const char* kDefaultName = "Post Effects";

    explicit QVModelComponentPostEffects(const std::string& name);
    QVModelComponentPostEffects(const QVModelComponentPostEffects& source);

    // True when "Enabled" is set and not linked: a linked "Enabled" waits for its signal.
    bool startsEnabled() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* enabled_ = nullptr;
};
