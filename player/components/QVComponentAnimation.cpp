/*
 * Shows an animation object on the component's asset entity. On attach the component copies the
 * placement, colour, mode and depth from its model. It then builds the animation object and places
 * it under the entity in one of three ways: directly in 2D mode, inside a billboard, or inside a
 * 3D sprite wrapper. Replaced objects are not removed at once. They are queued and freed by
 * purgeDetachedObjects at the next update or in the destructor. Setters store their value even
 * while no object exists, so a rebuild carries it over. The box queries convert the object's
 * bounding box back into model units.
 */
#include "components/QVComponentAnimation.h"

#include "components/QVModelUnitBoxes.h"
#include "engine/3d/BillBoard.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVAttributeCasts.h"
#include "model/components/QVBillboardMode.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/QVModelAnimation.h"
#include "objects/QVPAnimationObject.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/QVSprite3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// Model units are multiplied by this going into the node, and node sizes are divided by it coming
// out.
constexpr float kScale = QVEntityCc::kWorldScale;

// True only for a non-null attribute that has at least one connection.
bool hasConnections(QVBaseAttribute* attribute) { return attribute && !attribute->connectedAttributes().empty(); }

}  // namespace

QVComponentAnimation::QVComponentAnimation() {
    // Scripts reach the component through a twin of its own class.
    createJsObject(QVScriptClassId::AnimationComponent, static_cast<QVComponent*>(this));
}

QVComponentAnimation::~QVComponentAnimation() {
    // The end callback captures this, so it is cleared before the object is queued for release.
    if (animationObject_) {
        animationObject_->setEndCallback(nullptr);
        detachedObjects_.push_back(animationObject_);
        animationObject_ = nullptr;
    }
    purgeDetachedObjects();
}

void QVComponentAnimation::attachToCompound(QVCompound* compound) {
    // Attaches the base first: getEntityAsset needs the compound, and the attribute map must exist
    // before modelAttribute-based checks.
    QVComponent::attachToCompound(compound);
    entity_ = getEntityAsset();
    auto animation = modelCast<QVModelComponentAnimation>(model());
    if (!animation) return;
    animationModel_ = animation->animation();
    position_ = animation->position3D();
    rotation_ = animation->rotation3D();
    const engine::Vec2 scale = animation->scale3D();
    scaleX_ = scale.x;
    scaleY_ = scale.y;
    color_ = animation->color();
    is3DMode_ = animation->mode3D();
    billboardMode_ = animation->billboardMode();
    depthOrder_ = animation->depthOrder();
    // Builds with the copied values, so the object starts where the model places it.
    rebuildAnimationObject();
    // An "Enabled" input that is wired waits for its signal. An unwired one starts enabled.
    if (!hasConnections(modelAttribute("Enabled"))) setEnabled(true);
}

void QVComponentAnimation::update(float dt) {
    // Queued objects are freed before the current object advances by dt.
    purgeDetachedObjects();
    if (animationObject_) animationObject_->update(dt);
}

void QVComponentAnimation::setEnabled(bool enabled) {
    QVComponent::setEnabled(enabled);
    if (!animationObject_) return;
    // Enabling restarts play and shows the object. Disabling only hides it and does not stop it.
    if (enabled) animationObject_->play();
    animationObject_->setVisible(enabled);
}

float QVComponentAnimation::setGlobalDepth(float depth) {
    // Applies the depth to the object while the base stores it.
    if (animationObject_) animationObject_->setGlobalZOrder(depth);
    return QVComponent::setGlobalDepth(depth);
}

float QVComponentAnimation::depth() const {
    // In 3D mode the answer is the node's z. In 2D mode it is the model's depth order, and the
    // stored order is used only when the model is not of the animation kind.
    if (!animationObject_) return QVComponent::depth();
    if (is3DMode_) return animationObject_->getPositionZ();
    auto animation = modelCast<QVModelComponentAnimation>(model());
    return static_cast<float>(animation ? animation->depthOrder() : depthOrder_);
}

void QVComponentAnimation::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    // The port must be the model's own "Enabled" attribute, compared by pointer. A true value also
    // spawns the object's assets.
    if (!port || port != modelAttribute("Enabled")) return;
    setEnabled(value);
    if (animationObject_ && value) animationObject_->spawnAssets();
}

void QVComponentAnimation::receiveVec3(QVComponent*, QVBaseAttribute* port, engine::Vec3 value) {
    // Matched by name, and ignored while no object exists. The rotation is stored only when an
    // object exists.
    if (!port || port->name() != "Rotation 3D" || !animationObject_) return;
    setRotation(value);
}

