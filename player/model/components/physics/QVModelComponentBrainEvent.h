#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeBrainEvent;
class QVAttributeFloat;
class QVModelBrainEvent;
class QVModelController;

// One brain event that the body of the owning physics model reacts to, with its priority.
// Its event port (an output referring to the brain-event model) is named like the component;
// once the component is the child of a physics model, the port lives in that model's list.
class QVModelComponentBrainEvent : public QVModelIdentity<QVModelComponentBrainEvent, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentBrainEvent";
    static constexpr const char* kDefaultName = "";

    explicit QVModelComponentBrainEvent(const std::string& name);
    // The copy brings a new port and a new brain-event model of the source's name.
    QVModelComponentBrainEvent(const QVModelComponentBrainEvent& source);

    // Besides the base's keys, "event" (the event model's id) and, in the connections
    // record, the port's links under the port's name. An event model whose record
    // comes later is linked once every attributes record has been read.
    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;
    void packConnections(QVMessagePackMap& map) const override;
    void unpackConnections(const QVMessagePackMap& map) override;

    QVAttributeBrainEvent* eventAttribute() const { return event_; }
    std::shared_ptr<QVModelBrainEvent> eventModel() const;
    float priority() const;
    bool isSelfInterruptible() const;

private:
    // The port refers to the event model, which takes the component's name.
    void linkEvent(const std::shared_ptr<QVModelBrainEvent>& model);

    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* priority_ = nullptr;
    QVAttributeBool* selfInterruptible_ = nullptr;
    QVAttributeBrainEvent* event_ = nullptr;
};

// The model as a brain-event component when it is a kind of one, else none.
std::shared_ptr<QVModelComponentBrainEvent> asModelComponentBrainEvent(const std::shared_ptr<QVModel>& model);

// The controller's model of that id when it is a kind of brain-event model, else none.
std::shared_ptr<QVModelBrainEvent> findBrainEventModel(const QVModelController& controller, std::uint32_t id);
