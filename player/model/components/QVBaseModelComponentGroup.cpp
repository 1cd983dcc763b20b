/*
 * Copies a group's children and, when they are cloned, rewires the links among them. The first
 * pass clones and appends each child and records source-to-copy pairs keyed by the source pointer.
 * The second pass walks the source children's output ports. For each link that ends at another
 * source child, it moves the copied output's link from that source input onto the matching copied
 * input, found by attribute name.
 */
#include "model/components/QVBaseModelComponentGroup.h"

#include <map>
#include <memory>
#include <vector>

QVBaseModelComponentGroup::QVBaseModelComponentGroup(const std::string& name) : QVModelComponent(name) {}

QVBaseModelComponentGroup::QVBaseModelComponentGroup(const QVBaseModelComponentGroup& source)
    : QVModelComponent(source) {}

void QVBaseModelComponentGroup::copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) {
    if (!cloneChildren) {
        // Without cloning, the model base's copy is used unchanged and no links are rewired.
        QVModel::copyChildren(source, cloneChildren, registerCopies, silent);
        return;
    }
    // A copy of the list, since cloning may reach back into the source.
    const std::vector<std::shared_ptr<QVModel>> sourceChildren = source.children();
    // Keyed by source pointer so that an input's owner() can be looked up. Because of this,
    // rewiring runs in address order, not child order.
    std::map<const QVModel*, std::shared_ptr<QVModel>> copies;
    for (const auto& child : sourceChildren) {
        std::shared_ptr<QVModel> copy = child->clone(cloneChildren, registerCopies);
        copies[child.get()] = copy;
        appendChild(copy, silent);
    }
    for (const auto& [sourceChild, copy] : copies) {
        for (QVBaseAttribute* output : sourceChild->attributes()) {
            // Only output ports are walked, so each link is handled once, from its output side.
            if (output->connectionType() != QVBaseAttribute::kOutputPort) continue;
            QVBaseAttribute* copiedOutput = copy->attribute(output->name());
            // A copy without an attribute of the same name keeps its links as they are.
            if (!copiedOutput) continue;
            // A copy of the links: reconnecting changes the source's list as it goes.
            const std::vector<QVBaseAttribute*> linked = output->connectedAttributes();
            for (QVBaseAttribute* input : linked) {
                auto target = copies.find(input->owner());
                if (target == copies.end()) continue;
                QVBaseAttribute* copiedInput = target->second->attribute(input->name());
                if (!copiedInput) continue;
                // Disconnecting first keeps the copied output from staying linked to both the
                // source input and the copied one.
                copiedOutput->disconnect(input, true);
                copiedOutput->connect(copiedInput, true);
            }
        }
    }
}
