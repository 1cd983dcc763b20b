#pragma once

#include <string>

#include "engine/math/Color4F.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVBaseModelEntityLight.h"

class QVAttributeColor;
class QVAttributeFloat;

// The directional light with ambient colour and shadow settings. Its light colour is the
// light base's "Color" under the name "Light Color", in the same place of the list.
class QVModelLightSun : public QVModelIdentity<QVModelLightSun, QVBaseModelEntityLight> {
public:
    static constexpr const char* kClassName = "QVModelLightSun";
    static constexpr const char* kDefaultName = "Sun";

    explicit QVModelLightSun(const std::string& name);
    QVModelLightSun(const QVModelLightSun& source);

    const engine::Color4F& ambientColor() const;
    float shadowDistance() const;
    float shadowIntensity() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeColor* ambientColor_ = nullptr;
    QVAttributeFloat* shadowDistance_ = nullptr;
    QVAttributeFloat* shadowIntensity_ = nullptr;
};
