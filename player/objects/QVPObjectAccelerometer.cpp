/*
 * Runs the shared accelerometer control, which is made the first time it is asked for. The
 * constructor registers an acceleration listener at fixed priority 1 that passes each sample to
 * onAcceleration; the destructor removes that listener and clears the shared pointer. The current
 * accelerometer model routes each sample. A control type other than move makes the characters
 * lean. The move type either pushes the input controller's characters by the scaled tilt or sets
 * each character's control target inside the design area.
 */
#include "objects/QVPObjectAccelerometer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "model/QVModelGeneralSettings.h"
#include "model/objects/controls/QVModelObjectAccelerometer.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "screens/QVEventListenerRemoval.h"
#include "screens/QVPInputController.h"

namespace {

// Set by the first getInstance and cleared by the destructor, so a getInstance after the last
// release builds a new control.
QVPObjectAccelerometer* sharedAccelerometer = nullptr;

template <class F>
void forEachCharacter(F f) {
    // Only controlled assets whose dynamic type is QVPObjectAssetCharacter are visited; other
    // assets are skipped.
    for (QVPObjectAsset* asset : QVPInputController::getInstance()->getCharacters())
        if (auto* character = dynamic_cast<QVPObjectAssetCharacter*>(asset)) f(*character);
}

}  // namespace

QVPObjectAccelerometer* QVPObjectAccelerometer::getInstance() {
    if (!sharedAccelerometer) sharedAccelerometer = new QVPObjectAccelerometer();
    return sharedAccelerometer;
}

void QVPObjectAccelerometer::destroyShared() {
    if (sharedAccelerometer) sharedAccelerometer->release();
}

QVPObjectAccelerometer::QVPObjectAccelerometer() {
    init();
    accelerationListener_ = engine::EventListenerAcceleration::create(
        [this](engine::Acceleration* sample, engine::Event*) {
            if (sample) onAcceleration(*sample);
        });
    // The control keeps its own reference to the listener, which removeAndRelease drops in the
    // destructor.
    accelerationListener_->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(accelerationListener_, 1);
}

QVPObjectAccelerometer::~QVPObjectAccelerometer() {
    removeAndRelease(accelerationListener_);
    if (sharedAccelerometer == this) sharedAccelerometer = nullptr;
}

// Zero when no model is set.
float QVPObjectAccelerometer::getSensitivity() const { return model() ? QVPObjectManipulator::getSensitivity() : 0.0f; }

void QVPObjectAccelerometer::onAcceleration(const engine::Acceleration& sample) {
    auto accelerometer = std::dynamic_pointer_cast<QVModelObjectAccelerometer>(model());
    // Samples are ignored unless the model is an accelerometer model.
    if (!accelerometer) return;
    float x = static_cast<float>(sample.x);
    float y = static_cast<float>(sample.y);
    // Any control type other than the move type leans, and it uses the x tilt only.
    if (accelerometer->getControlType() != "kControlTypeMove") {
        lean(x);
        return;
    }
    // An axis setting zeroes the other component; any other setting keeps both.
    if (accelerometer->getActiveAxes() == "kActiveAxeX") y = 0.0f;
    else if (accelerometer->getActiveAxes() == "kActiveAxeY") x = 0.0f;
    move(x, y, getSensitivity());
}

void QVPObjectAccelerometer::move(float x, float y, float sensitivity) {
    if (!isAbsolute()) {
        QVPInputController::getInstance()->moveCharacters(engine::Vec2(x * sensitivity, y * sensitivity));
        return;
    }
    // The centre of the design area, moved by the tilt.
    const engine::Size design = QVModelGeneralSettings::shared()->designSize();
    // The scaled tilt moves the target from the centre of the design area. For example, an 800x600
    // design, x 0.5, y 0 and sensitivity 1 give (600, 300).
    const engine::Vec2 target(design.width * 0.5f * x * sensitivity + design.width * 0.5f,
                              design.height * 0.5f * y * sensitivity + design.height * 0.5f);
    forEachCharacter([&](QVPObjectAssetCharacter& character) { character.setControlTarget(target); });
}

// Only a landscape game leans.
void QVPObjectAccelerometer::lean(float x) {
    if (QVModelGeneralSettings::shared()->orientation() != QVModelGeneralSettings::Landscape) return;
    // Twice the tilt size, capped at 1: an x of 0.3 gives 0.6, and any tilt of 0.5 or more leans
    // fully.
    const float factor = std::clamp(2.0f * std::fabs(x), 0.0f, 1.0f);
    forEachCharacter([&](QVPObjectAssetCharacter& character) {
        character.setLeanFactor(factor);
        // A tilt of exactly zero counts as leaning left.
        if (x > 0.0f) {
            character.startLeanRight();
            character.stopLeanLeft();
        } else {
            character.startLeanLeft();
            character.stopLeanRight();
        }
    });
}
