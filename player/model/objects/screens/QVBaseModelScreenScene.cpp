/*
 * Implements the 2D world screen: beyond the screen model it tracks its level sections and caches
 * one forced-movement and one deletion-threshold component from its children. The speed and
 * deletion getters read those components' attributes in place of the world's own, and
 * containsModel and objects also cover the sections' direct children. Cloning children relinks
 * characters inside groups of the other sections to the initial section's characters of the same
 * depth. screenSceneForKey finds or creates a registered world by key.
 */
#include "model/objects/screens/QVBaseModelScreenScene.h"

#include <algorithm>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeFrameEdgeState.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeRect.h"
#include "model/components/gameplay/QVModelComponentDeletionThreshold.h"
#include "model/components/movement/QVModelComponentForcedMovement.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreenScene.h"

namespace {

// A component's value that the world reads in place of its own; a component without that
// attribute leaves the world's own value.
float overriddenValue(const QVModel* component, const char* name, const QVAttributeFloat* own) {
    // For example, with a forced-movement component whose "Force Max" is 12, the world's maximum
    // game speed reads 12 whatever its own attribute holds. With no component, or none by that
    // name, the own value is used, and 0 when that is missing too.
    if (component)
        if (const auto* attribute = component->attributeAs<QVAttributeFloat>(name)) return attribute->value();
    return own ? own->value() : 0.0f;
}

float valueOf(const QVAttributeFloat* attribute) { return attribute ? attribute->value() : 0.0f; }

// Characters are matched by depth; one without a depth attribute matches nothing.
const QVAttributeInt* depthOf(const QVModel& character) { return character.attributeAs<QVAttributeInt>("Z Depth"); }

}  // namespace

// No attribute is a port; every range is the attribute class's own.
const QVAttributeRow QVBaseModelScreenScene::kAttributes[] = {
    {"Gravity", &QVBaseModelScreenScene::gravity_, engine::Vec2(0.0f, -50.0f)},
    {"Time Warp", &QVBaseModelScreenScene::timeWarp_, 1.0},
    {"Game Speed Min", &QVBaseModelScreenScene::gameSpeedMin_, 0.0},
    {"Game Speed Max", &QVBaseModelScreenScene::gameSpeedMax_, 0.0},
    {"Speed Increase", &QVBaseModelScreenScene::speedIncrease_, 0.0},
    {"Friction", &QVBaseModelScreenScene::friction_, 0.0},
    {"Velocity Drag", &QVBaseModelScreenScene::velocityDrag_, 1.0},
    {"Bounce", &QVBaseModelScreenScene::bounce_, 0.0},
    {"Score Multiplier", &QVBaseModelScreenScene::scoreMultiplier_, 1.0},
    {"Game Direction", &QVBaseModelScreenScene::gameDirection_, 0.0},
    {"Camera Smooth", &QVBaseModelScreenScene::cameraSmooth_, 0.2},
    {"Align Camera Borders", &QVBaseModelScreenScene::alignCameraBorders_, false},
    {"Back Deletion Threshold", &QVBaseModelScreenScene::backDeletionThreshold_, 300.0},
    {"Sides Deletion Threshold", &QVBaseModelScreenScene::sidesDeletionThreshold_, 550.0},
    {"Object Frame Rect", &QVBaseModelScreenScene::objectFrameRect_},
    {"Object Frame State 1", &QVBaseModelScreenScene::objectFrameState1_, 0},
    {"Object Frame State 2", &QVBaseModelScreenScene::objectFrameState2_, 0},
    {"Object Frame State 3", &QVBaseModelScreenScene::objectFrameState3_, 0},
    {"Object Frame State 4", &QVBaseModelScreenScene::objectFrameState4_, 0},
};

QVBaseModelScreenScene::QVBaseModelScreenScene(const std::string& name) : QVModelScreen(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // The table row gives this rect no default, so it is set here to the unit rect at the origin.
    objectFrameRect_->setValue(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), true);
}

