/*
 * Tests QVModelSubScene. Cloning with children gives each asset entity in the tree its own asset
 * copy, while cloning without children shares the entities and their assets. Destroying a
 * sub-scene takes its root entity and the assets below it out of the controller. The fixture
 * supplies the controller and the registered check, and a helper builds entities bound to an
 * asset.
 */
#include <gtest/gtest.h>

#include "model/ModelTestSupport.h"
#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/resources/QVModelSubScene.h"
#include "support/ControllerTest.h"

namespace {

class ModelSubScene : public ControllerTest {
protected:
    // Builds a named asset entity around the given asset, which may be nullptr.
    static std::shared_ptr<QVModelEntityAsset> entity(const std::string& name, std::shared_ptr<QVModelAsset> asset) {
        return QVModel::makeModel<QVModelEntityAsset>(name, std::move(asset));
    }
};

}  // namespace

// clone(true, true) reaches the nested child entity as well. Each asset is copied as a new object
// with the same name, and both copies are registered with the controller.
TEST_F(ModelSubScene, CloneWithChildrenGivesEveryEntityItsOwnAsset) {
    auto subScene = QVModelSubScene::create();
    auto assetA = QVModel::makeModel<QVModelAsset>("assetA"), assetB = QVModel::makeModel<QVModelAsset>("assetB");
    auto root = entity("root", assetA);
    root->appendChild(entity("child", assetB));
    subScene->appendChild(root);
    controller->addModel(subScene);

    auto copy = subScene->clone(true, true);
    auto copiedRoot = copy->firstChildOfClass<QVModelEntityAsset>();
    ASSERT_TRUE(copiedRoot);
    auto copiedChild = copiedRoot->firstChildOfClass<QVModelEntityAsset>();
    ASSERT_TRUE(copiedChild);
    EXPECT_NE(copiedRoot->asset(), assetA);
    EXPECT_EQ(copiedRoot->asset()->name(), "assetA");
    EXPECT_NE(copiedChild->asset(), assetB);
    EXPECT_TRUE(registered(copiedRoot->asset()));
    EXPECT_TRUE(registered(copiedChild->asset()));
}

// Without children, the copy holds the very same root entity, and the root keeps its original
// asset.
TEST_F(ModelSubScene, CloneWithoutChildrenSharesThemAndCopiesNoAsset) {
    auto subScene = QVModelSubScene::create();
    auto asset = QVModel::makeModel<QVModelAsset>("asset");
    auto root = entity("root", asset);
    subScene->appendChild(root);
    auto copy = subScene->clone(false, false);
    EXPECT_EQ(copy->firstChildOfClass<QVModelEntityAsset>(), root);
    EXPECT_EQ(root->asset(), asset);
}

// An entity that places nothing is passed over; the entities below it still get their copies.
TEST_F(ModelSubScene, AnEntityWithoutAnAssetIsPassedOver) {
    auto subScene = QVModelSubScene::create();
    auto asset = QVModel::makeModel<QVModelAsset>("asset");
    auto root = entity("root", nullptr);
    root->appendChild(entity("child", asset));
    subScene->appendChild(root);

    auto copy = subScene->clone(true, false);
    auto copiedRoot = copy->firstChildOfClass<QVModelEntityAsset>();
    EXPECT_FALSE(copiedRoot->asset());
    auto copiedChild = copiedRoot->firstChildOfClass<QVModelEntityAsset>();
    ASSERT_TRUE(copiedChild->asset());
    EXPECT_NE(copiedChild->asset(), asset);

    // The copy is released before the source so both teardown walks run over a tree whose root has
    // no asset.
    copy.reset();  // destroying it walks the same tree
    subScene.reset();
}

// root and both assets are registered first. Releasing the only sub-scene handle then removes all
// three, including the asset of the nested child.
TEST_F(ModelSubScene, DestructionTakesTheRootEntityAndTheAssetsOutOfTheController) {
    auto subScene = QVModelSubScene::create();
    auto assetA = QVModel::makeModel<QVModelAsset>("assetA"), assetB = QVModel::makeModel<QVModelAsset>("assetB");
    auto root = entity("root", assetA);
    root->appendChild(entity("child", assetB));
    subScene->appendChild(root);
    controller->addModel(root);
    controller->addModel(assetA);
    controller->addModel(assetB);
    ASSERT_TRUE(registered(root));

    subScene.reset();
    EXPECT_FALSE(registered(root));
    EXPECT_FALSE(registered(assetA));
    EXPECT_FALSE(registered(assetB));
}

// With no asset entity at the root, teardown leaves the registered plain child alone.
TEST_F(ModelSubScene, DestructionWithoutAnEntityRemovesNothing) {
    auto subScene = QVModelSubScene::create();
    auto other = TestModel::make("other");
    subScene->appendChild(other);
    controller->addModel(other);
    subScene.reset();
    EXPECT_TRUE(registered(other));
}
