/*
 * Declares the graphics settings component with its single image-filtering flag.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;

// The graphics settings of a scene.
class QVModelComponentGraphicsSettings : public QVModelIdentity<QVModelComponentGraphicsSettings, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentGraphicsSettings";
    static constexpr const char* kDefaultName = "Graphics Settings";

    explicit QVModelComponentGraphicsSettings(const std::string& name);
    QVModelComponentGraphicsSettings(const QVModelComponentGraphicsSettings& source);

    bool imageFiltering() const;

private:
    static const QVAttributeRow kAttributes[];

    // Either constructor sets this from kAttributes; imageFiltering dereferences it without a
    // check.
    QVAttributeBool* imageFiltering_ = nullptr;
};
