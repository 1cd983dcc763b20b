/*
 * Carries out the unlocker's two actions. Characters are matched by name and their indices handed
 * to the caller. For buttons, either the named item is unlocked, or a section id is resolved
 * through the shared Destinations and every lock button with a scene destination of that id is
 * unlocked.
 */
#include "model/objects/controls/QVBaseModelObjectUnlocker.h"

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVLockStateTable.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "model/resources/assets/QVModelAssetCharacter.h"

const QVAttributeRow QVBaseModelObjectUnlocker::kAttributes[] = {
    {"Unlock Type", &QVBaseModelObjectUnlocker::unlockType_},
    {"Object", &QVBaseModelObjectUnlocker::object_},
};

QVBaseModelObjectUnlocker::Destinations& QVBaseModelObjectUnlocker::destinations() {
    // A function-local static, so it exists before any installation. Its functions start empty,
    // and the code below treats that as id 0.
    static Destinations installed;
    return installed;
}

void QVBaseModelObjectUnlocker::setDestinations(Destinations destinations) { QVBaseModelObjectUnlocker::destinations() = std::move(destinations); }

QVBaseModelObjectUnlocker::QVBaseModelObjectUnlocker(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelObjectUnlocker::QVBaseModelObjectUnlocker(const QVBaseModelObjectUnlocker& source) : QVModelObject(source) { QVAttributeRow::bindAll(*this, kAttributes); }

void QVBaseModelObjectUnlocker::unlockCharacters(const std::function<void(std::uint32_t index)>& unlock) const {
    // Missing attributes, another unlock type or an empty Object end the call without unlocking
    // anything.
    if (!unlockType_ || !object_) return;
    if (unlockType_->value() != "kCharacterUnlock" || object_->value().empty()) return;
    const auto characters = QVModelController::shared()->getModels<QVModelAssetCharacter>();
    // The index is the position in the controller's character list, so every character sharing the
    // name is reported.
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (characters[index]->name() == object_->value()) unlock(static_cast<std::uint32_t>(index));
    }
}

void QVBaseModelObjectUnlocker::unlockButtons() {
    if (!unlockType_ || !object_) return;
    const std::string& object = object_->value();
    if (unlockType_->value() != "kButtonUnlock" || object.empty()) return;
    // Any other text is taken as an item name, and its lock state is set directly.
    if (object != "kUnlockNext" && object != "kUnlockCurrent") {
        lockStateOf(object) = QVLockStateTable::kUnlocked;
        return;
    }
    const Destinations& navigation = destinations();
    // Example: with a stored destination of 12, kUnlockCurrent targets section 12, while
    // kUnlockNext targets nextSectionId(12), or 0 when no function is installed.
    std::int32_t sectionId = navigation.destinationId ? navigation.destinationId() : 0;
    if (object == "kUnlockNext") sectionId = navigation.nextSectionId ? navigation.nextSectionId(sectionId) : 0;
    // Buttons keep their scene as text, so the id is compared in decimal form, for example "12".
    const std::string sceneText = std::to_string(sectionId);
    for (const auto& button : QVModelController::shared()->getModels<QVModelObjectLockButton>()) {
        if (button->destination() && button->destination()->value() == "kSceneDestination" &&
            button->scene() && button->scene()->value() == sceneText)
            lockStateOf(button->name()) = QVLockStateTable::kUnlocked;
    }
}
