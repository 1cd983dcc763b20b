/*
 * Plays an animation model as a tree of nodes. build makes a node for each child model (asset
 * objects, images or labels), keeps it in objectMap_, and sets entity proxies aside for
 * spawnAssets. place then moves each node under the node of its parent model and poses it at time
 * 0. update advances the clock at the model's speed, wraps it at the duration and steps the child
 * nodes. The playback and look setters reach child nodes through forEachChildNode, so only
 * children that got a node are affected.
 */
#include "objects/QVPAnimationObject.h"

#include <box2d/box2d.h>

#include "base/debugLog.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectEntityProxy.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "model/resources/QVModelAnimation.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectAssetParticles.h"
#include "objects/QVPObjectImage.h"
#include "objects/QVPObjectText.h"
#include "objects/QVPWorldServices.h"

namespace {

// durationInFrames turns seconds into frames at this rate: 2.5 s gives 75.
constexpr float kFramesPerSecond = 30.0f;

// The child classes the asset-object factory makes.
QVTypeId (*const kAssetChildClasses[])() = {
    &QVModelObjectAssetUnit::staticTypeId, &QVModelObjectParticles::staticTypeId,
    &QVModelObjectLight::staticTypeId,     &QVModelObjectTrail::staticTypeId,
    &QVModelObjectFlag::staticTypeId,      &QVModelObjectAssetPowerup::staticTypeId,
};

// Only exact type ids match; a model derived from one of these classes is not an asset child.
bool isAssetChild(const QVModel& model) {
    for (auto typeId : kAssetChildClasses)
        if (model.typeId() == typeId()) return true;
    return false;
}

// The first parent that is an object model, or null when there is none.
std::shared_ptr<QVModelObject> objectParentOf(const QVModel& model) {
    for (const auto& parent : model.parents())
        if (auto object = modelKindCast<QVModelObject>(parent)) return object;
    return nullptr;
}

int zDepthOf(const QVModelObject& model) { return model.zDepthAttribute() ? model.zDepthAttribute()->value() : 0; }

QVPObjectImage* asImage(engine::Node* node) { return dynamic_cast<QVPObjectImage*>(node); }

}  // namespace

QVPAnimationObject::QVPAnimationObject(std::shared_ptr<QVModelAnimation> model) : model_(std::move(model)) {}

// owner is not used. With a null model nothing is built, and the methods that read the model
// return early.
QVPAnimationObject* QVPAnimationObject::create(const std::shared_ptr<QVModelAnimation>& model, QVPObject* owner,
                                               bool characterPart) {
    (void)owner;
    auto* animation = new QVPAnimationObject(model);
    animation->autorelease();
    if (model) animation->build(characterPart);
    return animation;
}

// The script twin is made on the first call and reused; later contexts are ignored.
JSObject* QVPAnimationObject::scriptTwin(QVBaseScriptContext* context) {
    if (!twin_) {
        twin_ = std::make_unique<QVJsObject>(context);
        twin_->createJsObject(QVScriptClassId::Animation, this);
    }
    return twin_->jsObject();
}

// place runs after the map is filled because it looks up each parent's node there. updateRect then
// reads the placed children.
void QVPAnimationObject::build(bool characterPart) {
    for (const auto& child : model_->children()) {
        // Entity proxies get no node here; spawnAssets makes them in the world later.
        if (modelCast<QVModelObjectEntityProxy>(child)) {
            entityProxyModels_.push_back(child);
            continue;
        }
        // A child whose node cannot be made gets no map entry.
        if (engine::Node* node = makeChild(child, characterPart)) objectMap_[child] = node;
    }
    place();
    updateRect();
}

