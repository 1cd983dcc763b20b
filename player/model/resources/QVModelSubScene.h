#pragma once

#include <string>

#include "model/QVModel.h"
#include "model/QVModelIdentity.h"

class QVModelEntityAsset;

// A reusable piece of a 3D scene: its first entity-asset child is the root of a
// tree of entities that place assets. A copy with its children gets private
// copies of those assets; destroying a sub-scene takes its root entity and the
// assets of the tree out of the model controller.
class QVModelSubScene : public QVModelIdentity<QVModelSubScene, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelSubScene";
    static constexpr const char* kDefaultName = "Sub Scene";

    explicit QVModelSubScene(const std::string& name = kDefaultName);
    QVModelSubScene(const QVModelSubScene& source);
    ~QVModelSubScene() override;

    void copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) override;

private:
    // Each entity of the tree gets a clone of the asset it places; an entity
    // that places none is passed over, its children are not.
    static void copyAssets(QVModelEntityAsset& entity, bool registerCopies);
    static void removeAssets(QVModelEntityAsset& entity);
};
