/*
 * Keeps the assets placed by a sub-scene's entity tree tied to that sub-scene. After the base
 * copy, copyChildren replaces each entity's asset with a clone, but only when children were
 * cloned. The destructor removes the root and each placed asset from the shared QVModelController.
 * Both walks use forEachEntityBelow, which visits an entity and then its entity-asset children,
 * depth first.
 */
#include "model/resources/QVModelSubScene.h"

#include <vector>

#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"

QVModelSubScene::QVModelSubScene(const std::string& name) : QVModelIdentity(name) {}

QVModelSubScene::QVModelSubScene(const QVModelSubScene& source) : QVModelIdentity(source) {}

QVModelSubScene::~QVModelSubScene() {
    // Only the first entity-asset child counts as the root; a sub-scene without one removes
    // nothing.
    std::shared_ptr<QVModelEntityAsset> root = firstChildOfClass<QVModelEntityAsset>();
    if (!root) return;
    QVModelController::shared()->removeModel(root);
    removeAssets(*root);
}

void QVModelSubScene::copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) {
    QVModel::copyChildren(source, cloneChildren, registerCopies, silent);
    // When children were not cloned, the entities keep the assets they already had, and no asset
    // is cloned.
    if (!cloneChildren) return;
    if (std::shared_ptr<QVModelEntityAsset> root = firstChildOfClass<QVModelEntityAsset>())
        copyAssets(*root, registerCopies);
}

namespace {

// The entity and the entities below it through entity children, depth first,
// with a work list: the data chooses how deep they go.
template <class Visit>
void forEachEntityBelow(QVModelEntityAsset& entity, Visit visit) {
    std::vector<QVModelEntityAsset*> pending{&entity};
    while (!pending.empty()) {
        QVModelEntityAsset* next = pending.back();
        pending.pop_back();
        visit(*next);
        const auto children = next->childrenOfClass<QVModelEntityAsset>();
        // Children are pushed last-first, so the first child is popped next. For a root R with
        // children A and B, the visit order is R, then A and everything below A, then B.
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(child->get());
    }
}

}  // namespace

void QVModelSubScene::copyAssets(QVModelEntityAsset& entity, bool registerCopies) {
    forEachEntityBelow(entity, [registerCopies](QVModelEntityAsset& each) {
        if (std::shared_ptr<QVModelAsset> asset = each.asset())
            each.setAsset(std::static_pointer_cast<QVModelAsset>(asset->clone(true, registerCopies)));
    });
}

void QVModelSubScene::removeAssets(QVModelEntityAsset& entity) {
    forEachEntityBelow(entity, [](QVModelEntityAsset& each) { QVModelController::shared()->removeModel(each.asset()); });
}
