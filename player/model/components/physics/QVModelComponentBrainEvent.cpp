#include "model/components/physics/QVModelComponentBrainEvent.h"

#include <stdexcept>

#include <msgpack.hpp>

#include "base/debugLog.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"

namespace {
QVAttributeBrainEvent* makeEventPort(const std::string& name, QVModel* owner) {
    auto* port = new QVAttributeBrainEvent(name, owner);
    port->setPortType(QVBaseAttribute::kOutputPort, true);
    return port;
}
}  // namespace

const QVAttributeRow QVModelComponentBrainEvent::kAttributes[] = {
    {"Priority", &QVModelComponentBrainEvent::priority_},
    {"Self-Interruptible", &QVModelComponentBrainEvent::selfInterruptible_},
};

QVModelComponentBrainEvent::QVModelComponentBrainEvent(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    event_ = makeEventPort(name, this);
}

// A source that still holds its own port (no physics model took it) has passed a copy of
// it to this model already; that copy becomes the new port instead of a second one of the
// same name, which the attribute list would refuse.
QVModelComponentBrainEvent::QVModelComponentBrainEvent(const QVModelComponentBrainEvent& source)
    : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
    const std::string eventName = source.name();
    event_ = attributeAs<QVAttributeBrainEvent>(eventName);
    if (!event_) event_ = makeEventPort(eventName, this);

    auto eventModel = QVModel::makeModel<QVModelBrainEvent>(eventName);
    QVModelController::shared()->addModel(eventModel, -1);
    event_->setOwner(eventModel.get());
    event_->setModel(eventModel);
}

void QVModelComponentBrainEvent::registerKeys() const {
    QVModel::registerKeys();
    if (std::shared_ptr<QVModelBrainEvent> model = eventModel()) {
        registerKeyName(model->name());
        registerKeyName("event");
    }
}

void QVModelComponentBrainEvent::pack(QVMessagePackMap& map) const {
    QVModel::pack(map);
    if (std::shared_ptr<QVModelBrainEvent> model = eventModel()) map.setUInt("event", model->id());
}

void QVModelComponentBrainEvent::packConnections(QVMessagePackMap& map) const {
    QVModel::packConnections(map);
    QVMessagePackMap links(map.zone());
    event_->packConnections(links);
    if (!links.empty()) map.setMap(event_->name(), links);
}

// The port follows the component's name. A name that another attribute of the port's owner
// already has (a brain event called "Priority", say) leaves the port as it was, with a log
// line, rather than failing the whole load.
void QVModelComponentBrainEvent::unpack(const QVMessagePackMap& map) {
    QVModel::unpack(map);
    const std::string eventName = name();
    try {
        event_->setName(eventName, true);
    } catch (const std::logic_error&) {
        debugLog("QVModelComponentBrainEvent: event \"%s\" clashes with an attribute of the same name; port kept as \"%s\"",
                 eventName.c_str(), event_->name().c_str());
    }
    if (keyIdForReading("event") < 0) return;
    std::uint32_t id = 0;
    if (!map.getUInt("event", id)) return;
    QVModelController* controller = QVModelController::shared();
    if (std::shared_ptr<QVModelBrainEvent> model = findBrainEventModel(*controller, id)) return linkEvent(model);
    // The event model's record may come later: game writers put children
    // before the models they refer to.
    std::shared_ptr<QVModel> self = sharedPtr();
    if (!self) return;
    controller->linkOnceRecordsAreRead([weak = std::weak_ptr<QVModel>(self), id] {
        std::shared_ptr<QVModel> component = weak.lock();
        QVModelController* models = QVModelController::shared();
        // A component that left the registry meanwhile is no part of the game.
        if (!component || models->getModelById(component->id()) != component) return;
        auto* brainEvent = static_cast<QVModelComponentBrainEvent*>(component.get());
        if (std::shared_ptr<QVModelBrainEvent> model = findBrainEventModel(*models, id)) return brainEvent->linkEvent(model);
        debugLog("[QVModelComponentBrainEvent] \"%s\" (id %u): its event model %u is no brain event of the game; the "
                 "event has none",
                 component->name().c_str(), component->id(), id);
    });
}

void QVModelComponentBrainEvent::linkEvent(const std::shared_ptr<QVModelBrainEvent>& model) {
    event_->setModel(model);
    model->setName(name());
}

// The port reads only its links here: the reference came with the attributes record.
void QVModelComponentBrainEvent::unpackConnections(const QVMessagePackMap& map) {
    QVModel::unpackConnections(map);
    QVMessagePackMap links;
    if (map.getMap(event_->name(), links)) event_->QVAttribute::unpackConnections(links);
}

std::shared_ptr<QVModelBrainEvent> QVModelComponentBrainEvent::eventModel() const { return event_->model(); }
float QVModelComponentBrainEvent::priority() const { return priority_->value(); }
bool QVModelComponentBrainEvent::isSelfInterruptible() const { return selfInterruptible_->value(); }

std::shared_ptr<QVModelComponentBrainEvent> asModelComponentBrainEvent(const std::shared_ptr<QVModel>& model) {
    if (!model || !model->isKindOf(QVModelComponentBrainEvent::staticTypeId())) return nullptr;
    return std::static_pointer_cast<QVModelComponentBrainEvent>(model);
}

std::shared_ptr<QVModelBrainEvent> findBrainEventModel(const QVModelController& controller, std::uint32_t id) {
    return controller.getKindOfModelById<QVModelBrainEvent>(id);
}
