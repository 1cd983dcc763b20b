#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeBrainEvent;
class QVAttributeStringList;
class QVModelAsset;
class QVModelBrainEvent;

// Sends a brain-event model to the entities that listen for it.
class QVModelComponentTriggerBrainEvent : public QVModelIdentity<QVModelComponentTriggerBrainEvent, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentTriggerBrainEvent";
    static constexpr const char* kDefaultName = "Trigger Brainevent";

    explicit QVModelComponentTriggerBrainEvent(const std::string& name);
    QVModelComponentTriggerBrainEvent(const QVModelComponentTriggerBrainEvent& source);

    bool isGlobal() const;
    bool ignoresRules() const;
    std::shared_ptr<QVModelBrainEvent> event() const;
    // The asset model whose id "Asset" holds; none for a text that is no positive id.
    std::shared_ptr<QVModelAsset> asset() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* asset_ = nullptr;
    QVAttributeBool* global_ = nullptr;
    QVAttributeBrainEvent* event_ = nullptr;
    QVAttributeBool* ignoreRules_ = nullptr;
    QVAttributeBool* enabled_ = nullptr;
};
