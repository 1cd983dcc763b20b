#pragma once

#include <memory>
#include <memory>
#include <string>

#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttribute;
class QVAttributeBool;
class QVAttributeSubScene;
class QVAttributeVector3D;
class QVModelSubScene;

// Shows a sub-scene model at a position, rotation and scale; takes animations on a port.
class QVModelComponentSubScene : public QVModelIdentity<QVModelComponentSubScene, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSubScene";
    static constexpr const char* kDefaultName = "Sub Scene";

    explicit QVModelComponentSubScene(const std::string& name);
    QVModelComponentSubScene(const QVModelComponentSubScene& source);

    // True when "Enabled" is set and not linked: a linked "Enabled" waits for its signal.
    bool startsEnabled() const;
    engine::Vec3 position() const;
    engine::Vec3 rotation() const;
    engine::Vec3 scale() const;
    std::shared_ptr<QVModelSubScene> scene() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeSubScene* scene_ = nullptr;
    QVAttributeBool* enabled_ = nullptr;
    QVAttribute* animation_ = nullptr;
    QVAttributeVector3D* position_ = nullptr;
    QVAttributeVector3D* rotation_ = nullptr;
    QVAttributeVector3D* scale_ = nullptr;
};
