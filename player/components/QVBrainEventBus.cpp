#include "components/QVBrainEventBus.h"

#include <algorithm>

QVBrainEventBus* QVBrainEventBus::getInstance() {
    static QVBrainEventBus bus;
    return &bus;
}

void QVBrainEventBus::addListener(QVEntityCc* entity, const std::shared_ptr<QVModelBrainEvent>& event) {
    if (entity && event) listeners_.emplace_back(entity, event.get());
}

void QVBrainEventBus::removeListener(QVEntityCc* entity, const std::shared_ptr<QVModelBrainEvent>& event) {
    auto found = std::find(listeners_.begin(), listeners_.end(), std::make_pair(entity, event.get()));
    if (found != listeners_.end()) listeners_.erase(found);
}

bool QVBrainEventBus::isListening(const QVEntityCc* entity, const QVModelBrainEvent* event) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const auto& listener) { return listener.first == entity && listener.second == event; });
}
