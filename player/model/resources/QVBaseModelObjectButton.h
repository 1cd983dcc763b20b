#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/objects/QVModelObjectImage.h"

class QVAttribute;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeKey;
class QVAttributeSound;
class QVAttributeSprite;
class QVAttributeStringList;
class QVModelSound;
class QVModelSpriteContainer;

// An on-screen button: its pressed image, what pressing it does, its sounds,
// its key, and an interval rule by which it shows up only on some of the
// occasions its screen is built. Its output port carries the button's name.
class QVBaseModelObjectButton : public QVModelObjectImage {
public:
    explicit QVBaseModelObjectButton(const std::string& name);
    // The interval counter and the blocked flag start anew.
    QVBaseModelObjectButton(const QVBaseModelObjectButton& source);

    // Reads the record, then gives the port the button's name.
    void unpack(const QVMessagePackMap& map) override;

    std::shared_ptr<QVModelSpriteContainer> getImageSelected() const;
    const std::string& getAction() const;
    float getInterval() const;
    std::shared_ptr<QVModelSound> getClickSound() const;
    std::shared_ptr<QVModelSound> getReleaseSound() const;
    bool getBlockTouch() const;
    std::int32_t getKeyboardKey() const;
    QVBaseAttribute* getPort() const { return port_; }

    // Whether a button object may be built now (the interval rule).
    bool isAvailable() const;
    // Each request for a button object counts down and lifts the block.
    void decreaseIntervalCounter();
    // A pressed button with an interval withholds itself until the next request.
    void block() { blocked_ = true; }
    // The counter starts again from the interval (truncated); called when loading ends.
    void resetIntervalCounter();
    // Whether "Touch Emulation" plus its curve for the state at the time reaches 0.5.
    bool isTouchEmulatedAt(float time, int state) const;

    std::int32_t intervalCounter() const { return intervalCounter_; }
    bool isBlocked() const { return blocked_; }

protected:
    // Kinds that rename "Image Selected" bind it again under its new name.
    void bindImageSelected(const std::string& name);

private:
    QVAttributeSprite* imageSelected_ = nullptr;
    QVAttributeStringList* action_ = nullptr;
    QVAttributeFloat* interval_ = nullptr;
    QVAttributeBool* hideForInterval_ = nullptr;
    QVAttributeStringList* backTo_ = nullptr;
    QVAttributeStringList* backToWorld_ = nullptr;
    QVAttributeSound* clickSound_ = nullptr;
    QVAttributeSound* releaseSound_ = nullptr;
    QVAttributeBool* blockTouch_ = nullptr;
    QVAttributeKey* keyboardKey_ = nullptr;
    QVAttributeFloat* touchEmulation_ = nullptr;
    QVBaseAttribute* port_ = nullptr;
    std::int32_t intervalCounter_ = 0;
    bool blocked_ = false;
};