engine::Node* QVPAnimationObject::makeChild(const std::shared_ptr<QVModel>& child, bool characterPart) {
    const QVPWorldServices& world = QVPWorldServices::current();
    if (isAssetChild(*child)) {
        auto objectModel = std::static_pointer_cast<QVModelObject>(child);
        QVPObjectAsset* object = QVPObjectAsset::create(objectModel);
        if (!object) return nullptr;
        if (characterPart) object->setCharacterPart(objectModel->hasSpawner());
        // The z-depth change is written into the model, not just the node.
        if (objectModel->hasSpawner() && zDepthOf(*objectModel) == 0) objectModel->setZDepth(-1);
        object->setWorldLayer(world.gameFieldCamera);
        // Physics is set up only while the world runs.
        if (world.isRunning()) object->initPhysics(world.physicsWorld, true);
        if (object->hasTypeFlag(QVPObject::kPowerup)) object->setFollowsNode(true);
        return object;
    }
    // This is a kind cast, so models derived from the image model also make images.
    if (auto image = modelKindCast<QVModelObjectImage>(child)) {
        image->setStickToEdge(false);
        QVPObjectImage* node = QVPObjectImage::create(image, model_->getSpeed(), model_->getLoop());
        if (node && model_->getAdditiveBlending()) node->setAdditive(true);
        return node;
    }
    if (auto label = modelCast<QVModelObjectLabel>(child)) {
        QVPObjectText* text = QVPObjectText::create(label);
        if (!text) return nullptr;
        // setParent later replaces this tag with the parent's tag.
        text->setTag(static_cast<int>(label->id()));
        text->setWorldLayer(world.gameFieldCamera);
        return text;
    }
    debugLog("Warning uknown object type");
    return nullptr;
}

void QVPAnimationObject::place() {
    for (const auto& [child, node] : objectMap_) {
        auto objectModel = modelKindCast<QVModelObject>(child);
        auto parentModel = objectParentOf(*child);
        auto parentNode = parentModel ? objectMap_.find(parentModel) : objectMap_.end();
        // A parent without a node of its own here leaves the child with the animation.
        engine::Node* parent = parentNode != objectMap_.end() ? parentNode->second : this;
        // The retain keeps the node alive while it has no parent, in case the old parent held the
        // last reference.
        node->retain();
        node->removeFromParent();
        parent->addChild(node, objectModel ? zDepthOf(*objectModel) : 0);
        node->release();
        // Labels and nodes of non-object models keep their own position, rotation and scale.
        if (!objectModel || modelCast<QVModelObjectLabel>(child)) continue;
        engine::Size size = parent->getContentSize();
        // Poses are taken at time 0, relative to the parent's centre: a 200 × 100 parent and
        // offset (10, −5) give (110, 45).
        node->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f) + objectModel->getPositionAt(0.0f, 0));
        node->setRotation(objectModel->getRotationAt(0.0f, 0));
        engine::Vec2 scale = objectModel->getScaleAt(0.0f, 0);
        node->setScaleX(scale.x);
        node->setScaleY(scale.y);
    }
}

void QVPAnimationObject::updateRect() {
    bounds_ = engine::Rect::ZERO;
    // Each direct child counts only by its scaled size, centred on the animation's own position. A
    // 40 × 20 child at scale 1.5 with the animation at (100, 100) gives (70, 85, 60, 30). Nodes
    // placed under other nodes are not counted.
    engine::Vec2 centre = getPosition();
    for (const engine::Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        float h = child->getContentSize().height * child->getScaleY();
        bounds_ = bounds_.unionWithRect({centre.x - w * 0.5f, centre.y - h * 0.5f, w, h});
    }
}

// Visits in the model's child order and skips children without a node, such as proxies.
void QVPAnimationObject::forEachChildNode(
    const std::function<void(const std::shared_ptr<QVModel>&, engine::Node*)>& visit) const {
    if (!model_) return;
    for (const auto& child : model_->children()) {
        auto found = objectMap_.find(child);
        if (found != objectMap_.end()) visit(child, found->second);
    }
}

// ---- Clock ------------------------------------------------------------------

