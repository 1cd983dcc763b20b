#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Size.h"

#include "model/QVAttributeRow.h"
#include "model/objects/QVModelObject.h"

class QVAttributeStringList;

// Generated half: an invisible object of a UI screen that unlocks a named item, the lock
// buttons leading to the current or the next level section, or a character, each time
// its screen is built.
class QVBaseModelObjectUnlocker : public QVModelObject {
public:
    // The navigation's stored destination (a level-section id, 0 for none) and the id of
    // the section after a given one in the same scene (0 for none). The 2D navigation
    // controller installs itself here; until then both answer 0.
    struct Destinations {
        std::function<std::int32_t()> destinationId;
        std::function<std::int32_t(std::int32_t)> nextSectionId;
    };
    static void setDestinations(Destinations destinations);

    explicit QVBaseModelObjectUnlocker(const std::string& name);
    QVBaseModelObjectUnlocker(const QVBaseModelObjectUnlocker& source);

    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

    // With "kCharacterUnlock": calls unlock with the index of every character asset named
    // like "Object"; the caller's unlock puts it in the player's settings and saves them.
    void unlockCharacters(const std::function<void(std::uint32_t index)>& unlock) const;
    // With "kButtonUnlock": "Object" names an item to unlock, or ("kUnlockCurrent",
    // "kUnlockNext") the level section whose lock buttons are unlocked.
    void unlockButtons();

    QVAttributeStringList* unlockType() const { return unlockType_; }
    QVAttributeStringList* object() const { return object_; }

private:
    static const QVAttributeRow kAttributes[];
    static Destinations& destinations();

    QVAttributeStringList* unlockType_ = nullptr;
    QVAttributeStringList* object_ = nullptr;
};
