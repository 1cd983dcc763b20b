/*
 * Gives the world objects of a group model consecutive z orders every frame, ordered by their x or
 * y position. update collects the members from the world layer, and compareMembers orders them by
 * the group model's sort direction and order. The lowest z order among the members becomes the
 * base of the new sequence.
 */
#include "objects/QVPObjectGroup.h"

#include <algorithm>
#include <vector>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/controls/QVModelObjectGroup.h"

QVPObjectGroup* QVPObjectGroup::create(const std::shared_ptr<QVModelObjectGroup>& model) {
    auto* group = new QVPObjectGroup(model);
    group->autorelease();
    return group;
}

QVPObjectGroup::QVPObjectGroup(const std::shared_ptr<QVModelObjectGroup>& model) : QVPObject(model) {
    setTypeFlags(kGroup);
}

std::shared_ptr<QVModelObjectGroup> QVPObjectGroup::groupModel() const {
    return modelCast<QVModelObjectGroup>(baseModel());
}

bool QVPObjectGroup::compareMembers(const QVPObject* a, const QVPObject* b) const {
    auto group = groupModel();
    // "gAxisX" sorts by y, as the stored games expect.
    const bool byY = group && group->sortDirection()->value() == "gAxisX";
    const float keyA = byY ? a->getPositionY() : a->getPositionX();
    const float keyB = byY ? b->getPositionY() : b->getPositionX();
    // gSortAsc puts the larger key first, at the lower z order: keys 20 and 10 give 20 the lower z
    // order. Any other order puts the smaller key first.
    if (group && group->sortOrder()->value() == "gSortAsc") return keyA > keyB;
    return keyA < keyB;
}

void QVPObjectGroup::update(float dt) {
    (void)dt;
    auto group = groupModel();
    // No model, sorting switched off, an empty group or no world layer leaves every z order as it
    // is.
    if (!group || !group->autoDepthSorting()->value() || group->children().empty() || !worldLayer()) return;
    std::vector<QVPObject*> members;
    for (engine::Node* child : worldLayer()->getChildren()) {
        auto* object = dynamic_cast<QVPObject*>(child);
        if (!object || object == this) continue;
        const bool direct = object->baseModel() && group->hasChild(object->baseModel().get(), false);
        // Members are the group model's direct children, plus every character whenever the group
        // holds any character.
        if (direct || (object->typeFlags() == kCharacter && group->characterCount() > 0)) members.push_back(object);
    }
    if (members.empty()) return;
    // The base is the members' lowest current z order, capped at kHighestFirstZOrder. Orders 5, 9
    // and 7 give a base of 5, and the sorted members get 5, 6 and 7, so the block starts where the
    // lowest member was.
    int z0 = kHighestFirstZOrder;
    for (const QVPObject* member : members) z0 = std::min(z0, member->getLocalZOrder());
    std::sort(members.begin(), members.end(), [this](const QVPObject* a, const QVPObject* b) { return compareMembers(a, b); });
    for (size_t i = 0; i < members.size(); ++i) members[i]->setLocalZOrder(z0 + static_cast<int>(i));
}