void QVPAnimationObject::update(float dt) {
    if (!model_) return;
    // Time runs at the model's speed and only while visible.
    if (isVisible()) time_ += model_->getSpeed() * dt;
    // Past the duration the clock goes back to exactly 0, dropping the overshoot: duration 2, time
    // 1.95 and step 0.1 give 0. The callback fires on each wrap, looping or not; without looping,
    // images pause.
    if (time_ > model_->getDuration()) {
        time_ = 0.0f;
        if (endCallback_) endCallback_();
        if (!model_->getLoop())
            forEachChildNode([](const auto&, engine::Node* node) {
                if (QVPObjectImage* image = asImage(node)) image->pause();
            });
    }
    if (!isVisible()) return;
    float speed = model_->getSpeed();
    forEachChildNode([&](const std::shared_ptr<QVModel>& child, engine::Node* node) {
        // Particles step in real time and other nodes by speed × dt: speed 2 and dt 0.016 give
        // 0.032.
        node->update(modelCast<QVModelObjectParticles>(child) ? dt : speed * dt);
    });
}

void QVPAnimationObject::play() {
    time_ = 0.0f;
    forEachChildNode([](const auto&, engine::Node* node) {
        if (QVPObjectImage* image = asImage(node)) image->restart();
        else if (auto* particles = dynamic_cast<QVPObjectAssetParticles*>(node)) particles->resume();
    });
}

// The clock restarts from 0 and update keeps advancing it; only frame animations and emitters
// stop.
void QVPAnimationObject::stop() {
    time_ = 0.0f;
    forEachChildNode([](const auto&, engine::Node* node) {
        if (QVPObjectImage* image = asImage(node)) image->stopFrameAnimations();
        else if (auto* particles = dynamic_cast<QVPObjectAssetParticles*>(node)) particles->stopEmitters();
    });
}

void QVPAnimationObject::pause() {
    // Besides this node's own pause, only image children are paused.
    engine::Node::pause();
    forEachChildNode([](const auto&, engine::Node* node) {
        if (QVPObjectImage* image = asImage(node)) image->pause();
    });
}

void QVPAnimationObject::resume() {
    engine::Node::resume();
    forEachChildNode([](const auto&, engine::Node* node) {
        if (QVPObjectImage* image = asImage(node)) image->resume();
    });
}

void QVPAnimationObject::setFrame(unsigned index) {
    forEachChildNode([index](const auto&, engine::Node* node) {
        if (QVPObjectImage* image = asImage(node)) image->setFrame(index);
    });
}

// ---- Looks ------------------------------------------------------------------

// Images are told by their node's class: a model that only derives from the
// image model still makes an image object, never a 2D world object.
void QVPAnimationObject::setAlpha(float alpha) {
    // alpha_ keeps the value for this object. Images take it as a factor, other world objects as
    // their alpha.
    alpha_ = alpha;
    forEachChildNode([alpha](const auto&, engine::Node* node) {
        if (QVPObjectImage* image = asImage(node)) image->setAlphaFactor(alpha);
        else if (auto* object = dynamic_cast<QVPObject*>(node)) object->setAlpha(alpha);
    });
}

void QVPAnimationObject::applyColor(float red, float green, float blue, float alpha) {
    // Components are in 0 to 1 and truncated: 0.5 gives 127.
    setAlpha(alpha);
    engine::Color3B colour{static_cast<uint8_t>(red * 255.0f), static_cast<uint8_t>(green * 255.0f),
                           static_cast<uint8_t>(blue * 255.0f)};
    forEachChildNode([&](const auto&, engine::Node* node) {
        if (asImage(node) || dynamic_cast<QVPObjectText*>(node)) node->setColor(colour);
    });
}

void QVPAnimationObject::setAdditiveBlending(bool additive) {
    forEachChildNode([additive](const auto&, engine::Node* node) {
        if (QVPObjectImage* image = asImage(node)) image->setAdditive(additive);
    });
}

void QVPAnimationObject::setWorldLayer(engine::Node* layer) {
    forEachChildNode([layer](const auto&, engine::Node* node) {
        if (auto* object = dynamic_cast<QVPObject*>(node)) object->setWorldLayer(layer);
    });
}

