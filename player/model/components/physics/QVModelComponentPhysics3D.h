#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/physics/QVModelComponentShape.h"

class QVAttributeBool;
class QVModelComponentBrainEvent;
class QVAttributeFloat;
class QVAttributeStringList;
class QVAttributeVector3D;

// The rigid body of an entity and the owner of its brain-event children, whose event ports
// it takes into its own attribute list.
class QVModelComponentPhysics3D : public QVModelIdentity<QVModelComponentPhysics3D, QVModelComponentShape> {
public:
    static constexpr const char* kClassName = "QVModelComponentPhysics3D";
    static constexpr const char* kDefaultName = "Physics";

    explicit QVModelComponentPhysics3D(const std::string& name);
    QVModelComponentPhysics3D(const QVModelComponentPhysics3D& source);

    // A brain-event child's port moves into this model's attributes (in the place of a port
    // of the same name, as a clone has), and leaves them with the child.
    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;

    // "kNone" 0, "kStatic" 1, "kDynamic" 2, "kKinematic" 3; any other text counts as "kNone".
    int objectType() const;
    bool hasBody() const;
    void setFrictionCutoff(bool cutoff);
    // The brain-event children in child order, and the first of them with that name.
    std::vector<std::shared_ptr<QVModelComponentBrainEvent>> brainEvents() const;
    std::shared_ptr<QVModelComponentBrainEvent> findBrainEvent(const std::string& name) const;

    const std::string& affectedAsset() const;
    float friction() const;
    float restitution() const;
    float mass() const;
    engine::Vec3 positionFactor() const;
    engine::Vec3 rotationFactor() const;
    bool alwaysActive() const;
    bool frictionCutoff() const;

private:
    bool isEventPortOfChild(const QVBaseAttribute* attribute) const;

    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* objectType_ = nullptr;
    QVAttributeBool* created_ = nullptr;
    QVAttributeStringList* affectedAsset_ = nullptr;
    QVAttributeFloat* friction_ = nullptr;
    QVAttributeFloat* restitution_ = nullptr;
    QVAttributeFloat* mass_ = nullptr;
    QVAttributeVector3D* positionFactor_ = nullptr;
    QVAttributeVector3D* rotationFactor_ = nullptr;
    QVAttributeBool* alwaysActive_ = nullptr;
    QVAttributeBool* collide_ = nullptr;
    QVAttributeBool* frictionCutoff_ = nullptr;
};
