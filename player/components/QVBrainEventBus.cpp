/*
 * Keeps a process-wide list of entity, event and serial registrations, and a set of live serials.
 * Each dispatch variant runs dispatchTo, which walks a copy of the list, skips registrations whose
 * serial has left the live set or whose event differs, optionally keeps only entities whose model
 * places the given asset, and hands each match to a deliver call. Delivery finds the entity's 3D
 * physics component and its brain-event child for the event; ignoreRules picks the apply call over
 * the set call. accepts is the standalone rule for whether one brain-event child may replace the
 * current one.
 */
#include "components/QVBrainEventBus.h"

#include <algorithm>
#include <cmath>

#include "components/QVComponentPhysics3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "world3d/QVCompound.h"
#include "world3d/entities/QVEntityAssetCc.h"

QVBrainEventBus* QVBrainEventBus::getInstance() {
    static QVBrainEventBus bus;
    return &bus;
}

void QVBrainEventBus::addListener(QVEntityAssetCc* entity, const std::shared_ptr<QVModelBrainEvent>& event) {
    if (!entity || !event) return;
    // Each registration gets a fresh serial, so a pair added twice has two live entries and
    // receives each dispatch twice.
    registrations_.push_back({entity, event, nextSerial_});
    live_.insert(nextSerial_++);
}

void QVBrainEventBus::removeListener(QVEntityAssetCc* entity, const std::shared_ptr<QVModelBrainEvent>& event) {
    // Dropping the serials from the live set is what lets a dispatch already walking its copy skip
    // these registrations.
    std::erase_if(registrations_, [&](const Registration& registration) {
        if (registration.entity != entity || registration.event != event) return false;
        live_.erase(registration.serial);
        return true;
    });
}

bool QVBrainEventBus::isListening(const QVEntityAssetCc* entity, const QVModelBrainEvent* event) const {
    return std::any_of(registrations_.begin(), registrations_.end(), [&](const Registration& registration) {
        // Matched by raw event pointer, as dispatch filters.
        return registration.entity == entity && registration.event.get() == event;
    });
}

template <class Deliver>
void QVBrainEventBus::dispatchTo(const QVModelBrainEvent* event, const QVModelAsset* asset,
                                 const Deliver& deliverTo) {
    // A delivery may build or destroy entities, which add and remove registrations.
    const std::vector<Registration> snapshot = registrations_;
    for (const Registration& registration : snapshot) {
        if (!live_.count(registration.serial) || registration.event.get() != event) continue;
        if (asset) {
            // When an asset is given, entities whose model is not an entity asset are skipped too.
            auto model = modelCast<QVModelEntityAsset>(registration.entity->getModel());
            if (!model || model->asset().get() != asset) continue;
        }
        deliverTo(registration.entity);
    }
}

void QVBrainEventBus::dispatch(const QVModelBrainEvent* event, const QVModelAsset* asset, bool ignoreRules) {
    dispatchTo(event, asset, [&](QVEntityAssetCc* entity) { deliver(event, entity, ignoreRules); });
}

void QVBrainEventBus::dispatchNumber(const QVModelBrainEvent* event, float value, const QVModelAsset* asset,
                                     bool ignoreRules) {
    dispatchTo(event, asset, [&](QVEntityAssetCc* entity) { deliverNumber(event, value, entity, ignoreRules); });
}

void QVBrainEventBus::dispatchString(const QVModelBrainEvent* event, const std::string& value,
                                     const QVModelAsset* asset, bool ignoreRules) {
    dispatchTo(event, asset, [&](QVEntityAssetCc* entity) { deliverString(event, value, entity, ignoreRules); });
}

namespace {

// The entity's rigid body and its brain-event child linked to the event, when it has both.
struct Target {
    QVComponentPhysics3D* physics = nullptr;
    std::shared_ptr<QVModelComponentBrainEvent> child;
};

Target findTarget(const QVModelBrainEvent* event, QVEntityAssetCc* entity) {
    Target target;
    // A null entity, or one without a 3D physics component, yields no child, so delivery does
    // nothing.
    if (!entity) return target;
    target.physics = QVCompound::findPhysics3DComponent(entity->components());
    if (target.physics) target.child = target.physics->findBrainEventChild(event);
    return target;
}

// A NaN priority is lower than any other.
bool isLowerPriority(float priority, float than) {
    // 1 against 2 is lower, and NaN against 2 is lower; 2 against NaN is not, and NaN against NaN
    // is not, so two NaNs tie.
    if (std::isnan(priority)) return !std::isnan(than);
    return !std::isnan(than) && priority < than;
}

}  // namespace

void QVBrainEventBus::deliver(const QVModelBrainEvent* event, QVEntityAssetCc* entity, bool ignoreRules) {
    Target target = findTarget(event, entity);
    if (!target.child) return;
    if (ignoreRules) target.physics->applyBrainEvent(target.child);
    else target.physics->setBrainEvent(target.child);
}

void QVBrainEventBus::deliverNumber(const QVModelBrainEvent* event, float value, QVEntityAssetCc* entity,
                                    bool ignoreRules) {
    Target target = findTarget(event, entity);
    if (!target.child) return;
    if (ignoreRules) target.physics->applyBrainEventNumber(target.child, value);
    else target.physics->setBrainEventNumber(target.child, value);
}

void QVBrainEventBus::deliverString(const QVModelBrainEvent* event, const std::string& value,
                                    QVEntityAssetCc* entity, bool ignoreRules) {
    Target target = findTarget(event, entity);
    if (!target.child) return;
    if (ignoreRules) target.physics->applyBrainEventString(target.child, value);
    else target.physics->setBrainEventString(target.child, value);
}

bool QVBrainEventBus::accepts(const QVModelComponentBrainEvent& next, const QVModelComponentBrainEvent* current,
                              const Callback* callback) {
    bool accepted = true;
    if (current) {
        const bool sameEvent = next.id() == current->id();
        // Equal priorities are accepted: an event at 5 may replace another event at 5, but one at
        // 3 may not.
        if (!sameEvent) accepted = !isLowerPriority(next.priority(), current->priority());
        else accepted = current->isSelfInterruptible();
    }
    // The callback runs with false only after the rules accept and only when it holds a target, so
    // it can veto an acceptance but never overrule a rejection.
    if (accepted && callback && *callback) accepted = (*callback)(false);
    return accepted;
}