QVBaseModelScreenScene::QVBaseModelScreenScene(const QVBaseModelScreenScene& source) : QVModelScreen(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelScreenScene::unpackConnections(const QVMessagePackMap& map) {
    QVModelScreen::unpackConnections(map);
    // After connections load, both caches are re-read from the children; firstChildOfClass keeps
    // the first such child, while addChild keeps the last one added.
    forcedMovement_ = firstChildOfClass<QVModelComponentForcedMovement>();
    deletionThreshold_ = firstChildOfClass<QVModelComponentDeletionThreshold>();
}

void QVBaseModelScreenScene::copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) {
    QVModelScreen::copyChildren(source, cloneChildren, registerCopies, silent);
    // Relinking runs only when children were cloned.
    if (cloneChildren) relinkGroupCharacters();
}

void QVBaseModelScreenScene::relinkGroupCharacters() {
    // The first section with "Init Section" set supplies the characters; with none, nothing is
    // relinked.
    auto initial = std::find_if(levelSections_.begin(), levelSections_.end(),
                                [](const auto& section) { return section->getInitSection(); });
    if (initial == levelSections_.end()) return;
    const auto initialCharacters = (*initial)->childrenOfClass<QVModelObjectAssetCharacter>();

    // A copy of the list: the insertions and erasures below reach the sections' consumers.
    const auto sections = levelSections_;
    for (const auto& section : sections) {
        // The initial section's own groups are left as they are.
        if (section == *initial) continue;
        for (const auto& group : section->childrenOfClass<QVModelObjectGroup>()) {
            for (const auto& character : group->childrenOfClass<QVModelObjectAssetCharacter>()) {
                const QVAttributeInt* depth = depthOf(*character);
                // The first initial character with the same depth value wins; a character with no
                // match, or with no depth, is kept.
                auto match = std::find_if(initialCharacters.begin(), initialCharacters.end(), [&](const auto& candidate) {
                    const QVAttributeInt* candidateDepth = depthOf(*candidate);
                    return depth && candidateDepth && candidateDepth->value() == depth->value();
                });
                if (match == initialCharacters.end()) continue;
                group->insertChild(*match, static_cast<int>(group->indexOfChild(character.get())));
                group->eraseChild(character);
            }
        }
    }
}

void QVBaseModelScreenScene::addChild(const std::shared_ptr<QVModel>& child) {
    QVModelScreen::addChild(child);
    // Each child is filed under the first kind it matches; a later forced-movement or
    // deletion-threshold child replaces the cached one.
    if (auto section = modelCast<QVModelLevelSection>(child)) {
        levelSections_.push_back(std::move(section));
    } else if (auto movement = modelCast<QVModelComponentForcedMovement>(child)) {
        forcedMovement_ = std::move(movement);
    } else if (auto threshold = modelCast<QVModelComponentDeletionThreshold>(child)) {
        deletionThreshold_ = std::move(threshold);
    }
}

void QVBaseModelScreenScene::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModelScreen::removeChild(child);
    auto found = std::find(levelSections_.begin(), levelSections_.end(), child);
    // A removed section does not touch the cached components; a cache is reset only when it holds
    // this very child.
    if (found != levelSections_.end()) {
        levelSections_.erase(found);
    } else if (child && child == forcedMovement_) {
        forcedMovement_.reset();
    } else if (child && child == deletionThreshold_) {
        deletionThreshold_.reset();
    }
}

void QVBaseModelScreenScene::removeAllChildren(int argument) {
    QVModelScreen::removeAllChildren(argument);
    // All three are cleared after the base, whatever the argument.
    levelSections_.clear();
    forcedMovement_.reset();
    deletionThreshold_.reset();
}

bool QVBaseModelScreenScene::containsModel(const QVModel* model) const {
    if (QVModelScreen::containsModel(model)) return true;
    // Only direct children of each section count, so an object inside a section's group is not
    // found here.
    return std::any_of(levelSections_.begin(), levelSections_.end(),
                       [&](const auto& section) { return section->hasChild(model, false); });
}

