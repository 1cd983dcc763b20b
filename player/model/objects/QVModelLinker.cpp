#include "model/objects/QVModelLinker.h"

#include <unordered_set>

#include "model/objects/QVModelObject.h"

namespace {

// The linkers among the owners of the attributes that refer to the model.
std::vector<std::shared_ptr<QVModelLinker>> linkersReferring(const QVModel& model) {
    std::vector<std::shared_ptr<QVModelLinker>> linkers;
    for (QVBaseAttribute* attribute : model.referencingAttributes()) {
        QVModel* owner = attribute->owner();
        if (!owner) continue;
        if (auto linker = modelCast<QVModelLinker>(owner->sharedPtr())) linkers.push_back(std::move(linker));
    }
    return linkers;
}

}  // namespace

QVModelLinker::QVModelLinker(const std::string& name) : QVModelIdentity(name) {}

QVModelLinker::QVModelLinker(const QVModelLinker& source) : QVModelIdentity(source) {}

// The group is walked with a work list rather than by recursion, so that a long chain of
// linked objects cannot exhaust the stack.
std::vector<std::shared_ptr<QVModelLinker>> QVModelLinker::getLinkersOf(const std::shared_ptr<QVModel>& object,
                                                                        bool recursive) {
    std::vector<std::shared_ptr<QVModelLinker>> found;
    std::unordered_set<const QVModel*> foundSet;
    std::unordered_set<const QVModel*> visited;
    std::vector<std::shared_ptr<QVModel>> pending{object};
    while (!pending.empty()) {
        std::shared_ptr<QVModel> next = std::move(pending.back());
        pending.pop_back();
        if (!next || !visited.insert(next.get()).second) continue;
        for (auto& linker : linkersReferring(*next)) {
            if (!foundSet.insert(linker.get()).second) continue;
            found.push_back(linker);
            if (!recursive) continue;
            // B is pushed first so that A is searched first, as the depth-first walk goes.
            pending.push_back(linker->getObjectB());
            pending.push_back(linker->getObjectA());
        }
        if (!recursive) break;
    }
    return found;
}
