/*
 * Implements a level section: its attributes come from the table, its object children are mirrored
 * in a list kept in step with each child change, and each getter returns a fixed default when its
 * attribute is missing. The copy keeps the source's run-time cooldown counter and placed distance.
 */
#include "model/objects/screens/QVBaseModelLevelSection.h"

#include <algorithm>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVModelObject.h"

// A negative "End Distance" leaves the section without an upper distance limit.
const QVAttributeRow QVBaseModelLevelSection::kAttributes[] = {
    {"Init Section", &QVBaseModelLevelSection::initSection_, false},
    {"Muted", &QVBaseModelLevelSection::muted_, false},
    {"Solo", &QVBaseModelLevelSection::solo_, false},
    {"Start Distance", &QVBaseModelLevelSection::startDistance_, 0.0},
    {"End Distance", &QVBaseModelLevelSection::endDistance_, -1.0},
    {"Width", &QVBaseModelLevelSection::width_, 0.0},
    {"Play Cooldown", &QVBaseModelLevelSection::playCooldown_, 0.0},
};

QVBaseModelLevelSection::QVBaseModelLevelSection(const std::string& name) : QVModel(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelLevelSection::QVBaseModelLevelSection(const QVBaseModelLevelSection& source)
    : QVModel(source), cooldownCounter(source.cooldownCounter), placedDistance(source.placedDistance) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelLevelSection::addChild(const std::shared_ptr<QVModel>& child) {
    // The base takes every child first; only children of the object kind are also listed, and a
    // null child is never listed.
    QVModel::addChild(child);
    if (child && child->isKindOf(QVModelObject::staticTypeId()))
        objectList_.push_back(std::static_pointer_cast<QVModelObject>(child));
}

void QVBaseModelLevelSection::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModel::removeChild(child);
    // Matches by pointer and erases only the first listed entry; a child that was never listed
    // leaves the list as it is.
    auto found = std::find(objectList_.begin(), objectList_.end(), child);
    if (found != objectList_.end()) objectList_.erase(found);
}

void QVBaseModelLevelSection::removeAllChildren(int argument) {
    QVModel::removeAllChildren(argument);
    objectList_.clear();
}

void QVBaseModelLevelSection::setMuted(bool muted) {
    if (muted_) muted_->setValue(muted);
}

void QVBaseModelLevelSection::setSolo(bool solo) {
    if (solo_) solo_->setValue(solo);
}

bool QVBaseModelLevelSection::getInitSection() const { return initSection_ && initSection_->value(); }

bool QVBaseModelLevelSection::getSolo() const { return solo_ && solo_->value(); }

// A missing attribute reads as -1, the table's value for no upper limit.
float QVBaseModelLevelSection::getEndDistance() const { return endDistance_ ? endDistance_->value() : -1.0f; }

float QVBaseModelLevelSection::getWidth() const { return width_ ? width_->value() : 0.0f; }

int QVBaseModelLevelSection::getPlayCooldown() const {
    // For example 2.7 reads as 2; a missing attribute reads as 0.
    return playCooldown_ ? saturatingCast<int>(playCooldown_->value()) : 0;
}

std::shared_ptr<QVModelObject> QVBaseModelLevelSection::objectAt(unsigned index) const {
    // An index equal to the list size or more returns null.
    return index < objectList_.size() ? objectList_[index] : nullptr;
}
