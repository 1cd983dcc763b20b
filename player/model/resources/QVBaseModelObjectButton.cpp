/*
 * Builds the button's attributes, placing the pressed image after "Image" and creating an output
 * port named after the button. A copy binds them again by name. unpack keeps the port's name in
 * step with the button's. The interval rule runs on intervalCounter_ and blocked_:
 * resetIntervalCounter starts the counter from "Interval", each decreaseIntervalCounter counts it
 * down and lifts a block, and isAvailable compares it with zero as "Hide For Interval" says.
 */
#include "model/resources/QVBaseModelObjectButton.h"

#include <limits>

#include "base/QVNumericConversion.h"
#include "base/debugLog.h"
#include "model/QVAttribute.h"
#include "model/QVAttributeNames.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeSound.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {

// What getAction returns when the button has no action attribute.
const std::string kNoText;

// The power-up and purchase buttons call "Action" so.
constexpr const char* kRenamedAction = "Powerup Selection";

// Storing the current value again after the range changes brings it into the new range.
void narrowRange(QVAttributeFloat* attribute, float minimum, float maximum) {
    attribute->setRange(minimum, maximum);
    attribute->setValue(attribute->value(), true);
}

}  // namespace

QVBaseModelObjectButton::QVBaseModelObjectButton(const std::string& name) : QVModelObjectImage(name) {
    // The pressed image sits right after "Image", before "Autohide".
    imageSelected_ = new QVAttributeSprite("Image Selected"_name, nullptr);
    addAttribute(imageSelected_, indexOfAttribute(attribute("Autohide")));
    action_ = new QVAttributeStringList("Action"_name, this);
    interval_ = new QVAttributeFloat("Interval"_name, this);
    hideForInterval_ = new QVAttributeBool("Hide For Interval"_name, this);
    backTo_ = new QVAttributeStringList("Back To"_name, this);
    backToWorld_ = new QVAttributeStringList("Back To World"_name, this);
    clickSound_ = new QVAttributeSound("Click Sound"_name, this);
    releaseSound_ = new QVAttributeSound("Release Sound"_name, this);
    blockTouch_ = new QVAttributeBool("Block Touch"_name, this);
    keyboardKey_ = new QVAttributeKey("Keyboard Key"_name, this);
    touchEmulation_ = new QVAttributeFloat("Touch Emulation"_name, this);
    // The port takes the button's own name and accepts one connection only.
    auto* port = new QVAttribute(name, this);
    port->setPortType(QVBaseAttribute::kOutputPort);
    port->setMultipleConnections(false);
    port_ = port;

    // The interval runs from 0 upward and touch emulation from -1 to 1; touch blocking starts on.
    narrowRange(interval_, 0.0f, std::numeric_limits<float>::max());
    narrowRange(touchEmulation_, -1.0f, 1.0f);
    blockTouch_->setValue(true, true);
}

QVBaseModelObjectButton::QVBaseModelObjectButton(const QVBaseModelObjectButton& source)
    : QVModelObjectImage(source),
      imageSelected_(attributeAs<QVAttributeSprite>("Image Selected")),
      action_(attributeAs<QVAttributeStringList>("Action")),
      interval_(attributeAs<QVAttributeFloat>("Interval")),
      hideForInterval_(attributeAs<QVAttributeBool>("Hide For Interval")),
      backTo_(attributeAs<QVAttributeStringList>("Back To")),
      backToWorld_(attributeAs<QVAttributeStringList>("Back To World")),
      clickSound_(attributeAs<QVAttributeSound>("Click Sound")),
      releaseSound_(attributeAs<QVAttributeSound>("Release Sound")),
      blockTouch_(attributeAs<QVAttributeBool>("Block Touch")),
      keyboardKey_(attributeAs<QVAttributeKey>("Keyboard Key")),
      touchEmulation_(attributeAs<QVAttributeFloat>("Touch Emulation")),
      port_(attribute(source.name())) {
    // Button kinds that renamed "Action" are bound under the other name; when neither exists,
    // action_ stays null and getAction returns kNoText.
    if (!action_) action_ = attributeAs<QVAttributeStringList>(kRenamedAction);
}

// A record that names the button like one of its other attributes leaves the
// port under its former name, so one odd name does not fail the whole load.
void QVBaseModelObjectButton::unpack(const QVMessagePackMap& map) {
    QVModelObjectImage::unpack(map);
    // Nothing to do without a port or when its name already matches.
    if (!port_ || port_->name() == name()) return;
    // Renaming here would leave two attributes under one name.
    if (hasAttribute(name())) {
        debugLog("[QVBaseModelObjectButton] button \"%s\" is named like one of its attributes - port keeps \"%s\"",
                 name().c_str(), port_->name().c_str());
        return;
    }
    port_->setName(name());
}

void QVBaseModelObjectButton::bindImageSelected(const std::string& name) {
    imageSelected_ = attributeAs<QVAttributeSprite>(name);
}

std::shared_ptr<QVModelSpriteContainer> QVBaseModelObjectButton::getImageSelected() const {
    return imageSelected_->sprite();
}

const std::string& QVBaseModelObjectButton::getAction() const { return action_ ? action_->value() : kNoText; }

float QVBaseModelObjectButton::getInterval() const { return interval_->value(); }

std::shared_ptr<QVModelSound> QVBaseModelObjectButton::getClickSound() const { return clickSound_->model(); }

std::shared_ptr<QVModelSound> QVBaseModelObjectButton::getReleaseSound() const { return releaseSound_->model(); }

bool QVBaseModelObjectButton::getBlockTouch() const { return blockTouch_->value(); }

std::int32_t QVBaseModelObjectButton::getKeyboardKey() const { return keyboardKey_->value(); }

bool QVBaseModelObjectButton::isAvailable() const {
    if (blocked_) return false;
    // An interval below 1 counts as none.
    if (saturatingCast<std::int32_t>(interval_->value()) <= 0) return true;
    const bool counting = intervalCounter_ < 0;
    // The counter runs down from the interval. Without "Hide For Interval" the button is available
    // while the counter is 0 or more; with it, only once it drops below 0. With interval 2 and
    // hiding off, the counter reads 2, 1 and 0 and the button is available, then at -1 it is not.
    return hideForInterval_->value() ? counting : !counting;
}

void QVBaseModelObjectButton::decreaseIntervalCounter() {
    // Stops at the smallest int32 rather than wrapping round.
    if (intervalCounter_ > std::numeric_limits<std::int32_t>::min()) --intervalCounter_;
    blocked_ = false;
}

void QVBaseModelObjectButton::resetIntervalCounter() {
    // An interval of 2.9 starts the counter at 2.
    intervalCounter_ = saturatingCast<std::int32_t>(interval_->value());
    blocked_ = false;
}

bool QVBaseModelObjectButton::isTouchEmulatedAt(float time, int state) const {
    // A value of 0.2 with a curve of 0.3 reaches 0.5 and counts as a touch.
    return touchEmulation_->value() + touchEmulation_->animatedValue(time, state) >= 0.5f;
}