std::vector<std::shared_ptr<QVModelObject>> QVBaseModelScreenScene::objects() const {
    // The screen's own objects come first, then each section's list in section order.
    std::vector<std::shared_ptr<QVModelObject>> all = QVModelScreen::objects();
    for (const auto& section : levelSections_)
        all.insert(all.end(), section->objectList().begin(), section->objectList().end());
    return all;
}

// Missing attributes below read as zero; valueOf gives 0 even for velocity drag and score
// multiplier, whose table defaults are 1.
engine::Vec2 QVBaseModelScreenScene::getGravity() const { return gravity_ ? gravity_->value() : engine::Vec2::ZERO; }

// "Froce Min" is spelled so in the component's data.
float QVBaseModelScreenScene::getGameSpeedMin() const {
    return overriddenValue(forcedMovement_.get(), "Froce Min", gameSpeedMin_);
}

float QVBaseModelScreenScene::getGameSpeedMax() const {
    return overriddenValue(forcedMovement_.get(), "Force Max", gameSpeedMax_);
}

float QVBaseModelScreenScene::getSpeedIncrease() const {
    return overriddenValue(forcedMovement_.get(), "Force Increase", speedIncrease_);
}

float QVBaseModelScreenScene::getBackDeletionThreshold() const {
    // A deletion-threshold component with these attributes overrides the world's own back and
    // sides thresholds.
    return overriddenValue(deletionThreshold_.get(), "Back Deletion Threshold", backDeletionThreshold_);
}

float QVBaseModelScreenScene::getSidesDeletionThreshold() const {
    return overriddenValue(deletionThreshold_.get(), "Sides Deletion Threshold", sidesDeletionThreshold_);
}

float QVBaseModelScreenScene::getFriction() const { return valueOf(friction_); }
float QVBaseModelScreenScene::getVelocityDrag() const { return valueOf(velocityDrag_); }
float QVBaseModelScreenScene::getBounce() const { return valueOf(bounce_); }
float QVBaseModelScreenScene::getScoreMultiplier() const { return valueOf(scoreMultiplier_); }
float QVBaseModelScreenScene::getGameDirection() const { return valueOf(gameDirection_); }
float QVBaseModelScreenScene::getCameraSmooth() const { return valueOf(cameraSmooth_); }

bool QVBaseModelScreenScene::getAlignCameraBorders() const { return alignCameraBorders_ && alignCameraBorders_->value(); }

engine::Rect QVBaseModelScreenScene::getObjectFrameRect() const {
    return objectFrameRect_ ? objectFrameRect_->value() : engine::Rect::ZERO;
}

int QVBaseModelScreenScene::getObjectFrameState(unsigned index) const {
    // Index 0 reads "Object Frame State 1" up to index 3 for state 4; index 4 or more, or a
    // missing attribute, reads 0.
    const QVAttributeFrameEdgeState* states[] = {objectFrameState1_, objectFrameState2_, objectFrameState3_,
                                                 objectFrameState4_};
    if (index >= 4 || !states[index]) return 0;
    return states[index]->value();
}

std::shared_ptr<QVModelScreenScene> QVBaseModelScreenScene::screenSceneForKey(const std::string& key) {
    QVModelController* controller = QVModelController::shared();
    // Only worlds of exactly class QVModelScreenScene are searched; a plain screen with the key is
    // not returned, and when no world has it a new one is created, keyed and registered.
    for (const auto& world : controller->getModels<QVModelScreenScene>())
        if (world->getKey() == key) return world;
    auto world = std::static_pointer_cast<QVModelScreenScene>(QVModelScreenScene::create());
    if (world->keyAttribute()) world->keyAttribute()->setValue(key, true);
    controller->addModel(world, -1);
    return world;
}
