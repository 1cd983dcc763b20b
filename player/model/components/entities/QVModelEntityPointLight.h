/*
 * Declares the point light, which takes everything else from the light base; range_ is null until
 * either constructor runs the row table, and range() reads through it.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVBaseModelEntityLight.h"

class QVAttributeFloat;

// A point light with a range.
class QVModelEntityPointLight : public QVModelIdentity<QVModelEntityPointLight, QVBaseModelEntityLight> {
public:
    static constexpr const char* kClassName = "QVModelEntityPointLight";
    static constexpr const char* kDefaultName = "Point Light";

    explicit QVModelEntityPointLight(const std::string& name);
    QVModelEntityPointLight(const QVModelEntityPointLight& source);

    float range() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* range_ = nullptr;
};
