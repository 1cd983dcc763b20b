#include "model/resources/QVModelSubScene.h"

#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"

QVModelSubScene::QVModelSubScene(const std::string& name) : QVModelIdentity(name) {}

QVModelSubScene::QVModelSubScene(const QVModelSubScene& source) : QVModelIdentity(source) {}

QVModelSubScene::~QVModelSubScene() {
    std::shared_ptr<QVModelEntityAsset> root = firstChildOfClass<QVModelEntityAsset>();
    if (!root) return;
    QVModelController::shared()->removeModel(root);
    removeAssets(*root);
}

void QVModelSubScene::copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) {
    QVModel::copyChildren(source, cloneChildren, registerCopies, silent);
    if (!cloneChildren) return;
    if (std::shared_ptr<QVModelEntityAsset> root = firstChildOfClass<QVModelEntityAsset>())
        copyAssets(*root, registerCopies);
}

void QVModelSubScene::copyAssets(QVModelEntityAsset& entity, bool registerCopies) {
    if (std::shared_ptr<QVModelAsset> asset = entity.asset())
        entity.setAsset(std::static_pointer_cast<QVModelAsset>(asset->clone(true, registerCopies)));
    for (const auto& child : entity.childrenOfClass<QVModelEntityAsset>()) copyAssets(*child, registerCopies);
}

void QVModelSubScene::removeAssets(const QVModelEntityAsset& entity) {
    QVModelController::shared()->removeModel(entity.asset());
    for (const auto& child : entity.childrenOfClass<QVModelEntityAsset>()) removeAssets(*child);
}