void QVComponentAnimation::setAnimation(const std::shared_ptr<QVModelAnimation>& animation) {
    // The visibility is read before the rebuild. rebuildAnimationObject resets it through
    // setEnabled, and it is restored afterwards. With no previous object it counts as visible.
    const bool visible = !animationObject_ || animationObject_->isVisible();
    animationModel_ = animation;
    rebuildAnimationObject();
    if (animationObject_ && animationModel_) animationObject_->setVisible(visible);
}

void QVComponentAnimation::set3DMode(bool mode3D) {
    // An unchanged mode does nothing. A change moves the object under its new parent.
    if (mode3D == is3DMode_) return;
    is3DMode_ = mode3D;
    attachAnimationObject();
}

void QVComponentAnimation::setBillboardMode(int mode) {
    // Outside 3D mode the billboard setting is only stored, and it takes effect once 3D mode is
    // set.
    if (mode == billboardMode_) return;
    billboardMode_ = mode;
    if (is3DMode_) attachAnimationObject();
}

void QVComponentAnimation::setColor(const engine::Color4F& color) {
    color_ = color;
    // Channels are stored 0–255 and scaled to 0–1 for the object. For example, 128 gives about
    // 0.502.
    if (animationObject_) animationObject_->applyColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

void QVComponentAnimation::setDepth(int depth) {
    depthOrder_ = depth;
    if (animationObject_) animationObject_->setLocalZOrder(depth);
}

// Positions are stored in model units and scaled for the node.
void QVComponentAnimation::setPosition(engine::Vec3 position) {
    position_ = position;
    if (animationObject_) animationObject_->setPosition3D(position * kScale);
}

void QVComponentAnimation::setRotation(engine::Vec3 rotation) {
    rotation_ = rotation;
    if (animationObject_) animationObject_->setRotation3D(rotation);
}

// The scale is stored even when no object exists and is applied at the next rebuild.
void QVComponentAnimation::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    if (!animationObject_) return;
    animationObject_->setScaleX(scaleX);
    animationObject_->setScaleY(scaleY);
}

// --- Node ---

bool QVComponentAnimation::flatWorld() const {
    // True only when the entity's world has a scene model that is both in essential mode and in 2D
    // mode. Without an entity or world it is false.
    const QVScreenScene3D* world = entity_ ? entity_->scene() : nullptr;
    const auto& scene = world ? world->getModel() : nullptr;
    return scene && scene->getEssentialMode() && scene->get2DMode();
}

void QVComponentAnimation::rebuildAnimationObject() {
    // The old object is queued rather than removed, and update or the destructor frees it.
    if (animationObject_) {
        detachedObjects_.push_back(animationObject_);
        animationObject_ = nullptr;
    }
    auto model = modelCast<QVModelComponentAnimation>(this->model());
    QVEntityAssetCc* entity = entity_;
    // An object is made only with an animation model, an entity and an animation that has
    // children. Otherwise the component stays without one.
    if (model && entity && animationModel_ && !animationModel_->children().empty()) {
        animationObject_ = QVPAnimationObject::create(animationModel_, nullptr, true);
        // This retain is balanced by the release in purgeDetachedObjects.
        animationObject_->retain();
        // Starts hidden and stopped. setEnabled(isEnabled()) at the end shows and plays it if the
        // component is enabled.
        animationObject_->setVisible(false);
        animationObject_->stop();
        animationObject_->setAdditiveBlending(model->additiveBlending());
        animationObject_->setRotation3D(rotation_);
        animationObject_->setPosition3D(position_ * kScale);
        animationObject_->setScaleX(scaleX_);
        animationObject_->setScaleY(scaleY_);
        animationObject_->setCameraMask(entity->getCameraMask(), true);
        animationObject_->setGlobalZOrder(globalDepth());
        animationObject_->applyColor(color_.r / 255.0f, color_.g / 255.0f, color_.b / 255.0f, color_.a / 255.0f);
        // Each end of the animation sends true on the model's "End" output.
        animationObject_->setEndCallback([this] { emitBool(modelAttribute("End"), true); });
        attachAnimationObject();
    }
    // Runs even when no object was made, so the enabled flag stays current.
    setEnabled(isEnabled());
}

