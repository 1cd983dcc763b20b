/*
 * Once attached to a compound, builds a sub-scene model into a hidden root node under its owning
 * asset entity, one entity per entity model, and then forwards update, init, start and depth to
 * those entities. Keyframe animations run as retained actions on the root node. They are tracked
 * by model in playing_ and released when stopped, when finished or at destruction. The engine-wide
 * Animate3D transition time serves as the cross-fade for every animation, so the setters here
 * change it for all of them.
 */
#include "components/QVComponentSubScene.h"

#include <algorithm>

#include "app/QVMath3D.h"
#include "base/debugLog.h"
#include "components/QVAnimate3D.h"
#include "components/QVAnimateForever.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVLogOnce.h"
#include "engine/3d/Bone3D.h"
#include "engine/3d/Skeleton3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "model/resources/QVModelSubScene.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "model/resources/media/QVModelSkeleton.h"
#include "world3d/QVAnimation3D.h"
#include "world3d/QVSprite3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

QVComponentSubScene::QVComponentSubScene() {
    // Scripts reach the component through a twin of its own class.
    createJsObject(QVScriptClassId::SubScene, static_cast<QVComponent*>(this));
}

QVComponentSubScene::~QVComponentSubScene() {
    // Each record holds the reference taken in playAnimation.
    for (Playing& record : playing_) record.action->release();
}

void QVComponentSubScene::attachToCompound(QVCompound* compound) {
    QVComponent::attachToCompound(compound);
    build();
}

void QVComponentSubScene::build() {
    auto model = modelCast<QVModelComponentSubScene>(this->model());
    QVEntityAssetCc* owner = getEntityAsset();
    std::shared_ptr<QVModelSubScene> scene = model ? model->scene() : nullptr;
    // Without a sub-scene model or an owning asset entity no root node is made, and every method
    // that needs subSceneNode_ then does nothing or returns its fallback.
    if (!scene || !owner) return;
    subSceneNode_ = QVSprite3D::create();
    // The sub-scene's first entity asset becomes the root and its children follow through
    // addEntities; a sub-scene without one is logged once per id.
    if (auto root = scene->firstChildOfClass<QVModelEntityAsset>()) addEntities(root, subSceneNode_);
    else if (firstMediaFailure(scene->id()))
        debugLog("[QVComponentSubScene] sub-scene \"%s\" has no entities", scene->name().c_str());
    subSceneNode_->setSkeleton(scene->firstChildOfClass<QVModelSkeleton>());
    // Light mask 1 when the owner has a scene, 2 otherwise; the owner's camera mask is copied to
    // the whole tree.
    subSceneNode_->setLightMask(owner->scene() ? 1 : 2);
    subSceneNode_->setCameraMask(owner->getCameraMask(), true);
    // Stays hidden until setEnabled(true), which onStart calls when the model starts enabled.
    subSceneNode_->setVisible(false);
    subSceneNode_->setPosition3D(model->position() * QVEntityCc::kWorldScale);
    subSceneNode_->setRotationQuat(quaternionFromEuler(model->rotation()));
    const engine::Vec3 scale = model->scale();
    subSceneNode_->setScaleX(scale.x);
    subSceneNode_->setScaleY(scale.y);
    subSceneNode_->setScaleZ(scale.z);
    // The truncated z position orders the node among its siblings: a z of 12.7 gives order 12.
    subSceneNode_->setLocalZOrder(static_cast<int>(subSceneNode_->getPositionZ()));
    owner->addChild(subSceneNode_);
}

// Depth first, children in model order, each entity under the one its model hangs from.
void QVComponentSubScene::addEntities(const std::shared_ptr<QVModelEntityAsset>& model, engine::Node* parent) {
    // Each entity joins the owner's scene; entities_ ends up in depth-first order, root first.
    QVEntityAssetCc* entity = QVEntityAssetCc::create(model, getEntityAsset()->scene());
    parent->addChild(entity);
    entities_.push_back(entity);
    for (const auto& child : model->childrenOfKind<QVModelEntityAsset>()) addEntities(child, entity);
}

void QVComponentSubScene::update(float dt) {
    if (subSceneNode_) {
        // The root and its entities are updated here by hand, in entities_ order.
        subSceneNode_->update(dt);
        for (QVEntityAssetCc* entity : entities_) entity->update(dt);
    }
    // Walks backward and drops finished actions. erase returns the element after the removed one,
    // and the reverse iterator built from it points at the element before, so the walk carries on:
    // with three records and the last one done, erase returns end() and the walk resumes at index
    // 1.
    for (auto record = playing_.rbegin(); record != playing_.rend();) {
        if (!record->action->isDone()) {
            ++record;
            continue;
        }
        record->action->release();
        record = std::make_reverse_iterator(playing_.erase(std::next(record).base()));
    }
}

