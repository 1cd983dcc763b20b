/*
 * Builds the character selector's eight attributes from one table. A new model creates them with
 * the listed defaults, and a copy points its members at the attributes it already carries. The two
 * getters read through those members, and the label's font text is turned into a numeric id.
 */
#include "model/objects/controls/QVBaseModelObjectCharacterSelector.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"

// Each row pairs a stored attribute name with the member that will point at it and, where given, a
// default. Visibility starts true, and both vertical spacing and spread start at 100.
const QVAttributeRow QVBaseModelObjectCharacterSelector::kAttributes[] = {
    {"Label Visibility", &QVBaseModelObjectCharacterSelector::labelVisibility_, true},
    {"Label Vertical Spacing", &QVBaseModelObjectCharacterSelector::labelVerticalSpacing_, 100.0},
    {"Label Name", &QVBaseModelObjectCharacterSelector::labelName_},
    {"Unlock Button", &QVBaseModelObjectCharacterSelector::unlockButton_},
    {"Unlock Yes", &QVBaseModelObjectCharacterSelector::unlockYes_},
    {"Unlock No", &QVBaseModelObjectCharacterSelector::unlockNo_},
    {"Unlock Suggestion", &QVBaseModelObjectCharacterSelector::unlockSuggestion_},
    {"Spread", &QVBaseModelObjectCharacterSelector::spread_, 100.0},
};

QVBaseModelObjectCharacterSelector::QVBaseModelObjectCharacterSelector(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelObjectCharacterSelector::QVBaseModelObjectCharacterSelector(const QVBaseModelObjectCharacterSelector& source) : QVModelObject(source) {
    // A copy does not make new attributes. Each member is bound to the row-named attribute that
    // the QVModelObject copy brought over.
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool QVBaseModelObjectCharacterSelector::getLabelVisibility() const { return labelVisibility_->value(); }
// idFromText parses the stored text. Like getLabelVisibility, this dereferences the member
// unchecked, so a constructor must have set it.
std::uint32_t QVBaseModelObjectCharacterSelector::getLabelNameFontId() const { return idFromText(labelName_->value()); }
