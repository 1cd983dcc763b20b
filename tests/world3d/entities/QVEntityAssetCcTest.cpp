/*
 * Checks QVEntityAssetCc without GL. It keeps its asset's mesh components and name, and spaces
 * their global depths only with no world or a flat one. It also hits rays against component boxes
 * and keeps a position moved in its two-dimensional form. BoxedMesh stands in for every animation
 * component, taking its depth from its model name and a fixed unit box. The fixture registers it
 * in its constructor and removes it in its destructor.
 */
#include <gtest/gtest.h>

#include <limits>

#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentFactory.h"
#include "engine/math/Ray.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/objects/QVModelObjectEntityProxy.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// A mesh component with a unit box around its entity and a depth of its own.
class BoxedMesh : public QVComponentAnimation3D {
public:
    void init(const std::shared_ptr<QVModelComponent>& model) override {
        QVComponentAnimation3D::init(model);
        // Model names here are numbers such as "7" or "3"; std::stof throws on any other name.
        depth_ = std::stof(model->name());
    }
    // Attached as a plain component: these tests run without GL, so it builds no node or material.
    void attachToCompound(QVCompound* compound) override { QVComponent::attachToCompound(compound); }
    engine::AABB transformedAABB() const override { return engine::AABB({-1, -1, -1}, {1, 1, 1}); }
    engine::AABB worldAABB() const override { return transformedAABB(); }
    float depth() const override { return depth_; }
    // Answers one more than the base, and the entity builds the next mesh's depth on that answer,
    // as the depth test shows.
    float setGlobalDepth(float depth) override { return QVComponent::setGlobalDepth(depth) + 1.0f; }

private:
    float depth_ = 0.0f;
};

class AssetEntity : public ::testing::Test {
protected:
    AssetEntity() {
        QVComponentFactory::addKind(QVModelComponentAnimation3D::staticTypeId(), [] { return new BoxedMesh(); });
    }
    ~AssetEntity() override { QVComponentFactory::removeKind(QVModelComponentAnimation3D::staticTypeId()); }

    // An entity whose asset has meshes of these depths (their names).
    QVEntityAssetCc* withMeshes(std::initializer_list<const char*> depths, QVScreenScene3D* scene = nullptr) {
        auto asset = QVModel::makeModel<QVModelAssetObstacle>("Crate");
        for (const char* depth : depths) asset->appendChild(QVModel::makeModel<QVModelComponentAnimation3D>(depth));
        return QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("", asset), scene);
    }

    static QVScreenScene3D* worldWith(bool essential, bool flat) {
        auto scene = QVModel::makeModel<QVModelScene>("World");
        scene->attributeAs<QVAttributeBool>("Essential Mode")->setValue(essential, true);
        scene->attributeAs<QVAttributeBool>("2D Mode")->setValue(flat, true);
        return QVScreenScene3D::create(scene);
    }
};

}  // namespace

TEST_F(AssetEntity, KeepsItsMeshComponentsAndTakesItsAssetsName) {
    QVEntityAssetCc* entity = withMeshes({"1", "2"});
    EXPECT_EQ(entity->meshComponents().size(), 2u);
    EXPECT_EQ(entity->getName(), "Crate");
}

TEST_F(AssetEntity, SpacesComponentDepthsOnlyWithoutAWorldOrInAFlatOne) {
    struct Case {
        bool world;
        bool essential;
        bool flat;
        bool applied;
    };
    // With no world the order is applied. An essential world that is not flat ignores it and
    // global z stays 0. An essential flat world applies it.
    for (const Case& c : {Case{false, false, false, true}, Case{true, true, false, false}, Case{true, true, true, true}}) {
        QVEntityAssetCc* entity = withMeshes({"7", "3"}, c.world ? worldWith(c.essential, c.flat) : nullptr);
        entity->setGlobalZOrder(5.0f);
        EXPECT_EQ(entity->getGlobalZOrder(), c.applied ? 5.0f : 0.0f);
        if (!c.applied) continue;
        // The shallower mesh first, 0.0001 above the order; the next 0.0001 above what the first answered.
        EXPECT_FLOAT_EQ(entity->components()[1]->globalDepth(), 5.0001f);
        // Depth 3 is shallower, so components()[1] goes first at 5 + 0.0001 and answers 6.0001;
        // components()[0] then gets 6.0001 + 0.0001 = 6.0002.
        EXPECT_FLOAT_EQ(entity->components()[0]->globalDepth(), 6.0002f);
    }
}

TEST_F(AssetEntity, HitsARayAtTheNearestComponentBox) {
    QVEntityAssetCc* entity = withMeshes({"1"});
    float distance = 0.0f;
    EXPECT_TRUE(entity->rayHit(engine::Ray({0, 0, 10}, {0, 0, -1}), distance));
    // Starting at z = 10 and heading along -z, the ray meets the unit box's face at z = 1 after 9.
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_FALSE(entity->rayHit(engine::Ray({5, 0, 10}, {0, 0, -1}), distance));
    // A miss sets distance to float max instead of leaving the earlier 9.
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
    // An entity made without an asset has an empty local box.
    EXPECT_TRUE(QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("", nullptr), nullptr)
                    ->localAABB()
                    .isEmpty());
}

TEST_F(AssetEntity, TheTwoDimensionalFormKeepsWhatMovedItBesidesTheObject) {
    auto proxy = QVModel::makeModel<QVModelObjectEntityProxy>("Proxy");
    proxy->setPosition(engine::Vec2(100, 50));
    proxy->appendChild(QVModel::makeModel<QVModelEntityAsset>("", nullptr));
    QVEntityAssetCc* entity = QVEntityAssetCc::createForObject(proxy, nullptr);
    ASSERT_NE(entity->getModel(), nullptr);
    EXPECT_EQ(entity->getPosition(), engine::Vec2(100, 50));
    entity->setPosition(entity->getPosition() + engine::Vec2(10, 0));
    // The update keeps the moved x of 110 rather than putting it back to the proxy's 100.
    entity->update(0.1f);
    EXPECT_EQ(entity->getPosition(), engine::Vec2(110, 50));
}