void QVComponentSubScene::onInit() {
    for (QVEntityAssetCc* entity : entities_) entity->initComponents();
}

void QVComponentSubScene::onStart() {
    for (QVEntityAssetCc* entity : entities_) entity->startComponents();
    auto model = modelCast<QVModelComponentSubScene>(this->model());
    if (model && model->startsEnabled()) setEnabled(true);
}

void QVComponentSubScene::setEnabled(bool enabled) {
    QVComponent::setEnabled(enabled);
    if (!subSceneNode_) return;
    subSceneNode_->setVisible(enabled);
    if (enabled) subSceneNode_->resume();
    else subSceneNode_->pause();
}

// Entities get strictly rising global orders in depth-first order, each 0.0001 above the last:
// depth 5 with three entities gives about 5.0001, 5.0002 and 5.0003. The value returned is the
// base class's.
float QVComponentSubScene::setGlobalDepth(float depth) {
    const float applied = QVComponent::setGlobalDepth(depth);
    float running = depth;
    for (QVEntityAssetCc* entity : entities_) {
        running += 0.0001f;
        entity->setGlobalZOrder(running);
    }
    return applied;
}

float QVComponentSubScene::depth() const {
    return subSceneNode_ ? subSceneNode_->getPositionZ() : QVComponent::depth();
}

void QVComponentSubScene::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    // Matched by port name, not by attribute pointer.
    if (port && port->name() == "Enabled") setEnabled(value);
}

// --- Animations ---

const QVComponentSubScene::Playing* QVComponentSubScene::find(
    const std::shared_ptr<QVModelKeyframeAnimation>& model) const {
    // Linear search that compares model pointers; there is at most one record per model, because
    // playAnimation reuses an existing one.
    for (const Playing& record : playing_)
        if (record.model == model) return &record;
    return nullptr;
}

engine::Animate3D* QVComponentSubScene::animateOf(engine::ActionInterval* action) {
    // Looped actions are QVAnimateForever wrappers around the Animate3D; any other action here is
    // an Animate3D, because playAnimation makes no other kind.
    if (auto* loop = dynamic_cast<QVAnimateForever*>(action)) return loop->animate();
    return static_cast<engine::Animate3D*>(action);
}

// Lowers the shared transition time to the shortest time left on any running animation, so a new
// cross-fade lasts no longer than that: a transition of 0.5 with an animation 2 s long at 1.8 s
// elapsed gives 0.2. It never raises the value; only setAnimationTransitionTime does.
void QVComponentSubScene::shortenTransition() const {
    for (const Playing& record : playing_) {
        engine::Animate3D* animate = animateOf(record.action);
        const float remaining = animate->getDuration() - animate->getElapsed();
        if (remaining >= 0.0f && engine::Animate3D::getTransitionTime() > remaining)
            engine::Animate3D::setTransitionTime(remaining);
    }
}

engine::ActionInterval* QVComponentSubScene::playAnimation(const std::shared_ptr<QVModelKeyframeAnimation>& model,
                                                           bool looped) {
    if (!subSceneNode_ || !model) return nullptr;
    // A model that is already playing restarts its existing action rather than getting a second
    // record.
    if (const Playing* record = find(model)) {
        subSceneNode_->stopAction(record->action);
        subSceneNode_->runAction(record->action);
        return record->action;
    }
    engine::Animation3D* animation = QVAnimation3D::create(model, subSceneNode_->getSkeleton() != nullptr);
    if (!animation) {
        // Logged once per model id.
        if (firstMediaFailure(model->id()))
            debugLog("[QVComponentSubScene] keyframe animation \"%s\" cannot be loaded", model->name().c_str());
        return nullptr;
    }
    engine::ActionInterval* action = QVAnimate3D::create(animation);
    if (looped) action = QVAnimateForever::create(static_cast<engine::Animate3D*>(action));
    // This reference belongs to playing_ and is released in update, in stopAnimation or in the
    // destructor.
    action->retain();
    // Shortened before the new action starts, against the actions already running.
    shortenTransition();
    subSceneNode_->runAction(action);
    playing_.push_back({model, action});
    return action;
}

