#pragma once

#include <string>

#include "components/QVComponent.h"

class QVComponentPhysics3D;
class QVModelComponentBrainEvent;

// What a brain event carries when it is raised: nothing, a number or a text.
struct QVBrainEventValue {
    enum class Kind { None, Number, Text };
    Kind kind = Kind::None;
    float number = 0.0f;
    std::string text;

    // Applies the child to the rigid body with this value, by the acceptance rule or not.
    void applyTo(QVComponentPhysics3D& physics, const std::shared_ptr<QVModelComponentBrainEvent>& child,
                 bool byRule) const;
};

// Raises its "Event" when "Enabled" receives true, a number or a text: through
// the brain-event bus for every listening entity ("Global", narrowed by
// "Asset"), or for its own entity only; "Ignore Rules" skips the acceptance rule.
class QVComponentTriggerBrainEvent : public QVComponent {
public:
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
    void receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value) override;
    void receiveString(QVComponent* sender, QVBaseAttribute* port, const std::string& value) override;

protected:
    bool isEnabledPort(const QVBaseAttribute* port) const;
    // The first rigid body of its entity; none in a world's own compound.
    QVComponentPhysics3D* entityPhysics() const;
    virtual void raise(const QVBrainEventValue& value);
};

// Forces its own entity into "Event", whatever the acceptance rule says.
class QVComponentGotoEvent : public QVComponentTriggerBrainEvent {
protected:
    void raise(const QVBrainEventValue& value) override;
};
