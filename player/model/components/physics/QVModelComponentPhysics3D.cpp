/*
 * Defines the rigid-body component: its attribute rows, getters over them, and the handling of
 * brain-event children. When such a child is added, its event port moves into this model's
 * attribute list, taking the place of a leftover brain-event attribute of the same name. When the
 * child is removed, the port goes back to it. objectType() maps the chosen text to a number, and
 * brainEvents() and findBrainEvent() scan the children on each call.
 */
#include "model/components/physics/QVModelComponentPhysics3D.h"

#include <utility>

#include "base/debugLog.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/references/QVAttributeBrainEvent.h"

// Friction starts at 0.5, Restitution at 0.1 and Mass at 1.0, and none of them may go below 0.
// Both factors start at (1, 1, 1). Object Type and Affected Asset are overridable lists, and
// Created and Collide are output ports.
const QVAttributeRow QVModelComponentPhysics3D::kAttributes[] = {
    {"Object Type", &QVModelComponentPhysics3D::objectType_, {}, {}, QVVariance::No, QVPort::None, QVAttributeFlags::Overridable},
    {"Created", &QVModelComponentPhysics3D::created_, QVPort::Output},
    {"Affected Asset", &QVModelComponentPhysics3D::affectedAsset_, {}, {}, QVVariance::No, QVPort::None, QVAttributeFlags::Overridable},
    {"Friction", &QVModelComponentPhysics3D::friction_, 0.5, QVRowRange::atLeast(0.0)},
    {"Restitution", &QVModelComponentPhysics3D::restitution_, 0.1, QVRowRange::atLeast(0.0)},
    {"Mass", &QVModelComponentPhysics3D::mass_, 1.0, QVRowRange::atLeast(0.0)},
    {"Position Factor", &QVModelComponentPhysics3D::positionFactor_, engine::Vec3(1.0f, 1.0f, 1.0f)},
    {"Rotation Factor", &QVModelComponentPhysics3D::rotationFactor_, engine::Vec3(1.0f, 1.0f, 1.0f)},
    {"Always Active", &QVModelComponentPhysics3D::alwaysActive_},
    {"Collide", &QVModelComponentPhysics3D::collide_, QVPort::Output},
    {"Friction Cutoff", &QVModelComponentPhysics3D::frictionCutoff_},
};

QVModelComponentPhysics3D::QVModelComponentPhysics3D(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentPhysics3D::QVModelComponentPhysics3D(const QVModelComponentPhysics3D& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

const std::string& QVModelComponentPhysics3D::affectedAsset() const { return affectedAsset_->value(); }
float QVModelComponentPhysics3D::friction() const { return friction_->value(); }
float QVModelComponentPhysics3D::restitution() const { return restitution_->value(); }
float QVModelComponentPhysics3D::mass() const { return mass_->value(); }
engine::Vec3 QVModelComponentPhysics3D::positionFactor() const { return positionFactor_->value(); }
engine::Vec3 QVModelComponentPhysics3D::rotationFactor() const { return rotationFactor_->value(); }
bool QVModelComponentPhysics3D::alwaysActive() const { return alwaysActive_->value(); }
bool QVModelComponentPhysics3D::frictionCutoff() const { return frictionCutoff_->value(); }

// An event named like another attribute of this model (a brain event called "Mass", say)
// would make the attribute list refuse the port mid-load; its port stays with the child,
// with a log line.
void QVModelComponentPhysics3D::addChild(const std::shared_ptr<QVModel>& child) {
    // The base adds the child first, so brainEvents() already includes it when the clash check
    // below runs.
    QVModel::addChild(child);
    std::shared_ptr<QVModelComponentBrainEvent> event = asModelComponentBrainEvent(child);
    if (!event) return;
    QVAttributeBrainEvent* port = event->eventAttribute();
    // A port this model already holds is not taken a second time.
    if (port->owner() == this) return;
    // Without a same-named attribute, the port goes at the end of the list.
    int position = static_cast<int>(attributeCount());
    if (QVBaseAttribute* same = attribute(port->name())) {
        // For a new child named Jump: a float attribute called Jump, or the port of another child
        // named Jump, blocks the move. A brain-event attribute of that name that no child owns is
        // replaced instead.
        if (same->typeId() != QVAttributeBrainEvent::staticTypeId() || isEventPortOfChild(same)) {
            debugLog("QVModelComponentPhysics3D: brain event \"%s\" clashes with an attribute of the same name; its port is not taken",
                     port->name().c_str());
            return;
        }
        // The copy of a former port of that name (a clone holds one) gives way to the new one.
        position = indexOfAttribute(same);
        // The stale attribute leaves the list and is deleted here, and the new port takes its
        // index; a stale port at index 4 gives way to one at index 4.
        removeAttribute(same);
        delete same;
    }
    port->setOwner(nullptr);
    addAttribute(port, position);
}

// The port goes back to the child that names it (or to no model, when the child has an
// attribute of that name).
void QVModelComponentPhysics3D::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModel::removeChild(child);
    std::shared_ptr<QVModelComponentBrainEvent> event = asModelComponentBrainEvent(child);
    // Only a port this model took is handed back; for any other child, nothing beyond the base
    // removal happens.
    if (!event || event->eventAttribute()->owner() != this) return;
    QVAttributeBrainEvent* port = event->eventAttribute();
    removeAttribute(port);
    if (!event->hasAttribute(port->name())) port->setOwner(event.get());
}

bool QVModelComponentPhysics3D::isEventPortOfChild(const QVBaseAttribute* attribute) const {
    // Compares pointers, not names, against the port of every brain-event child.
    for (const auto& event : brainEvents())
        if (event->eventAttribute() == attribute) return true;
    return false;
}

namespace {
const std::pair<const char*, int> kObjectTypes[] = {{"kNone", 0}, {"kStatic", 1}, {"kDynamic", 2}, {"kKinematic", 3}};
}  // namespace

// Uses an exact text match against kObjectTypes: "kDynamic" gives 2, while "Dynamic" or an empty
// choice gives 0.
int QVModelComponentPhysics3D::objectType() const {
    for (const auto& [text, number] : kObjectTypes)
        if (objectType_->value() == text) return number;
    return 0;
}

// True for the static, dynamic and kinematic types, that is, numbers 1 to 3.
bool QVModelComponentPhysics3D::hasBody() const { return objectType() != 0; }

void QVModelComponentPhysics3D::setFrictionCutoff(bool cutoff) { frictionCutoff_->setValue(cutoff); }

// Builds a new vector on each call, so each call costs one pass over the children.
std::vector<std::shared_ptr<QVModelComponentBrainEvent>> QVModelComponentPhysics3D::brainEvents() const {
    std::vector<std::shared_ptr<QVModelComponentBrainEvent>> events;
    for (const auto& child : children())
        if (auto event = asModelComponentBrainEvent(child)) events.push_back(std::move(event));
    return events;
}

std::shared_ptr<QVModelComponentBrainEvent> QVModelComponentPhysics3D::findBrainEvent(const std::string& name) const {
    // The name comparison is exact, and no match gives null.
    for (const auto& event : brainEvents())
        if (event->name() == name) return event;
    return nullptr;
}