void QVComponentSubScene::stopAnimation(const std::shared_ptr<QVModelKeyframeAnimation>& model) {
    // An unknown model is ignored; otherwise the action is stopped on the node and its reference
    // dropped before the record is erased.
    auto record = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.model == model; });
    if (record == playing_.end()) return;
    if (subSceneNode_) subSceneNode_->stopAction(record->action);
    record->action->release();
    playing_.erase(record);
}

bool QVComponentSubScene::isAnimationPlaying(const std::shared_ptr<QVModelKeyframeAnimation>& model) const {
    return find(model) != nullptr;
}

std::vector<std::shared_ptr<QVModelKeyframeAnimation>> QVComponentSubScene::animations() const {
    std::vector<std::shared_ptr<QVModelKeyframeAnimation>> models;
    for (const Playing& record : playing_) models.push_back(record.model);
    return models;
}

float QVComponentSubScene::animationSpeed(const std::shared_ptr<QVModelKeyframeAnimation>& model) const {
    const Playing* record = find(model);
    return record ? animateOf(record->action)->getSpeed() : 0.0f;
}

void QVComponentSubScene::setAnimationSpeed(const std::shared_ptr<QVModelKeyframeAnimation>& model, float speed) {
    if (const Playing* record = find(model)) animateOf(record->action)->setSpeed(speed);
}

float QVComponentSubScene::animationTimeElapsed(const std::shared_ptr<QVModelKeyframeAnimation>& model) const {
    const Playing* record = find(model);
    return record ? animateOf(record->action)->getElapsed() : -1.0f;
}

float QVComponentSubScene::animationTransitionTime(const std::shared_ptr<QVModelKeyframeAnimation>& model) const {
    // The value is engine-wide, not per animation; the model only decides between it and 0.
    return find(model) ? engine::Animate3D::getTransitionTime() : 0.0f;
}

void QVComponentSubScene::setAnimationTransitionTime(const std::shared_ptr<QVModelKeyframeAnimation>& model,
                                                     float seconds) {
    // Negative values are ignored, and the change applies to every animation, both those playing
    // and those started later.
    if (find(model) && seconds >= 0.0f) engine::Animate3D::setTransitionTime(seconds);
}

// --- Bones and meshes ---

void QVComponentSubScene::jointValue(const std::string& bone, engine::Vec3* translation, engine::Quaternion* rotation,
                                     engine::Vec3* scale, float* weight) const {
    // The scale output is zeroed first, so without a skeleton or bone the caller reads a zero
    // scale; the other outputs are left as passed in.
    if (scale) *scale = engine::Vec3(0.0f, 0.0f, 0.0f);
    engine::Skeleton3D* skeleton = subSceneNode_ ? subSceneNode_->getSkeleton() : nullptr;
    engine::Bone3D* found = skeleton ? skeleton->getBoneByName(bone) : nullptr;
    if (found) found->getAnimationValue(translation, rotation, scale, weight);
}

void QVComponentSubScene::setJointValue(const std::string& bone, const engine::Vec3& translation,
                                        const engine::Quaternion& rotation, const engine::Vec3& scale, float weight) {
    engine::Skeleton3D* skeleton = subSceneNode_ ? subSceneNode_->getSkeleton() : nullptr;
    engine::Bone3D* found = skeleton ? skeleton->getBoneByName(bone) : nullptr;
    if (found) found->setAnimationValue(translation, rotation, scale, nullptr, weight, engine::Bone3D::BlendMode::Blend);
}

void QVComponentSubScene::attachEntity(const std::string& bone, engine::Node* node) {
    if (!subSceneNode_ || !node) return;
    engine::Node* attach = subSceneNode_->getAttachNode(bone);
    if (!attach) return;
    // Retained while it moves, so removing it from its old parent cannot free it before the bone's
    // attach node takes it; the attach node and its children then take the node's camera mask.
    node->retain();
    node->removeFromParentAndCleanup(false);
    attach->addChild(node);
    attach->setCameraMask(node->getCameraMask(), true);
    node->release();
}

std::vector<QVComponentAnimation3D*> QVComponentSubScene::meshComponents() const {
    std::vector<QVComponentAnimation3D*> meshes;
    // Every QVComponentAnimation3D of every sub-scene entity, in entities_ order.
    for (const QVEntityAssetCc* entity : entities_)
        for (QVComponent* component : entity->components())
            if (auto* mesh = dynamic_cast<QVComponentAnimation3D*>(component)) meshes.push_back(mesh);
    return meshes;
}

void QVComponentSubScene::setColor(const engine::Color4F& color) {
    for (QVComponentAnimation3D* mesh : meshComponents()) mesh->setColor(color);
}
