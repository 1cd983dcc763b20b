/*
 * Attribute wiring for the character-unlock button. Two rows, a character choice and a
 * show-when-selected flag, are added to the button's attributes and read back through getters.
 */
#include "model/objects/buttons/QVBaseModelObjectButtonCharacterUnlock.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVBaseModelObjectButtonCharacterUnlock::kAttributes[] = {
    {"Character", &QVBaseModelObjectButtonCharacterUnlock::character_},
    {"Show When Selected", &QVBaseModelObjectButtonCharacterUnlock::showWhenSelected_},
};

QVBaseModelObjectButtonCharacterUnlock::QVBaseModelObjectButtonCharacterUnlock(const std::string& name) : QVModelObjectButton(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// bindAll points the members at the attributes that came with the copied base rather than making
// new ones.
QVBaseModelObjectButtonCharacterUnlock::QVBaseModelObjectButtonCharacterUnlock(const QVBaseModelObjectButtonCharacterUnlock& source) : QVModelObjectButton(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Both getters dereference members that createAll or bindAll set in a constructor.
const std::string& QVBaseModelObjectButtonCharacterUnlock::getCharacter() const { return character_->value(); }
bool QVBaseModelObjectButtonCharacterUnlock::getShowWhenSelected() const { return showWhenSelected_->value(); }
