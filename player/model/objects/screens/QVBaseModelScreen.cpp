/*
 * Implements the UI screen model: attributes come from the table, navigation ports are packed and
 * unpacked with the compound's data under a registered key, and a list of object children is kept
 * in step with each child change. Getters fall back to fixed defaults when an attribute is
 * missing, and shouldShowBanner counts banner requests against the frequency. Two static lookups
 * search the controller's registered screens by child or by key, creating a screen for a new key.
 */
#include "model/objects/screens/QVBaseModelScreen.h"

#include <algorithm>
#include <limits>

#include "base/QVNumericConversion.h"
#include "base/debugLog.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/references/QVAttributeSound.h"

namespace {
// Getters that return a reference hand this out when their attribute is missing, so it must
// outlive every call.
const std::string kNoText;
}

// Animation lengths are frames at 30 per second.
const QVAttributeRow QVBaseModelScreen::kAttributes[] = {
    {"Load", &QVBaseModelScreen::load_, QVPort::Input},
    {"Key", &QVBaseModelScreen::key_},
    {"Banner Ad", &QVBaseModelScreen::bannerAd_},
    {"Enable Banner Ad", &QVBaseModelScreen::enableBannerAd_, false},
    {"Interstitial Ad", &QVBaseModelScreen::interstitialAd_},
    {"Enable Interstitial Ad", &QVBaseModelScreen::enableInterstitialAd_, false},
    {"Banner Ad Freq.", &QVBaseModelScreen::bannerAdFrequency_, 1.0},
    {"Interstitial Ad Freq.", &QVBaseModelScreen::interstitialAdFrequency_, 1.0},
    {"Music", &QVBaseModelScreen::music_},
    {"Loop Music", &QVBaseModelScreen::loopMusic_, true},
    {"Stop BGM on Death", &QVBaseModelScreen::stopMusicOnDeath_, false},
    {"Background Scene", &QVBaseModelScreen::backgroundScene_},
    {"Idle Animation Loop", &QVBaseModelScreen::idleAnimationLoop_, false},
    {"Open Animation Frames", &QVBaseModelScreen::openAnimationFrames_, 40},
    {"Idle Animation Frames", &QVBaseModelScreen::idleAnimationFrames_, 40},
    {"Close Animation Frames", &QVBaseModelScreen::closeAnimationFrames_, 0},
    {"Muted", &QVBaseModelScreen::muted_, false},
};

