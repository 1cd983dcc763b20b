// Level sections of the 2D world and the queue that turns them into objects.
#include <box2d/box2d.h>

#include "app/QVCheckpointRecord.h"
#include "app/QVGraphicsUtils.h"
#include "base/QVRandom.h"
#include "base/debugLog.h"
#include "engine/2d/Menu.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/math/AffineTransform.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/QVPObjectAsset.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectGroup.h"
#include "objects/QVPObjectText.h"
#include "screens/QVPGameFieldCamera.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenScene.h"

namespace {

// Turns engine points into Box2D metres: an anchor at (200, 40) points becomes (10, 2) metres in
// createMotor.
constexpr float kMetresPerPoint = 0.05f;
// Compared with the power-up type of an asset in isCheckpoint.
constexpr const char* kCheckpointKind = "kPowerupCheckpoint";
// Tints for the pressed and disabled button sprites: 128 halves each colour channel, and 60
// darkens it further.
const engine::Color3B kPressedTint(128, 128, 128);
const engine::Color3B kDisabledTint(60, 60, 60);
// Size of the fully transparent sprite that stands in as the button when a button model has no
// image.
const engine::Size kClearButtonSize(100.0f, 100.0f);

// A missing attribute reads as false or 0, so callers need no null test.
bool flagOf(const QVAttributeBool* attribute) { return attribute && attribute->value(); }
float numberOf(const QVAttributeFloat* attribute) { return attribute ? attribute->value() : 0.0f; }

// Model ids are unsigned; the navigation and the objects keep them as int.
std::int32_t idOf(const QVModel& model) { return static_cast<std::int32_t>(model.id()); }

// A section fits distance d when startDistance <= d < endDistance, and a negative end distance
// leaves the range open: start 100 with end -1 fits every d from 100 on. A solo section is
// eligible at any distance.
bool isEligible(const QVModelLevelSection& section, float d) {
    const float startDistance = numberOf(section.startDistanceAttribute());
    const float endDistance = section.getEndDistance();
    if (d >= startDistance && (endDistance > d || endDistance < 0.0f)) return true;
    return section.getSolo();
}

// Searches from the newest node back, so when several created nodes carry the same model id as
// tag, the last one made wins.
engine::Node* lastCreatedWithTag(const std::vector<engine::Node*>& created, std::int32_t tag) {
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if ((*it)->getTag() == tag) return *it;
    return nullptr;
}

// Only power-ups whose asset type equals the checkpoint kind count; other models, or a power-up
// without an asset, give false.
bool isCheckpoint(const QVPObjectAsset& object) {
    auto powerup = modelCast<QVModelObjectAssetPowerup>(object.objectModel());
    auto asset = powerup ? powerup->getPowerupAsset() : nullptr;
    return asset && asset->getPowerupType() == kCheckpointKind;
}

// Each call makes a new sprite from the image at scale 1, and tints it only if one was made.
engine::Sprite* tinted(const QVModelSpriteContainer& image, const engine::Color3B& tint) {
    engine::Sprite* sprite = image.getSprite(1.0f, true);
    if (sprite) sprite->setColor(tint);
    return sprite;
}

// The button of a placed model at its own position: the section's offset does not apply.
QVPObjectButton* worldButton(const std::shared_ptr<QVModelObjectButton>& model) {
    std::shared_ptr<QVModelSpriteContainer> image = model->getImage();
    engine::Sprite* normal = image ? image->getSprite(1.0f, true) : nullptr;
    // Without an image the button gets a transparent 100 by 100 sprite and no pressed or disabled
    // sprite.
    QVPObjectButton* button =
        normal ? QVPObjectButton::createWithSprites(normal, tinted(*image, kPressedTint), tinted(*image, kDisabledTint))
               : QVPObjectButton::createWithSprites(
                     createSolidColorSprite(kClearButtonSize, engine::Color4B(0, 0, 0, 0)), nullptr, nullptr);
    if (!button) return nullptr;
    // An edge-sticking button is placed at its position adjusted to the visible screen size; any
    // other button is placed at its model position at time 0.
    const bool stickToEdge = model->stickToEdgeAttribute() && model->stickToEdgeAttribute()->value();
    button->setPosition(stickToEdge ? model->getEdgeAdjustedPosition(0.0f, 0, engine::Director::getInstance()->getVisibleSize())
                                    : model->getPositionAt(0.0f, 0));
    button->setRotation(model->getRotationAt(0.0f, 0));
    const engine::Vec2 scale = model->getScaleAt(0.0f, 0);
    button->setScaleX(scale.x);
    button->setScaleY(scale.y);
    // Without an autohide attribute the autohide time is 0.
    button->setAutohideTime(model->autohideAttribute() ? model->autohideAttribute()->value() : 0.0f);
    return button;
}

}  // namespace

