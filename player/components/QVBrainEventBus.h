#pragma once

#include <memory>
#include <utility>
#include <vector>

class QVEntityCc;
class QVModelBrainEvent;

// The process-wide bus of entities listening for brain events. Delivery comes
// with the brain-event components.
class QVBrainEventBus {
public:
    static QVBrainEventBus* getInstance();

    void addListener(QVEntityCc* entity, const std::shared_ptr<QVModelBrainEvent>& event);
    // Removes one registration of the entity for the event.
    void removeListener(QVEntityCc* entity, const std::shared_ptr<QVModelBrainEvent>& event);
    bool isListening(const QVEntityCc* entity, const QVModelBrainEvent* event) const;

private:
    std::vector<std::pair<QVEntityCc*, QVModelBrainEvent*>> listeners_;
};
