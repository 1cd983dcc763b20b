#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "model/QVBaseModelConsumer.h"
#include "model/components/entities/QVModelEntity.h"
#include "script/QVJsObject.h"

class QVScreenScene3D;
class btTransform;

namespace engine {
class Camera;
}

// The base of every run-time 3D entity: a node showing one entity model. It
// takes the model's transform (positions × 50) and visibility, follows later
// changes of them, plays the model's transform animation, and carries what the
// world needs to manage it: its world, level section, removal flag, the
// entities joined to it and the listeners told of its destruction.
class QVEntityCc : public engine::Node, public QVBaseModelConsumer<QVModelEntity>, public QVJsObject {
public:
    using RemovalListener = std::function<void(QVEntityCc*)>;

    // Model units to world units.
    static constexpr float kWorldScale = 50.0f;

    // Calls every removal listener once, before anything else goes.
    ~QVEntityCc() override;

    void update(float dt) override;
    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;

    // Called when the world registers the entity.
    virtual void initComponents() {}
    virtual void setSectionId(int sectionId) { sectionId_ = sectionId; }
    // Whether the entity's world position lies in the camera's view; never without a camera.
    virtual bool isInCameraFrustum(const engine::Camera* camera) const;

    std::shared_ptr<QVModelEntity> getModel() const { return consumedModel(); }
    QVScreenScene3D* scene() const { return scene_; }
    int sectionId() const { return sectionId_; }
    bool isAnimated() const { return animated_; }
    // While set and the entity has a model, the update plays the model's transform animation.
    void setAnimate(bool animate) { animated_ = animate; }
    float animationTime() const { return animationTime_; }

    void markRemoved() { removed_ = true; }
    bool isRemoved() const { return removed_; }

    void addLinkedEntity(QVEntityCc* entity);
    void removeLinkedEntity(QVEntityCc* entity);
    std::vector<QVEntityCc*> getLinkedEntities() const { return {linkedEntities_.begin(), linkedEntities_.end()}; }

    void addRemovalListener(const void* owner, RemovalListener listener);
    void removeListeners(const void* owner);

    // The Bullet transform of the entity: world basis orthonormalised (the local
    // rotation when a scale is 0, none when asked), world translation × 0.02.
    btTransform getPhysicsTransform(bool identityRotation) const;

protected:
    QVEntityCc(std::shared_ptr<QVModelEntity> model, QVScreenScene3D* scene);

    void applyModelTransform();
    // Advances the animation clock (looped models wrap when asked); false when nothing animates.
    bool advanceAnimation(float dt, bool wrap);
    // The model's transform plus its animation at the time, applied to the node.
    void applyAnimatedTransform(engine::Node& node, float time) const;

private:
    QVScreenScene3D* scene_;
    bool animated_ = false;
    float animationTime_ = 0.0f;
    bool removed_ = false;
    std::list<QVEntityCc*> linkedEntities_;
    int sectionId_ = 0;
    std::multimap<const void*, RemovalListener> removalListeners_;
};