// Records the placement distance on the section and queues it for creation at nextChild 0. Its
// offset is the gameplay direction vector scaled by the distance. The section's width is returned
// so the caller can move its created distance forward; a null section returns 0, so nothing moves.
float QVPScreenScene::addLevelSection(const std::shared_ptr<QVModelLevelSection>& section, float distance) {
    if (!section) return 0.0f;
    debugLog("add level section: %u", static_cast<unsigned>(section->id()));
    section->placedDistance = distance;
    creationQueue_.push_back({gameplay_->getGameplayDirection() * distance, 0, section, {}});
    return section->getWidth();
}

// The first listed section always opens the level, whatever its eligibility. Its id becomes the
// navigation destination, and createObject later checks that id to decide which section's
// characters are made.
void QVPScreenScene::start() {
    if (levelSections_.empty()) return;
    const std::shared_ptr<QVModelLevelSection>& first = levelSections_.front();
    QVPNavigationController::getInstance()->setDestinationId(idOf(*first));
    // The created distance grows by the section's width, so the next section is placed where this
    // one ends.
    createdDistance_ += addLevelSection(first, createdDistance_);
    finishCreationQueue("[start] updaing object creation queue");
}

// Returns indices into levelSections_, not the sections themselves. Init sections and muted
// sections are never candidates, and the cooldown is checked only when respectCooldown is set.
std::vector<std::size_t> QVPScreenScene::levelSectionCandidates(float distance, bool respectCooldown) const {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < levelSections_.size(); ++i) {
        const QVModelLevelSection& section = *levelSections_[i];
        if (section.getInitSection() || flagOf(section.mutedAttribute())) continue;
        if (!isEligible(section, distance)) continue;
        if (respectCooldown && section.cooldownCounter > 0) continue;
        candidates.push_back(i);
    }
    return candidates;
}

// Lowers every positive cooldown counter by one and leaves zero counters alone.
void QVPScreenScene::coolDownLevelSections() {
    for (const auto& section : levelSections_)
        if (section->cooldownCounter > 0) --section->cooldownCounter;
}

// When nothing is available, up to kCooldownRounds rounds each cool every section by one and
// search again. A lone eligible section with counter 3 becomes available on the third round, if
// kCooldownRounds is at least 3. Returns null when no section is eligible even after cooling.
std::shared_ptr<QVModelLevelSection> QVPScreenScene::chooseNextLevelSection(float distance) {
    if (levelSections_.empty()) return nullptr;
    std::vector<std::size_t> candidates = levelSectionCandidates(distance, true);
    for (int round = 0; candidates.empty() && round < kCooldownRounds; ++round) {
        coolDownLevelSections();
        candidates = levelSectionCandidates(distance, true);
    }
    if (candidates.empty()) return nullptr;
    // The index is the random number modulo the candidate count: next() = 17 with 3 candidates
    // picks candidates[2].
    const auto& picked = levelSections_[candidates[static_cast<std::size_t>(QVRandom::next()) % candidates.size()]];
    // The picked section's counter is reset to its play cooldown, so the next call skips it until
    // it cools again.
    picked->cooldownCounter = picked->getPlayCooldown();
    return picked;
}

