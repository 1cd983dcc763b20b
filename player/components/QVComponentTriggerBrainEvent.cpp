/*
 * Turns a signal on the "Enabled" port into a brain event. The three receive methods wrap what
 * arrived (nothing for true, a number or a text) in a QVBrainEventValue and pass it to the virtual
 * raise. The base raise either dispatches through the brain-event bus singleton or finds the
 * event's child on its own entity's first rigid body and applies it there. QVComponentGotoEvent
 * overrides raise to take only the local path. applyTo is the step both local paths share: it
 * picks the physics call that matches the value's kind and the rule choice.
 */
#include "components/QVComponentTriggerBrainEvent.h"

#include "components/QVBrainEventBus.h"
#include "components/QVComponentPhysics3D.h"
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"
#include "model/resources/assets/QVModelAsset.h"
#include "world3d/QVCompound.h"
#include "world3d/entities/QVEntityAssetCc.h"

void QVBrainEventValue::applyTo(QVComponentPhysics3D& physics, const std::shared_ptr<QVModelComponentBrainEvent>& child,
                                bool byRule) const {
    // Each kind has a set… call, used when byRule is true, and an apply… call, used otherwise;
    // None carries no payload, so number and text are not read.
    switch (kind) {
    case Kind::None:
        if (byRule) physics.setBrainEvent(child);
        else physics.applyBrainEvent(child);
        break;
    case Kind::Number:
        if (byRule) physics.setBrainEventNumber(child, number);
        else physics.applyBrainEventNumber(child, number);
        break;
    case Kind::Text:
        if (byRule) physics.setBrainEventString(child, text);
        else physics.applyBrainEventString(child, text);
        break;
    }
}

bool QVComponentTriggerBrainEvent::isEnabledPort(const QVBaseAttribute* port) const {
    // Matches by pointer identity with the model's "Enabled" attribute; a null port or a missing
    // model matches nothing, so signals on other ports are dropped.
    return port && model() && port == model()->attribute("Enabled");
}

QVComponentPhysics3D* QVComponentTriggerBrainEvent::entityPhysics() const {
    const QVEntityAssetCc* entity = getEntityAsset();
    // Without an entity asset there is nothing to search, so the answer is null.
    return entity ? QVCompound::findPhysics3DComponent(entity->components()) : nullptr;
}

void QVComponentTriggerBrainEvent::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    // A false bool raises nothing; for true, the empty braces give Kind::None.
    if (value && isEnabledPort(port)) raise({});
}

void QVComponentTriggerBrainEvent::receiveNumber(QVComponent*, QVBaseAttribute* port, float value) {
    // Any number raises, zero included.
    if (isEnabledPort(port)) raise({QVBrainEventValue::Kind::Number, value, {}});
}

void QVComponentTriggerBrainEvent::receiveString(QVComponent*, QVBaseAttribute* port, const std::string& value) {
    // Any text raises, the empty one included; the number slot is zeroed.
    if (isEnabledPort(port)) raise({QVBrainEventValue::Kind::Text, 0.0f, value});
}

void QVComponentTriggerBrainEvent::raise(const QVBrainEventValue& value) {
    // A model of another kind casts to null, and then nothing is raised.
    auto trigger = modelKindCast<QVModelComponentTriggerBrainEvent>(model());
    auto event = trigger ? trigger->event() : nullptr;
    if (!event) return;
    // The "Ignore Rules" flag goes to the bus as it stands, while the local path below inverts it
    // into byRule.
    if (trigger->isGlobal()) {
        QVBrainEventBus* bus = QVBrainEventBus::getInstance();
        const auto asset = trigger->asset();
        switch (value.kind) {
        case QVBrainEventValue::Kind::None: bus->dispatch(event.get(), asset.get(), trigger->ignoresRules()); break;
        case QVBrainEventValue::Kind::Number:
            bus->dispatchNumber(event.get(), value.number, asset.get(), trigger->ignoresRules());
            break;
        case QVBrainEventValue::Kind::Text:
            bus->dispatchString(event.get(), value.text, asset.get(), trigger->ignoresRules());
            break;
        }
        // Returning here keeps a global event from also being applied to the own entity.
        return;
    }
    QVComponentPhysics3D* physics = entityPhysics();
    // The event must be a brain-event child of the body; with no body or no such child the event
    // is dropped.
    auto child = physics ? physics->findBrainEventChild(event.get()) : nullptr;
    if (child) value.applyTo(*physics, child, !trigger->ignoresRules());
}

// Only "Event" is read: "Global", "Asset" and "Ignore Rules" mean nothing here.
void QVComponentGotoEvent::raise(const QVBrainEventValue& value) {
    // The body and its brain events are checked before the model is read at all.
    QVComponentPhysics3D* physics = entityPhysics();
    if (!physics || !physics->hasBrainEvents()) return;
    auto trigger = modelKindCast<QVModelComponentTriggerBrainEvent>(model());
    auto event = trigger ? trigger->event() : nullptr;
    auto child = event ? physics->findBrainEventChild(event.get()) : nullptr;
    // Passing false always selects the apply… calls, whatever "Ignore Rules" says.
    if (child) value.applyTo(*physics, child, false);
}
