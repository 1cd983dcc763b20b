/*
 * Gives the screen-flow nodes their shared helpers: naming a new node by the first free number,
 * and following a named port to the model at its other end.
 */
#include "model/objects/screens/QVNode.h"

#include <algorithm>

#include "model/QVModelController.h"

QVNode::QVNode(const std::string& name) : QVModelIdentity(name) {}

QVNode::QVNode(const QVNode& source) : QVModelIdentity(source) {}

std::string QVNode::firstFreeName(const std::string& prefix, QVTypeId classTypeId) {
    const QVModelController::ModelList taken = QVModelController::shared()->getModelsByTypeId(classTypeId);
    // With "New UI 1" and "New UI 3" taken, 1 is skipped and 2 is free, giving "New UI 2"; the
    // loop ends at the first unused number.
    for (unsigned number = 1;; ++number) {
        std::string candidate = prefix + std::to_string(number);
        bool used = std::any_of(taken.begin(), taken.end(), [&](const auto& model) { return model->name() == candidate; });
        if (!used) return candidate;
    }
}

QVBaseAttribute* QVNode::port(const std::string& name) const {
    QVBaseAttribute* found = attribute(name);
    return found && found->connectionType() != QVBaseAttribute::kNoPort ? found : nullptr;
}

std::shared_ptr<QVModel> QVNode::targetOf(const std::string& portName) const {
    QVBaseAttribute* found = port(portName);
    // An attribute that is not a port, an unlinked port, a null first link or a link without an
    // owner each give null.
    if (!found || found->connectedAttributes().empty()) return nullptr;
    QVBaseAttribute* linked = found->connectedAttributes().front();
    QVModel* owner = linked ? linked->owner() : nullptr;
    return owner ? owner->sharedPtr() : nullptr;
}
