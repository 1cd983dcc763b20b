#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class QVEntityAssetCc;
class QVModelAsset;
class QVModelBrainEvent;
class QVModelComponentBrainEvent;

// The process-wide registry of asset entities listening for brain events, and
// the rule that decides whether an entity takes an event while another is current.
class QVBrainEventBus {
public:
    // A script's say on an event about to become current: true accepts. Called with
    // true when it is dropped, so that it lets go of what it holds.
    using Callback = std::function<bool(bool dropped)>;

    static QVBrainEventBus* getInstance();

    // Registrations keep their order; the same pair may be added twice.
    void addListener(QVEntityAssetCc* entity, const std::shared_ptr<QVModelBrainEvent>& event);
    // Removes every registration of the entity for the event.
    void removeListener(QVEntityAssetCc* entity, const std::shared_ptr<QVModelBrainEvent>& event);
    bool isListening(const QVEntityAssetCc* entity, const QVModelBrainEvent* event) const;
    std::size_t listenerCount() const { return registrations_.size(); }

    // Sends the event to every listener of it, or only to the entities placing the
    // asset when one is given. Registrations added during the walk wait for the next
    // dispatch; those removed during it are skipped.
    void dispatch(const QVModelBrainEvent* event, const QVModelAsset* asset, bool ignoreRules);
    void dispatchNumber(const QVModelBrainEvent* event, float value, const QVModelAsset* asset, bool ignoreRules);
    void dispatchString(const QVModelBrainEvent* event, const std::string& value, const QVModelAsset* asset,
                        bool ignoreRules);

    // Delivery to one entity: its rigid body takes the event through its brain-event child of it.
    void deliver(const QVModelBrainEvent* event, QVEntityAssetCc* entity, bool ignoreRules);
    void deliverNumber(const QVModelBrainEvent* event, float value, QVEntityAssetCc* entity, bool ignoreRules);
    void deliverString(const QVModelBrainEvent* event, const std::string& value, QVEntityAssetCc* entity,
                       bool ignoreRules);

    // Whether `next` may replace `current` (none: always): not a lower priority for
    // another event (NaN is lower), the same event only when self-interruptible;
    // then a callback registered under the event's name has the last word.
    static bool accepts(const QVModelComponentBrainEvent& next, const QVModelComponentBrainEvent* current,
                        const Callback* callback);

private:
    struct Registration {
        QVEntityAssetCc* entity;
        std::shared_ptr<QVModelBrainEvent> event;
        std::uint64_t serial;
    };

    template <class Deliver>
    void dispatchTo(const QVModelBrainEvent* event, const QVModelAsset* asset, const Deliver& deliverTo);

    std::vector<Registration> registrations_;
    std::unordered_set<std::uint64_t> live_;
    std::uint64_t nextSerial_ = 0;
};