void QVComponentAnimation::attachAnimationObject() {
    QVEntityAssetCc* entity = entity_;
    if (!animationObject_ || !entity) return;
    // The extra reference keeps the object alive while it is taken off its old parent. It is
    // dropped at the end.
    animationObject_->retain();
    if (engine::Node* parent = animationObject_->getParent()) {
        animationObject_->removeFromParentAndCleanup(false);
        // A parent other than the entity is an earlier billboard or wrapper, and it is removed
        // with cleanup.
        if (parent != entity) parent->removeFromParentAndCleanup(true);
    }
    if (!is3DMode_) {
        entity->addChild(animationObject_, depthOrder_);
    } else if (billboardMode_ != kNoBillboard && !flatWorld()) {
        auto* billboard = engine::BillBoard::create(billboardMode_ == kPointBillboard
                                                        ? engine::BillBoard::Mode::VIEW_POINT_ORIENTED
                                                        : engine::BillBoard::Mode::VIEW_PLANE_ORIENTED);
        billboard->addChild(animationObject_);
        billboard->setCameraMask(entity->getCameraMask(), true);
        entity->addChild(billboard, depthOrder_);
    } else {
        auto model = modelCast<QVModelComponentAnimation>(this->model());
        QVSprite3D* wrapper = QVSprite3D::create();
        // Back faces are culled only for a one-sided model outside a flat world.
        wrapper->keepFaceCulling = model && !model->twoSided() && !flatWorld();
        wrapper->cullFaceByCommands = true;
        // Light mask 1 when the entity is in a scene, otherwise 2.
        wrapper->setLightMask(entity->scene() ? 1 : 2);
        wrapper->addChild(animationObject_);
        wrapper->setCameraMask(entity->getCameraMask(), true);
        // The wrapper's local order is the object's z position times kScale, truncated toward
        // zero.
        entity->addChild(wrapper, static_cast<int>(animationObject_->getPositionZ() * kScale));
    }
    animationObject_->release();
}

// The entity is held from attach on: while the compound is destroyed it can no longer be found.
void QVComponentAnimation::purgeDetachedObjects() {
    // When a node's parent is a billboard or wrapper, that parent is removed together with the
    // node. Otherwise the node itself leaves the entity. The release drops the reference taken in
    // rebuildAnimationObject.
    for (engine::Node* node : detachedObjects_) {
        engine::Node* parent = node->getParent();
        if (parent && parent != entity_) parent->removeFromParent();
        else node->removeFromParent();
        node->release();
    }
    detachedObjects_.clear();
}

// --- Boxes ---

engine::Rect QVComponentAnimation::dimensions() const {
    // Scales the box by the stored scale and divides by kScale. For example, a min x of 10 with
    // scaleX 2 gives 20 / kScale. Width and height come from the scaled max minus the scaled min.
    if (!animationObject_) return engine::Rect::ZERO;
    const engine::Rect box = animationObject_->getBoundingBox();
    const float x = box.getMinX() * scaleX_ / kScale;
    const float y = box.getMinY() * scaleY_ / kScale;
    return {x, y, box.getMaxX() * scaleX_ / kScale - x, box.getMaxY() * scaleY_ / kScale - y};
}

engine::AABB QVComponentAnimation::flatBox() const {
    // Needs an animation object, which every caller checks first. The box is flat, with z 0 at
    // both corners.
    const engine::Rect box = animationObject_->getBoundingBox();
    return {{box.getMinX(), box.getMinY(), 0.0f}, {box.getMaxX(), box.getMaxY(), 0.0f}};
}

engine::AABB QVComponentAnimation::localAABB() const {
    if (!animationObject_) return {};
    const engine::AABB box = flatBox();
    // In model units, without the node's own transform.
    return {box.min / kScale, box.max / kScale};
}

engine::AABB QVComponentAnimation::transformedAABB() const {
    // The flat box goes to modelUnitBox with the node-to-parent transform. The world variant uses
    // the node-to-world transform.
    return animationObject_ ? modelUnitBox(flatBox(), animationObject_->getNodeToParentTransform()) : engine::AABB();
}

engine::AABB QVComponentAnimation::worldAABB() const {
    return animationObject_ ? modelUnitBox(flatBox(), animationObject_->getNodeToWorldTransform()) : engine::AABB();
}

engine::OBB QVComponentAnimation::transformedOBB() const {
    // Same as the axis-aligned versions, but keeps the orientation of the transform.
    return animationObject_ ? modelUnitOrientedBox(flatBox(), animationObject_->getNodeToParentTransform())
                            : engine::OBB();
}

engine::OBB QVComponentAnimation::worldOBB() const {
    return animationObject_ ? modelUnitOrientedBox(flatBox(), animationObject_->getNodeToWorldTransform())
                            : engine::OBB();
}
