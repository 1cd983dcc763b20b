#include "model/objects/controls/QVBaseModelObjectCharacterSelector.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVIdText.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSound.h"

using Self = QVBaseModelObjectCharacterSelector;

const QVAttributeRow Self::kAttributes[] = {
    {"Label Visibility", &Self::labelVisibility_, true},
    {"Label Vertical Spacing", &Self::labelVerticalSpacing_, 100.0},
    {"Label Name", &Self::labelName_},
    {"Unlock Button", &Self::unlockButton_},
    {"Unlock Yes", &Self::unlockYes_},
    {"Unlock No", &Self::unlockNo_},
    {"Unlock Suggestion", &Self::unlockSuggestion_},
    {"Spread", &Self::spread_, 100.0},
};

Self::QVBaseModelObjectCharacterSelector(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVBaseModelObjectCharacterSelector(const Self& source) : QVModelObject(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool Self::getLabelVisibility() const { return labelVisibility_->value(); }
std::uint32_t Self::getLabelNameFontId() const { return idFromText(labelName_->value()); }