// --- The creation queue ---

bool QVPScreenScene::updateObjectCreationQueue() {
    // An empty queue reports that creation is done.
    if (creationQueue_.empty()) return true;
    // The front entry is taken out and is either put back at the end or completed, so sections in
    // creation alternate, with at most kObjectsPerCall children made per call.
    SectionInCreation entry = std::move(creationQueue_.front());
    creationQueue_.erase(creationQueue_.begin());
    const std::size_t count = entry.section->objectList().size();
    // A chunk covers the children from nextChild up to nextChild + kObjectsPerCall, cut off at the
    // child count.
    const unsigned limit = entry.nextChild + kObjectsPerCall;
    unsigned i = entry.nextChild;
    for (; i < count && i < limit; ++i) createModelObject(entry, entry.section->objectAt(i));
    if (i < count) {
        // Sections in creation take turns in chunks.
        entry.nextChild = limit;
        creationQueue_.push_back(std::move(entry));
        // false tells the caller that children are still left to make.
        return false;
    }
    completeSection(entry);
    // true means this entry finished, even when other entries still wait in the queue.
    return true;
}

// Null and hidden models are skipped. The model is tried as a label, then as a button, then as a
// group, and any other model is made as an asset. Each node that is made is retained and kept in
// entry.created until completeSection releases it, so the pointer stays valid between chunks.
void QVPScreenScene::createModelObject(SectionInCreation& entry, const std::shared_ptr<QVModelObject>& model) {
    if (!model || model->getHidden()) return;
    engine::Node* made = nullptr;
    if (auto label = modelCast<QVModelObjectLabel>(model)) {
        made = addText(label, entry.offset);
        if (!made) return;
    } else if (auto buttonModel = modelCast<QVModelObjectButton>(model)) {
        QVPObjectButton* button = worldButton(buttonModel);
        if (!button) return;
        // Each button gets its own menu at the origin, so the button's position is in camera
        // space; the menu takes the model's z depth.
        engine::Menu* menu = engine::Menu::create(buttonModel->getBlockTouch());
        menu->setAnchorPoint(engine::Vec2::ZERO);
        menu->setPosition(engine::Vec2::ZERO);
        menu->setTag(kMenuTag);
        button->setCallback([this](engine::Ref* sender) { buttonActivated(sender); });
        button->setModel(buttonModel);
        button->update(0.0f);
        menu->addChild(button, 0);
        camera_->addChild(menu, zDepthOf(*model));
        made = menu;
    } else if (auto groupModel = modelCast<QVModelObjectGroup>(model)) {
        QVPObjectGroup* group = QVPObjectGroup::create(groupModel);
        camera_->addChild(group, zDepthOf(*model));
        group->setWorldLayer(camera_);
        made = group;
    } else if (QVPObjectAsset* object = createObject(model, idOf(*entry.section), entry.offset, true)) {
        object->setPhysicsActive(false);
        made = object;
    }
    if (!made) return;
    made->retain();
    entry.created.push_back(made);
}

// Turns physics on for every created object, joins the linked pairs, and then drops the retains
// taken in createModelObject. Nodes still on the camera stay alive through their parent.
void QVPScreenScene::completeSection(SectionInCreation& entry) {
    for (engine::Node* node : entry.created)
        if (auto* object = dynamic_cast<QVPObject*>(node)) object->setPhysicsActive(true);
    applyLinkers(entry);
    for (engine::Node* node : entry.created) node->release();
    entry.created.clear();
}

