#include "model/objects/buttons/QVBaseModelObjectButtonCharacterUnlock.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"

using Self = QVBaseModelObjectButtonCharacterUnlock;

const QVAttributeRow Self::kAttributes[] = {
    {"Character", &Self::character_},
    {"Show When Selected", &Self::showWhenSelected_},
};

Self::QVBaseModelObjectButtonCharacterUnlock(const std::string& name) : QVModelObjectButton(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVBaseModelObjectButtonCharacterUnlock(const Self& source) : QVModelObjectButton(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& Self::getCharacter() const { return character_->value(); }
bool Self::getShowWhenSelected() const { return showWhenSelected_->value(); }
