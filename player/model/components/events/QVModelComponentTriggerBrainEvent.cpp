/*
 * Holds the settings of the brain-event trigger component and resolves two of them to models. The
 * attributes come from the kAttributes table: they are created for a new component and bound for a
 * copy. The event is read from its reference attribute. The asset is kept as text and looked up by
 * number through the shared model controller.
 */
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVLeadingNumber.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"

const QVAttributeRow QVModelComponentTriggerBrainEvent::kAttributes[] = {
    {"Asset", &QVModelComponentTriggerBrainEvent::asset_},
    {"Global", &QVModelComponentTriggerBrainEvent::global_},
    {"Event", &QVModelComponentTriggerBrainEvent::event_},
    {"Ignore Rules", &QVModelComponentTriggerBrainEvent::ignoreRules_},
    {"Enabled", &QVModelComponentTriggerBrainEvent::enabled_, QVPort::Input},
};

QVModelComponentTriggerBrainEvent::QVModelComponentTriggerBrainEvent(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentTriggerBrainEvent::QVModelComponentTriggerBrainEvent(const QVModelComponentTriggerBrainEvent& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool QVModelComponentTriggerBrainEvent::isGlobal() const { return global_->value(); }
bool QVModelComponentTriggerBrainEvent::ignoresRules() const { return ignoreRules_->value(); }
std::shared_ptr<QVModelBrainEvent> QVModelComponentTriggerBrainEvent::event() const { return event_->model(); }

// A text that is no number, or one beyond the 32-bit range, names no asset.
std::shared_ptr<QVModelAsset> QVModelComponentTriggerBrainEvent::asset() const {
    int id = 0;
    // Rejecting id <= 0 keeps the cast below lossless: 0 names nothing, and a negative value such
    // as -1 would otherwise wrap to 4294967295.
    if (!readLeadingNumber(asset_->value(), id) || id <= 0) return nullptr;
    return QVModelController::shared()->getKindOfModelById<QVModelAsset>(static_cast<std::uint32_t>(id));
}
