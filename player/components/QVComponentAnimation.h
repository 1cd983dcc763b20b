#pragma once

#include <memory>
#include <vector>

#include "components/QVComponent.h"
#include "engine/math/AABB.h"
#include "engine/math/Color4F.h"
#include "engine/math/OBB.h"
#include "engine/math/Rect.h"

class QVModelAnimation;
class QVPAnimationObject;

namespace engine {
struct Mat4;
class Node;
}  // namespace engine

// Shows a 2D animation on its asset entity: flat in the entity's plane, on a
// billboard facing the camera, or standing in 3D inside a mesh node. The
// component drives the animation's clock and says "End" each time it ends.
class QVComponentAnimation : public QVComponent {
public:
    enum BillboardMode { kNoBillboard = 0, kPointBillboard = 1, kPlaneBillboard = 2 };

    QVComponentAnimation();
    ~QVComponentAnimation() override;

    void update(float dt) override;
    void setEnabled(bool enabled) override;
    float setGlobalDepth(float depth) override;
    float depth() const override;
    void attachToCompound(QVCompound* compound) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
    void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) override;

    QVPAnimationObject* animationObject() const { return animationObject_; }
    const std::shared_ptr<QVModelAnimation>& animationModel() const { return animationModel_; }
    // The stored placement, kept also while no animation object shows it.
    engine::Vec3 position() const { return position_; }
    engine::Vec3 rotation() const { return rotation_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    const engine::Color4F& color() const { return color_; }
    bool is3DMode() const { return is3DMode_; }
    int billboardMode() const { return billboardMode_; }
    int depthOrder() const { return depthOrder_; }
    void setAnimation(const std::shared_ptr<QVModelAnimation>& animation);
    void set3DMode(bool mode3D);
    void setBillboardMode(int mode);
    // 0 to 255 per channel.
    void setColor(const engine::Color4F& color);
    void setDepth(int depth);
    void setPosition(engine::Vec3 position);
    void setRotation(engine::Vec3 rotation);
    void setScale(float scaleX, float scaleY);

    // In model units.
    engine::Rect dimensions() const;
    engine::AABB localAABB() const;
    virtual engine::AABB transformedAABB() const;
    virtual engine::AABB worldAABB() const;
    engine::OBB transformedOBB() const;
    engine::OBB worldOBB() const;

private:
    void rebuildAnimationObject();
    void attachAnimationObject();
    void purgeDetachedObjects();
    bool flatWorld() const;
    engine::AABB flatBox() const;

    QVEntityAssetCc* entity_ = nullptr;
    QVPAnimationObject* animationObject_ = nullptr;
    std::vector<engine::Node*> detachedObjects_;
    std::shared_ptr<QVModelAnimation> animationModel_;
    engine::Vec3 position_;
    engine::Vec3 rotation_;
    float scaleX_ = 0.0f;
    float scaleY_ = 0.0f;
    engine::Color4F color_;
    bool is3DMode_ = true;
    int billboardMode_ = kNoBillboard;
    int depthOrder_ = 0;
};
