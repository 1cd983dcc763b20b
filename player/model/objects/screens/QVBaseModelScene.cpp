/*
 * Implements the 3D scene model: attributes come from the table, the UI output takes a single
 * connection, and navigation ports are saved and loaded with the compound's own data. Loading
 * rebinds each stored port under a prefixed name and zeroes the speed. Level sections are found
 * through the controller's registry.
 */
#include "model/objects/screens/QVBaseModelScene.h"

#include "model/QVKeyDictionary.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/objects/screens/QVModelLevelSection.h"

// Colour components are on the 0 to 255 scale.
const QVAttributeRow QVBaseModelScene::kAttributes[] = {
    {"UI", &QVBaseModelScene::ui_, QVPort::Output},
    {"Load", &QVBaseModelScene::load_, QVPort::Input},
    {"2D Mode", &QVBaseModelScene::mode2D_, false},
    {"Essential Mode", &QVBaseModelScene::essentialMode_, false},
    {"Gravity", &QVBaseModelScene::gravity_, engine::Vec3(0.0f, -9.8f, 0.0f)},
    {"Speed", &QVBaseModelScene::speed_, 0.0},
    {"Time Warp", &QVBaseModelScene::timeWarp_, 1.0, {0.1, 10.0}},
    {"Sub Steps", &QVBaseModelScene::subSteps_, 1, {0.0, 20.0}},
    {"Adding Threshold", &QVBaseModelScene::addingThreshold_, 3000},
    {"Deletion Threshold", &QVBaseModelScene::deletionThreshold_, 1000},
    {"Background Color", &QVBaseModelScene::backgroundColor_, engine::Color4F(37.0f, 37.0f, 37.0f, 255.0f)},
    {"Fog", &QVBaseModelScene::fog_, false},
    {"Fog Start Distance", &QVBaseModelScene::fogStartDistance_, 3500.0, QVRowRange::atLeast(0.0)},
    {"Fog End Distance", &QVBaseModelScene::fogEndDistance_, 4000.0},
    {"Muted", &QVBaseModelScene::muted_, false},
    {"Path Rotation", &QVBaseModelScene::pathRotation_, engine::Vec3(0.0f, 0.0f, 0.0f)},
    {"Scenes Randomized", &QVBaseModelScene::scenesRandomized_, true},
};

QVBaseModelScene::QVBaseModelScene(const std::string& name) : QVModelCompound(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    ui_->setMultipleConnections(false);
}

QVBaseModelScene::QVBaseModelScene(const QVBaseModelScene& source) : QVModelCompound(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelScene::registerKeys() const {
    QVModelCompound::registerKeys();
    // Adds the navigation ports' key to the compound's registered keys.
    registerKeyName(QVNavigationPorts::kKey);
}

void QVBaseModelScene::pack(QVMessagePackMap& map) const {
    QVModelCompound::pack(map);
    // The ports go into the same map after the compound's data.
    navigationPorts_.pack(*this, map);
}

// The speed a scene starts with is always 0, whatever was saved.
void QVBaseModelScene::unpack(const QVMessagePackMap& map) {
    QVModelCompound::unpack(map);
    // Runs after the base unpack, so it overwrites whatever speed was loaded.
    if (speed_) speed_->setValue(0.0f);
    // Each stored pair goes through bindNavigationPort, which renames it with navigationPortName
    // first.
    for (const auto& [modelId, storedName] : QVNavigationPorts::read(map)) bindNavigationPort(modelId, storedName);
}

std::string QVBaseModelScene::navigationPortName(const std::string& storedName) {
    // For example "qv-nav_jump" has "qv-nav" before its first "_" and is kept. "jump" has no "_",
    // so substr takes the whole name, which differs, and it becomes "qv-nav_jump". "qv-nav" alone
    // is kept as it is.
    if (storedName.substr(0, storedName.find('_')) == kNavigationPrefix) return storedName;
    return std::string(kNavigationPrefix) + "_" + storedName;
}

bool QVBaseModelScene::get2DMode() const { return mode2D_ && mode2D_->value(); }
bool QVBaseModelScene::getEssentialMode() const { return essentialMode_ && essentialMode_->value(); }
bool QVBaseModelScene::getFog() const { return fog_ && fog_->value(); }
// Each getter below reads 0, false or the zero vector when its attribute is missing.
float QVBaseModelScene::getFogStartDistance() const { return fogStartDistance_ ? fogStartDistance_->value() : 0.0f; }
float QVBaseModelScene::getFogEndDistance() const { return fogEndDistance_ ? fogEndDistance_->value() : 0.0f; }
bool QVBaseModelScene::getMuted() const { return muted_ && muted_->value(); }
int QVBaseModelScene::getAddingThreshold() const { return addingThreshold_ ? addingThreshold_->value() : 0; }
int QVBaseModelScene::getDeletionThreshold() const { return deletionThreshold_ ? deletionThreshold_->value() : 0; }

engine::Vec3 QVBaseModelScene::getPathRotation() const {
    return pathRotation_ ? pathRotation_->value() : engine::Vec3(0.0f, 0.0f, 0.0f);
}

std::vector<std::shared_ptr<QVModelLevelSection>> QVBaseModelScene::levelSections() const {
    std::vector<std::shared_ptr<QVModelLevelSection>> sections;
    // Every registered section is checked, so the cost grows with all sections in the controller,
    // not just this scene's.
    for (const auto& section : QVModelController::shared()->getModels<QVModelLevelSection>())
        if (hasChild(section.get(), false)) sections.push_back(section);
    return sections;
}
