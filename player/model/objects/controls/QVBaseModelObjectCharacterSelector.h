/*
 * Generated half of the character selector. One static table drives both the creation of its eight
 * attribute members and their binding in copies. Two of the attributes are exposed as values
 * through getters, and the other six as raw attribute pointers.
 */
#pragma once

#include <cstdint>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/objects/QVModelObject.h"

class QVAttributeAnimation;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeSound;
class QVAttributeStringList;

// Generated half: the strip from which the player picks and unlocks characters.
class QVBaseModelObjectCharacterSelector : public QVModelObject {
public:
    explicit QVBaseModelObjectCharacterSelector(const std::string& name);
    QVBaseModelObjectCharacterSelector(const QVBaseModelObjectCharacterSelector& source);

    bool getLabelVisibility() const;
    // The id of the label's font model, which "Label Name" holds as decimal text.
    std::uint32_t getLabelNameFontId() const;

    QVAttributeFloat* labelVerticalSpacing() const { return labelVerticalSpacing_; }
    QVAttributeAnimation* unlockButton() const { return unlockButton_; }
    QVAttributeSound* unlockYes() const { return unlockYes_; }
    QVAttributeSound* unlockNo() const { return unlockNo_; }
    QVAttributeAnimation* unlockSuggestion() const { return unlockSuggestion_; }
    QVAttributeFloat* spread() const { return spread_; }

private:
    // Rows for the eight members below, defined in the .cpp file and walked by both constructors.
    static const QVAttributeRow kAttributes[];

    // Each member starts null and holds one of the model's attributes once a constructor has
    // created or bound it. The getters dereference these members without a null check.
    QVAttributeBool* labelVisibility_ = nullptr;
    QVAttributeFloat* labelVerticalSpacing_ = nullptr;
    QVAttributeStringList* labelName_ = nullptr;
    QVAttributeAnimation* unlockButton_ = nullptr;
    QVAttributeSound* unlockYes_ = nullptr;
    QVAttributeSound* unlockNo_ = nullptr;
    QVAttributeAnimation* unlockSuggestion_ = nullptr;
    QVAttributeFloat* spread_ = nullptr;
};
