/*
 * Declares the spot light, a light base with range and cut-off angle attributes; both pointers are
 * set from the row table by either constructor, and the two getters return their float values.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVBaseModelEntityLight.h"

class QVAttributeFloat;

// A spot light with a range and a cut-off angle.
class QVModelEntitySpotLight : public QVModelIdentity<QVModelEntitySpotLight, QVBaseModelEntityLight> {
public:
    static constexpr const char* kClassName = "QVModelEntitySpotLight";
    static constexpr const char* kDefaultName = "Spot Light";

    explicit QVModelEntitySpotLight(const std::string& name);
    QVModelEntitySpotLight(const QVModelEntitySpotLight& source);

    float range() const;
    float cutOffAngle() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* range_ = nullptr;
    QVAttributeFloat* cutOffAngle_ = nullptr;
};
