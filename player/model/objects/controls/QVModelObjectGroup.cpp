/*
 * Keeps a running count of the placed characters among a group's direct children, adjusting it
 * after each base add, remove or clear. Cloning a group copies it without its children.
 */
#include "model/objects/controls/QVModelObjectGroup.h"

#include "model/objects/QVModelObjectAssetCharacter.h"

namespace {
// A child counts only when its type id equals the placed character's. A null child never counts.
bool isPlacedCharacter(const std::shared_ptr<QVModel>& model) {
    return model && model->typeId() == QVModelObjectAssetCharacter::staticTypeId();
}
}  // namespace

QVModelObjectGroup::QVModelObjectGroup(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectGroup::QVModelObjectGroup(const QVModelObjectGroup& source) : QVModelIdentity(source) {}

std::shared_ptr<QVModel> QVModelObjectGroup::clone(bool, bool registerCopy) {
    std::shared_ptr<QVModel> copy = createCopy(*this);
    if (registerCopy) copy->registerLikeSource(*this);
    return copy;
}

void QVModelObjectGroup::addChild(const std::shared_ptr<QVModel>& child) {
    QVModelIdentity::addChild(child);
    if (isPlacedCharacter(child)) ++characterCount_;
}

void QVModelObjectGroup::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModelIdentity::removeChild(child);
    if (isPlacedCharacter(child)) --characterCount_;
}

void QVModelObjectGroup::removeAllChildren(int argument) {
    QVModelIdentity::removeAllChildren(argument);
    // The count is set to 0 rather than decreased child by child.
    characterCount_ = 0;
}
