/*
 * Runs the base object's per-frame cycle and its queries. update applies any pending state, runs
 * the components, walks the children and then sets visibility from isOnScreen, and afterUpdate
 * gives the components a second pass. Components are kept as raw pointers that addComponent
 * retains and the destructor releases. Screen visibility, the world box and the field z order come
 * from the parent chain, the world layer and the gameplay settings.
 */
#include "objects/QVPObject.h"

#include <box2d/box2d.h>

#include "components/QVComponent.h"
#include "components/QVComponentHealth.h"
#include "components/QVComponentMove.h"
#include "engine/base/Director.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPWorldServices.h"
#include "objects/QVPScriptContext.h"
#include "screens/QVPGameplaySettings.h"

QVPObject::QVPObject(std::shared_ptr<QVModel> model)
    : QVJsObject(applicationScriptContext()), model_(std::move(model)) {}

QVPObject::~QVPObject() {
    // Drops the reference that addComponent took on each component.
    for (QVComponent* component : components_) component->release();
    components_.clear();
}

void QVPObject::update(float dt) {
    // Taken before it is applied: the state change may ask for the next one.
    if (pendingState_ != kNoPendingState) {
        const int pending = pendingState_;
        pendingState_ = kNoPendingState;
        setState(pending);
    }
    for (QVComponent* component : components_) component->update(dt);
    updateChildren(dt);
    // Visibility is recomputed on every update, so a setVisible made elsewhere lasts only until
    // the next frame.
    setVisible(isOnScreen());
}

void QVPObject::updateChildren(float dt) {
    if (getChildren().empty()) return;
    // The walk works on a retained copy: a child's update may change the children.
    std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) child->retain();
    std::vector<engine::Node*> removed;
    for (engine::Node* child : children) {
        child->update(dt);
        auto* object = dynamic_cast<QVPObject*>(child);
        if (object && object->state() == kRemoved) removed.push_back(child);
    }
    // Removal waits until the walk is over so the loop never runs into a child that removeChild
    // has let go. The retains on the copy keep every pointer valid until the final release.
    for (engine::Node* child : removed) removeChild(child, true);
    for (engine::Node* child : children) child->release();
}

void QVPObject::afterUpdate() {
    for (QVComponent* component : components_) component->afterOwnerUpdate();
}

void QVPObject::setState(int state) {
    state_ = state;
    for (QVComponent* component : components_) component->onOwnerStateChanged();
}

engine::Rect QVPObject::worldRect() const {
    engine::Vec2 position = getPosition();
    // Only one parent level is added. For example, position (10,0) under a parent at (200,50)
    // gives a box from (160,0) to (260,100).
    if (getParent() && getParent() != worldLayer_) position += getParent()->getPosition();
    return {position.x - 50.0f, position.y - 50.0f, 100.0f, 100.0f};
}

engine::Rect QVPObject::physicsBounds() const {
    // A disabled body has no broad-phase proxies, so its fixtures hold no box to read.
    if (!body_ || !body_->IsEnabled() || !body_->GetFixtureList()) return engine::Rect::ZERO;
    const b2Fixture* fixture = body_->GetFixtureList();
    if (fixture->GetShape()->GetChildCount() == 0) return engine::Rect::ZERO;
    // Only child 0 of the first fixture is read; any other fixtures are ignored.
    const b2AABB& box = fixture->GetAABB(0);
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool QVPObject::isOnScreen() const {
    // The last child with a positive tag decides. If that child is visible, the object counts as
    // on screen without the layer test.
    const engine::Node* deciding = nullptr;
    for (const engine::Node* child : getChildren())
        if (child->getTag() > 0) deciding = child;
    if (deciding && deciding->isVisible()) return true;
    if (!worldLayer_) return true;
    engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Vec2 layer = worldLayer_->getPosition();
    const QVPGameplaySettings* settings = QVPGameplaySettings::getInstance();
    float marginX = settings->getBackDeletionThreshold();
    float marginY = settings->getSidesDeletionThreshold();
    // The window in layer coordinates, widened by the back threshold left and right and by the
    // side threshold above and below. For example, a 1024x768 window, the layer at (-500,0) and
    // margins of 100 and 50 give x from 400 to 1624 and y from -50 to 818.
    engine::Rect visible{-layer.x - marginX, -layer.y - marginY, window.width + 2.0f * marginX,
                         window.height + 2.0f * marginY};
    return visible.intersectsRect(worldRect());
}

void QVPObject::addComponent(QVComponent* component) {
    if (!component) return;
    // The list keeps its own reference, so a creator still holding one must release it, as
    // QVPObjectAsset's constructor does.
    component->retain();
    components_.push_back(component);
}

QVComponentHealth* QVPObject::findHealthComponent() const {
    // Only the exact dynamic type matches, so a subclass of QVComponentHealth is not found.
    for (QVComponent* component : components_)
        if (typeid(*component) == typeid(QVComponentHealth)) return static_cast<QVComponentHealth*>(component);
    return nullptr;
}

void QVPObject::copyComponentStates(const QVPObject& other) {
    // Components are paired by position only. When the lists differ in length, the extra
    // components keep their flags.
    size_t count = std::min(components_.size(), other.components_.size());
    for (size_t i = 0; i < count; ++i) {
        bool enabled = other.components_[i]->isEnabled();
        if (auto* move = dynamic_cast<QVComponentMove*>(components_[i])) move->setEnabled(enabled, true);
        else components_[i]->setEnabled(enabled);
    }
}

int QVPObject::fieldZOrder() const {
    const engine::Node* outermost = this;
    engine::Node* above = getParent();
    // Climbs past nested objects to the first ancestor that is not an object. An enclosing
    // animation then hands back its own field z order, and the game field camera gives the
    // outermost object's local z order.
    while (auto* object = dynamic_cast<QVPObject*>(above)) {
        outermost = object;
        above = object->getParent();
    }
    if (auto* animation = dynamic_cast<QVPAnimationObject*>(above)) return animation->fieldZOrder();
    if (above && above == QVPWorldServices::current().gameFieldCamera) return outermost->getLocalZOrder();
    return 0;
}
