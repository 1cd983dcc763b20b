/*
 * Checks script handles to models: objects that answer a model while the model lives and give
 * nothing once it is gone. The fixture registers assetName, a native that reads the model behind
 * this, and creates one asset model named "Rock". A handle made by modelHandleToJs is then looked
 * up by class through modelOfHandle or a native call. Handles that scripts build themselves carry
 * no model.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <js/PropertyAndElement.h>

#include "model/QVModelController.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"
#include "script/ScriptTestSupport.h"

namespace {

// The name of the model behind an "Asset Model" handle.
bool assetName(JSContext* cx, unsigned argc, JS::Value* vp) {
    // selfModel gives the model only when this is a handle of the given class whose model still
    // lives. Otherwise the native fails, which the tests see as "null reference".
    QVNativeCall call(cx, argc, vp);
    std::shared_ptr<QVModel> model = call.selfModel(QVScriptClassId::AssetModel);
    return model && call.returnString(model->name());
}

class QVScriptModelHandleTest : public ScriptTest {
protected:
    QVScriptModelHandleTest() {
        startContext();
        defineFunction("assetName", guardedNative<assetName>);
        asset = QVModelController::shared()->createModel("QVModelAssetActor");
        asset->setName("Rock");
    }

    // The test's shared owner of the model. Resetting it ends the model, which shows that a handle
    // does not keep its model alive.
    std::shared_ptr<QVModel> asset;
};

TEST_F(QVScriptModelHandleTest, AHandleAnswersItsModelWhileTheModelLives) {
    expose("handle", modelHandleToJs(*context, QVScriptClassId::AssetModel, asset));
    EXPECT_EQ(eval("handle instanceof this['Asset Model']"), "true");
    EXPECT_EQ(eval("assetName.call(handle)"), "Rock");
    JS::RootedValue handle(cx());
    ASSERT_TRUE(evalValue("handle", &handle));
    EXPECT_EQ(modelOfHandle(&handle.toObject(), QVScriptClassId::AssetModel), asset);
    // Asking with another handle class gives null, even for a live model.
    EXPECT_EQ(modelOfHandle(&handle.toObject(), QVScriptClassId::MeshModel), nullptr);
}

TEST_F(QVScriptModelHandleTest, AGoneModelIsANullReferenceNotADanglingPointer) {
    expose("handle", modelHandleToJs(*context, QVScriptClassId::AssetModel, asset));
    asset.reset();
    EXPECT_EQ(attempt("assetName.call(handle)"), "null reference");
    JS::RootedValue handle(cx());
    ASSERT_TRUE(evalValue("handle", &handle));
    EXPECT_EQ(modelOfHandle(&handle.toObject(), QVScriptClassId::AssetModel), nullptr);
}

TEST_F(QVScriptModelHandleTest, AHandleMadeByAScriptHasNoModel) {
    EXPECT_EQ(attempt("assetName.call(new this['Asset Model']())"), "null reference");
    EXPECT_EQ(attempt("assetName.call({})"), "null reference");
}

TEST_F(QVScriptModelHandleTest, OnlyHandleClassesMakeHandles) {
    // Entity is not a handle class and gives null, and so does a null model.
    EXPECT_EQ(modelHandleToJs(*context, QVScriptClassId::Entity, asset), nullptr);
    EXPECT_EQ(modelHandleToJs(*context, QVScriptClassId::AssetModel, nullptr), nullptr);
}

}  // namespace
