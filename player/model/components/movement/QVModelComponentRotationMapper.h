/*
 * Declares the rotation mapper component over QVModelComponent through QVModelIdentity, with
 * class-name and default-name constants, one animation getter and the single QVAttributeAnimation
 * pointer field it reads. The field starts as nullptr and is handled through the constructors' use
 * of kAttributes.
 */
#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeAnimation;
class QVModelAnimation;

// An animation whose frame follows the rotation angle of its 2D object.
class QVModelComponentRotationMapper : public QVModelIdentity<QVModelComponentRotationMapper, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentRotationMapper";
    static constexpr const char* kDefaultName = "Rotation Mapper";

    explicit QVModelComponentRotationMapper(const std::string& name);
    QVModelComponentRotationMapper(const QVModelComponentRotationMapper& source);

    std::shared_ptr<QVModelAnimation> animation() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeAnimation* animation_ = nullptr;
};