// Ends are found by tag, which is the model id, among this section's created nodes only. A linker
// whose end lies in another section, or was not made, links nothing.
void QVPScreenScene::applyLinkers(const SectionInCreation& entry) {
    for (const auto& linker : entry.section->childrenOfClass<QVModelLinker>()) {
        std::shared_ptr<QVModelObject> modelA = linker->getObjectA();
        std::shared_ptr<QVModelObject> modelB = linker->getObjectB();
        if (!modelA || !modelB) continue;
        engine::Node* a = lastCreatedWithTag(entry.created, idOf(*modelA));
        engine::Node* b = lastCreatedWithTag(entry.created, idOf(*modelB));
        if (a && b) link(*linker, a, b);
        // What hangs on a power-up that was not made (a checkpoint already taken) goes too.
        if (!a && b && modelCast<QVModelObjectAssetPowerup>(modelA)) camera_->removeChild(b, true);
    }
}

// A text, linear-movement or character-part node b is reparented under a. Otherwise both ends must
// be assets with bodies, and they get a revolute joint at b's position; any other pair is left
// unlinked.
void QVPScreenScene::link(const QVModelLinker& linker, engine::Node* a, engine::Node* b, bool logMotor) {
    auto* objectB = dynamic_cast<QVPObject*>(b);
    auto* assetB = dynamic_cast<QVPObjectAsset*>(b);
    const bool isText = objectB && objectB->typeFlags() == QVPObject::kText;
    if (isText || (assetB && assetB->isLinearMovement()) || (objectB && objectB->isCharacterPart())) {
        attach(a, b, isText);
        return;
    }
    auto* assetA = dynamic_cast<QVPObjectAsset*>(a);
    if (!assetA || !assetB) return;
    // A body is made on demand when an end has none yet. If one still cannot be made, no joint is
    // made.
    if (!assetA->body()) assetA->initPhysics(physicsWorld_, false);
    if (!assetB->body()) assetB->initPhysics(physicsWorld_, false);
    if (!assetA->body() || !assetB->body()) return;
    createMotor(linker, assetA->body(), assetB->body(), b->getPosition(), logMotor);
}

// b keeps its place on screen while it moves with a from now on.
void QVPScreenScene::attach(engine::Node* a, engine::Node* b, bool isText) {
    // t maps b's local space into a's: b's world transform followed by the inverse of a's. After b
    // is reparented with an identity position, rotation and scale, the additional transform t
    // keeps b where it was.
    const engine::AffineTransform t = engine::AffineTransformConcat(
        b->getNodeToWorldAffineTransform(), engine::AffineTransformInvert(a->getNodeToWorldAffineTransform()));
    // The retain keeps b alive while it is out of any parent.
    b->retain();
    b->removeFromParentAndCleanup(false);
    b->setPosition(engine::Vec2::ZERO);
    b->setRotation(0.0f);
    b->setScale(1.0f);
    a->addChild(b);
    b->setAdditionalTransform(t);
    // Only non-text assets are set to follow the node.
    if (auto* asset = dynamic_cast<QVPObjectAsset*>(b); asset && !isText) asset->setFollowsNode(true);
    b->release();
}

void QVPScreenScene::createMotor(const QVModelLinker& linker, b2Body* a, b2Body* b, const engine::Vec2& anchorAt,
                                 bool logMotor) {
    b2RevoluteJointDef definition;
    // The anchor is b's position in metres: (300, 100) points becomes (15, 5).
    definition.Initialize(a, b, b2Vec2(anchorAt.x * kMetresPerPoint, anchorAt.y * kMetresPerPoint));
    auto* joint = static_cast<b2RevoluteJoint*>(physicsWorld_->CreateJoint(&definition));
    joint->SetMaxMotorTorque(numberOf(linker.torqueAttribute()));
    // A button-activated linker's motor is enabled and handed to the input controller, and its
    // speed is not set here. Any other linker's motor runs only at a nonzero speed, with the sign
    // flipped: speed 2 gives motor speed -2.
    if (linker.getButtonActivated()) {
        joint->EnableMotor(true);
        input_->addLinker(joint, modelCast<QVModelLinker>(linker.sharedPtr()));
    } else {
        joint->EnableMotor(linker.getSpeed() != 0.0f);
        joint->SetMotorSpeed(-linker.getSpeed());
    }
    if (logMotor) debugLog("Created motor at: %f %f", static_cast<double>(anchorAt.x), static_cast<double>(anchorAt.y));
}