QVBaseModelScreen::QVBaseModelScreen(const std::string& name) : QVModelCompound(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelScreen::QVBaseModelScreen(const QVBaseModelScreen& source)
    : QVModelCompound(source), bannerCounter(source.bannerCounter), interstitialCounter(source.interstitialCounter) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelScreen::registerKeys() const {
    QVModelCompound::registerKeys();
    registerKeyName(QVNavigationPorts::kKey);
}

void QVBaseModelScreen::pack(QVMessagePackMap& map) const {
    QVModelCompound::pack(map);
    navigationPorts_.pack(*this, map);
}

// Port names are taken exactly as stored.
void QVBaseModelScreen::unpack(const QVMessagePackMap& map) {
    QVModelCompound::unpack(map);
    for (const auto& [modelId, portName] : QVNavigationPorts::read(map)) bindNavigationPort(modelId, portName);
}

void QVBaseModelScreen::addChild(const std::shared_ptr<QVModel>& child) {
    // The list is updated before the base adds the child, the reverse of the level section's
    // order; a null child is never listed.
    if (child && child->isKindOf(QVModelObject::staticTypeId()))
        objectList_.push_back(std::static_pointer_cast<QVModelObject>(child));
    QVModelCompound::addChild(child);
}

void QVBaseModelScreen::removeChild(const std::shared_ptr<QVModel>& child) {
    // Matches by pointer and erases the first listed entry before the base removes the child.
    auto found = std::find(objectList_.begin(), objectList_.end(), child);
    if (found != objectList_.end()) objectList_.erase(found);
    QVModelCompound::removeChild(child);
}

void QVBaseModelScreen::removeAllChildren(int argument) {
    objectList_.clear();
    QVModelCompound::removeAllChildren(argument);
}

bool QVBaseModelScreen::containsModel(const QVModel* model) const { return hasChild(model, false); }

// Returns a copy of the list, so it stays as it was if children change afterwards.
std::vector<std::shared_ptr<QVModelObject>> QVBaseModelScreen::objects() const { return objectList_; }

const std::string& QVBaseModelScreen::getKey() const { return key_ ? key_->value() : kNoText; }

const std::string& QVBaseModelScreen::getBannerAd() const { return bannerAd_ ? bannerAd_->value() : kNoText; }

bool QVBaseModelScreen::getEnableBannerAd() const { return enableBannerAd_ && enableBannerAd_->value(); }

bool QVBaseModelScreen::getEnableInterstitialAd() const {
    return enableInterstitialAd_ && enableInterstitialAd_->value();
}

int QVBaseModelScreen::getBannerAdFrequency() const {
    // For example a frequency of 3.0 reads as 3, so shouldShowBanner refuses the first two counted
    // requests and allows the third.
    return bannerAdFrequency_ ? saturatingCast<int>(bannerAdFrequency_->value()) : 0;
}

int QVBaseModelScreen::getInterstitialAdFrequency() const {
    return interstitialAdFrequency_ ? saturatingCast<int>(interstitialAdFrequency_->value()) : 0;
}

int QVBaseModelScreen::getOpenAnimationFrames() const {
    // With no attribute the frame counts read 0; the table's 40 frames last about 1.33 seconds at
    // 30 per second.
    return openAnimationFrames_ ? openAnimationFrames_->value() : 0;
}

int QVBaseModelScreen::getIdleAnimationFrames() const {
    return idleAnimationFrames_ ? idleAnimationFrames_->value() : 0;
}

int QVBaseModelScreen::getCloseAnimationFrames() const {
    return closeAnimationFrames_ ? closeAnimationFrames_->value() : 0;
}

bool QVBaseModelScreen::shouldShowBanner(bool adsRemoved) {
    if (adsRemoved) return false;
    // Saturates rather than wrapping round after two thousand million requests.
    if (bannerCounter < std::numeric_limits<std::int32_t>::max()) ++bannerCounter;
    // The count rises first and is then compared: with frequency 1 the very first request passes,
    // as counter 1 is not below it.
    if (getBannerAdFrequency() > bannerCounter) return false;
    // The enable flag is checked after counting, so requests still count while the banner ad is
    // disabled.
    if (!getEnableBannerAd()) return false;
    debugLog("[QVBaseModelScreen] banner will show for: %s", getKey().c_str());
    return true;
}

void QVBaseModelScreen::setMusic(const std::shared_ptr<QVModelSound>& sound) {
    if (music_) music_->setModel(sound);
}

std::shared_ptr<QVModelScreen> QVBaseModelScreen::findScreenContaining(const QVModel* model) {
    // Returns the first match in the controller's order; with no match the result is null.
    for (const auto& screen : QVModelController::shared()->getModels<QVModelScreen>())
        if (screen->hasChild(model, false)) return screen;
    return nullptr;
}

std::shared_ptr<QVModelScreen> QVBaseModelScreen::screenForKey(const std::string& key) {
    QVModelController* controller = QVModelController::shared();
    for (const auto& screen : controller->getModels<QVModelScreen>())
        if (screen->getKey() == key) return screen;
    // No screen has the key yet: a new one is created, given the key and registered, so later
    // calls with the key find it.
    auto screen = std::static_pointer_cast<QVModelScreen>(QVModelScreen::create());
    if (screen->keyAttribute()) screen->keyAttribute()->setValue(key, true);
    controller->addModel(screen, -1);
    return screen;
}