void QVPAnimationObject::setGlobalZOrder(float z) {
    // Reaches direct children only, through the node tree rather than the model map.
    engine::Node::setGlobalZOrder(z);
    for (engine::Node* child : getChildren()) child->setGlobalZOrder(z);
}

void QVPAnimationObject::setVisible(bool visible) {
    engine::Node::setVisible(visible);
    forEachChildNode([visible](const auto&, engine::Node* node) { node->setVisible(visible); });
}

void QVPAnimationObject::setParent(engine::Node* parent) {
    engine::Node::setParent(parent);
    if (!parent) return;
    // Each mapped child node takes the parent's tag too, which replaces a label's id tag.
    setTag(parent->getTag());
    forEachChildNode([&](const auto&, engine::Node* node) { node->setTag(parent->getTag()); });
}

engine::Rect QVPAnimationObject::getBoundingBox() const {
    // Starts from the first child box that is not the zero rect; with no children the result is
    // the zero rect.
    engine::Rect box = engine::Rect::ZERO;
    for (const engine::Node* child : getChildren()) {
        engine::Rect childBox = child->getBoundingBox();
        box = box.equals(engine::Rect::ZERO) ? childBox : box.unionWithRect(childBox);
    }
    return box;
}

// ---- Placement in the world -------------------------------------------------

size_t QVPAnimationObject::objectCount() const { return model_ ? model_->children().size() : 0; }

engine::Node* QVPAnimationObject::nodeForChild(size_t index) const {
    // The index counts all the model's children, proxies and failed ones included, so those give
    // null.
    if (!model_ || index >= model_->children().size()) return nullptr;
    auto found = objectMap_.find(model_->children()[index]);
    return found != objectMap_.end() ? found->second : nullptr;
}

int QVPAnimationObject::durationInFrames() const {
    return model_ ? static_cast<int>(model_->getDuration() * kFramesPerSecond) : 0;
}

int QVPAnimationObject::parentZOrder() const { return getParent() ? getParent()->getLocalZOrder() : getLocalZOrder(); }

// Walks up the tree, and the first world-object ancestor decides. Reaching the camera gives the
// local z order of the parent of the last animation passed; any other kind of ancestor gives 0.
int QVPAnimationObject::fieldZOrder() const {
    const QVPAnimationObject* animation = this;
    for (engine::Node* parent = getParent(); parent; parent = parent->getParent()) {
        if (auto* object = dynamic_cast<QVPObject*>(parent)) return object->fieldZOrder();
        if (parent == QVPWorldServices::current().gameFieldCamera) return animation->parentZOrder();
        auto* above = dynamic_cast<QVPAnimationObject*>(parent);
        if (!above) return 0;
        animation = above;
    }
    return 0;
}

void QVPAnimationObject::spawnAssets() {
    const QVPWorldServices& world = QVPWorldServices::current();
    // Nothing is spawned unless the world runs and can place nodes. While Box2D is stepping, the
    // world is locked and no bodies may be made.
    if (entityProxyModels_.empty() || !world.isRunning() || !world.nodeTransformInSpace) return;
    if (world.physicsWorld && world.physicsWorld->IsLocked()) return;
    for (const auto& proxy : entityProxyModels_) {
        auto objectModel = std::static_pointer_cast<QVModelObject>(proxy);
        QVPObjectAsset* object = QVPObjectAsset::create(objectModel);
        if (!object) continue;
        // Each call spawns a fresh object per proxy, posed at time 0 before it is handed, with
        // this animation, to nodeTransformInSpace.
        object->setPosition(objectModel->getPositionAt(0.0f, 0));
        object->setRotation(objectModel->getRotationAt(0.0f, 0));
        engine::Vec2 scale = objectModel->getScaleAt(0.0f, 0);
        object->setScaleX(scale.x);
        object->setScaleY(scale.y);
        world.nodeTransformInSpace(object, this);
    }
}