// --- Objects ---

int QVPScreenScene::zDepthOf(const QVModelObject& model) {
    // A model without a z depth attribute gets depth 0.
    return model.zDepthAttribute() ? model.zDepthAttribute()->value() : 0;
}

// The label is placed at its own position plus the offset and tagged with its model id, so linkers
// can find it.
QVPObjectText* QVPScreenScene::addText(const std::shared_ptr<QVModelObjectLabel>& label, const engine::Vec2& offset) {
    QVPObjectText* text = QVPObjectText::create(label);
    if (!text) return nullptr;
    text->setPosition(text->getPosition() + offset);
    text->setTag(idOf(*label));
    camera_->addChild(text, zDepthOf(*label));
    text->setWorldLayer(camera_);
    text->update(0.0f);
    return text;
}

// Returns null for a dropped character or for the checkpoint already reached. Otherwise the object
// is added to the camera, given physics and updated once.
QVPObjectAsset* QVPScreenScene::createObject(const std::shared_ptr<QVModelObject>& model, std::int32_t sectionId,
                                             const engine::Vec2& offset, bool destinationCharactersOnly) {
    QVPObjectAsset* object = QVPObjectAsset::create(model);
    if (!object) return nullptr;
    if (destinationCharactersOnly && object->typeFlags() == QVPObject::kCharacter &&
        QVPNavigationController::getInstance()->getDestinationId() != sectionId) {
        // Characters of other sections are not made; the autoreleased object goes by itself.
        object->setState(QVPObject::kRemoved);
        return nullptr;
    }
    object->setCharacterPart(model->hasSpawner());
    object->setLevelSectionId(sectionId);
    object->setPosition(object->getPosition() + offset);
    object->setTag(idOf(*model));
    if (object->typeFlags() == QVPObject::kPowerup && isCheckpoint(*object)) {
        const QVCheckpointRecord* checkpoint = currentCheckpointRecord();
        // The checkpoint reached is not made again; the object is autoreleased.
        if (checkpoint && object->getPosition().equals(checkpoint->position)) return nullptr;
    }
    camera_->addChild(object, zDepthOf(*model));
    object->setWorldLayer(camera_);
    object->initPhysics(physicsWorld_, true);
    object->update(0.0f);
    // Mirror objects are also kept in mirrors_.
    if (object->typeFlags() == QVPObject::kMirror) mirrors_.push_back(object);
    return object;
}

// Does nothing once the input controller has characters. Finds the section with the given id,
// where the last match wins, and the first parent of that section that is a screen scene.
// Characters of every init section in that world are then made at their own positions, whatever
// the destination.
void QVPScreenScene::createInitialCharacters(std::int32_t sectionId) {
    if (!input_->getCharacters().empty()) return;
    QVModelController* models = QVModelController::shared();
    std::shared_ptr<QVModelLevelSection> start;
    for (const auto& section : models->getModels<QVModelLevelSection>())
        if (idOf(*section) == sectionId) start = section;
    if (!start) return;
    std::shared_ptr<QVModelScreenScene> world;
    for (const auto& parent : start->parents())
        if ((world = modelCast<QVModelScreenScene>(parent))) break;
    // A destination left over from another world brings none of that world's characters here.
    if (!world || world != model()) return;
    for (const auto& section : models->getModels<QVModelLevelSection>()) {
        if (!section->getInitSection() || !section->hasParent(world.get())) continue;
        for (const auto& character : section->childrenOfClass<QVModelObjectAssetCharacter>())
            if (!character->getHidden()) createObject(character, idOf(*section), engine::Vec2::ZERO, false);
    }
}
