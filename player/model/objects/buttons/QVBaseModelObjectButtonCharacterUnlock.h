/*
 * Declares the generated character-unlock button base: two attribute pointers, filled from one
 * static row table, and a value getter for each.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/resources/QVModelObjectButton.h"

class QVAttributeBool;
class QVAttributeStringList;

// Generated half: a button that unlocks one character.
class QVBaseModelObjectButtonCharacterUnlock : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectButtonCharacterUnlock(const std::string& name);
    QVBaseModelObjectButtonCharacterUnlock(const QVBaseModelObjectButtonCharacterUnlock& source);

    const std::string& getCharacter() const;
    bool getShowWhenSelected() const;

private:
    static const QVAttributeRow kAttributes[];

    // These are null until createAll or bindAll sets them in a constructor.
    QVAttributeStringList* character_ = nullptr;
    QVAttributeBool* showWhenSelected_ = nullptr;
};
