/*
 * Builds the sound component's attributes from the kAttributes table and reads them back. The name
 * constructor runs createAll over the table, and the copy constructor runs bindAll over that same
 * table after the base copy, so both fill the same pointer members.
 */
#include "model/components/events/QVModelComponentSound.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/media/QVModelSound.h"

// Volume defaults to 1.0 and is bounded to 0.0 through 1.0; Overlapping defaults to true.
const QVAttributeRow QVModelComponentSound::kAttributes[] = {
    {"Enable", &QVModelComponentSound::enable_, QVPort::Input},
    {"Sound", &QVModelComponentSound::sound_},
    {"Volume", &QVModelComponentSound::volume_, 1.0, {0.0, 1.0}},
    {"Looped", &QVModelComponentSound::looped_},
    {"Overlapping", &QVModelComponentSound::overlapping_, true},
};

QVModelComponentSound::QVModelComponentSound(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentSound::QVModelComponentSound(const QVModelComponentSound& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelSound> QVModelComponentSound::sound() const { return sound_->model(); }
float QVModelComponentSound::volume() const { return volume_->value(); }
bool QVModelComponentSound::looped() const { return looped_->value(); }
bool QVModelComponentSound::overlapping() const { return overlapping_->value(); }
