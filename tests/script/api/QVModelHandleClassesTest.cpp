/*
 * Checks that model handles exposed to scripts answer with their model's values, or with an error
 * message when the call or the handle is bad. The fixture builds sprite, tile sheet, entity, asset
 * and keyframe models in C++ and exposes each under a script name with its class id. Each
 * parameterized case evaluates one expression through value() and compares the resulting string.
 * Two fixed tests check that entity setters called from script reach the C++ model, and that its
 * consumers hear each real change once.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Size.h"
#include "model/ModelTestSupport.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/components/QVModelComponentTileSheet.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "script/api/ScriptWorldTestSupport.h"

namespace {

// Returns the container, not the sprite. Size and SourceSize both get width by height, so the
// handle made from spriteOfSize(32, 16) answers size() as "32,16".
std::shared_ptr<QVModelSpriteContainer> spriteOfSize(float width, float height) {
    auto container = QVModel::makeModel<QVModelSpriteContainer>("Tiles");
    auto sprite = QVModel::makeModel<QVModelSprite>("Tiles");
    sprite->attributeAs<QVAttributeSize>("Size")->setValue(engine::Size(width, height), true);
    sprite->attributeAs<QVAttributeSize>("SourceSize")->setValue(engine::Size(width, height), true);
    container->appendChild(sprite);
    return container;
}

// Handles of models the test keeps: a sprite, a tile sheet of two tiles, an
// entity model with a child entity, an asset and two keyframe animations.
class QVModelHandleClassesTest : public ScriptWorldTest {
protected:
    // setTileSheetCount(2) must run before tilePairs() is indexed at 0 and 1. The sheet holds the
    // 32 by 16 sprite, so sheet.texture().size().x reads 32.
    QVModelHandleClassesTest() {
        sprite = spriteOfSize(32, 16);
        sheet = QVModel::makeModel<QVModelComponentTileSheet>("Sheet");
        sheet->setTileSheetCount(2);
        sheet->tilePairs()[0].second->setValue(engine::Vec2(8, 12), true);
        sheet->tilePairs()[1].second->setValue(engine::Vec2(20, 30), true);
        sheet->appendChild(sprite);
        asset = QVModel::makeModel<QVModelAssetObstacle>("Crate");
        asset->appendChild(QVModel::makeModel<QVModelComponentAnimation3D>("Mesh"));
        root = QVModel::makeModel<QVModelEntityAsset>("Root", asset);
        root->appendChild(QVModel::makeModel<QVModelEntityAsset>("Arm", asset));
        // The cases expect root.children() to give a single "true", so this non-entity child is
        // left out of children() and only "Arm" is listed.
        root->appendChild(QVModel::makeModel<QVModelComponentAnimation3D>("Not an entity"));
        bend = keyframes("Bend", 1.5f);
        swing = keyframes("Swing", 2.0f);
        // Only this local holds the model. The gone.name() case expects "null reference" after the
        // constructor has returned.
        auto gone = QVModel::makeModel<QVModelAssetObstacle>("Gone");
        exposeHandle("sprite", QVScriptClassId::SpriteModel, sprite);
        // The container has no sprite, so its handle answers size() as "0,0".
        empty = QVModel::makeModel<QVModelSpriteContainer>("Empty");
        exposeHandle("empty", QVScriptClassId::SpriteModel, empty);
        exposeHandle("sheet", QVScriptClassId::TileSheetModel, sheet);
        exposeHandle("root", QVScriptClassId::EntityModel, root);
        exposeHandle("asset", QVScriptClassId::AssetModel, asset);
        exposeHandle("gone", QVScriptClassId::AssetModel, gone);
        exposeHandle("bend", QVScriptClassId::KeyframeAnimationModel, bend);
        exposeHandle("swing", QVScriptClassId::KeyframeAnimationModel, swing);
        // Joins a vector's x, y and z with commas, so the entity cases can compare whole vectors
        // as strings such as "1,2,3".
        run("function v3(v) { return [v.x, v.y, v.z].join(); }");
    }

    // Sets Duration to the given seconds. bend (1.5) and swing (2.0) read back as "1.5,2".
    static std::shared_ptr<QVModelKeyframeAnimation> keyframes(const std::string& name, float seconds) {
        auto model = QVModel::makeModel<QVModelKeyframeAnimation>(name);
        model->attributeAs<QVAttributeFloat>("Duration")->setValue(seconds, true);
        return model;
    }

    // Exposes the model under the global name in this fixture's app(), tagged with the script
    // class the handle should behave as.
    void exposeHandle(const char* name, QVScriptClassId id, const std::shared_ptr<QVModel>& model) {
        exposeModelHandle(app(), name, id, model);
    }

    std::shared_ptr<QVModelSpriteContainer> sprite;
    std::shared_ptr<QVModelSpriteContainer> empty;
    std::shared_ptr<QVModelComponentTileSheet> sheet;
    std::shared_ptr<QVModelAssetObstacle> asset;
    std::shared_ptr<QVModelEntityAsset> root;
    std::shared_ptr<QVModelKeyframeAnimation> bend;
    std::shared_ptr<QVModelKeyframeAnimation> swing;
};

class ModelHandleCases : public QVModelHandleClassesTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ModelHandleCases, AnswerTheirValueOrMessage) { EXPECT_EQ(value(GetParam().script), GetParam().expected); }

// The tileSize cases show the index truncated toward zero: 1.9 reads tile 1 (x 20), and -0.5 reads
// tile 0 (x 8). Indexes 2 and -1 give empty entries in the join. sheet.texture() ===
// sheet.texture() is false because each call returns a new handle object.
INSTANTIATE_TEST_SUITE_P(
    Values, ModelHandleCases,
    ::testing::Values(
        ScriptCase{"[sprite.size().x, sprite.size().y].join()", "32,16"},
        ScriptCase{"[empty.size().x, empty.size().y].join()", "0,0"},
        ScriptCase{"new SpriteModel().size()", "null reference"}, ScriptCase{"sprite.size(1)", "expecting 0 arguments"},
        ScriptCase{"[sheet.tileSize(0).x, sheet.tileSize(1).y, sheet.tileSize(1.9).x].join()", "8,30,20"},
        ScriptCase{"[sheet.tileSize(2), sheet.tileSize(-1), sheet.tileSize(-0.5).x].join()", ",,8"},
        ScriptCase{"sheet.tileSize()", "expecting 1 argument - index"},
        ScriptCase{"sheet.tileSize(0, 1)", "expecting 1 argument - index"},
        ScriptCase{"sheet.tileSize('0')", "expecting 1 argument - index"},
        ScriptCase{"sheet.padding()", "4"},
        ScriptCase{"[sheet.texture().size().x, sheet.texture() === sheet.texture()].join()", "32,false"},
        ScriptCase{"root.children().map(function (c) { return c.parents()[0].id() === root.id(); }).join()", "true"},
        ScriptCase{"root.children()[0].children().length", "0"},
        ScriptCase{"root.setPosition(1, 2, 3), root.setRotation(0, 90, 0), root.setScale(2, 2, 2),"
                   "[v3(root.position()), v3(root.rotation()), v3(root.scale())].join(' ')",
                   "1,2,3 0,90,0 2,2,2"},
        ScriptCase{"v3(root.children()[0].scale())", "1,1,1"},
        // The attributes' bounds are the finite floats: what lies beyond comes back clamped, a NaN as the minimum.
        ScriptCase{"root.setPosition(Infinity, -1e39, NaN), v3(root.position())",
                   "3.4028234663852886e+38,-3.4028234663852886e+38,-3.4028234663852886e+38"},
        ScriptCase{"root.setRotation(1e39, 0, 0), root.setScale(-Infinity, 1, 1), [root.rotation().x, root.scale().x].join()",
                   "3.4028234663852886e+38,-3.4028234663852886e+38"},
        ScriptCase{"root.setPosition(1, 2)", "expecting 3 arguments - x,y,z position"},
        ScriptCase{"root.setRotation()", "expecting 3 arguments - x,y,z rotation"},
        ScriptCase{"root.setScale(1, 2, 'a')", "expecting 3 number arguments"},
        ScriptCase{"new EntityModel().id()", "null reference"},
        ScriptCase{"[asset.name(), bend.name(), bend.duration(), swing.duration()].join()", "Crate,Bend,1.5,2"},
        ScriptCase{"asset.duration", "undefined"}, ScriptCase{"bend.name(1)", "expecting 0 arguments"},
        ScriptCase{"gone.name()", "null reference"}));

// The script setter writes through to the C++ model, not only to the handle.
TEST_F(QVModelHandleClassesTest, EntityModelSettersReachTheModel) {
    run("root.setPosition(4, 5, 6);");
    EXPECT_EQ(root->position(), engine::Vec3(4, 5, 6));
}

// Observers hear of a change once; the same value again, or one clamped to the value held, is no change.
TEST_F(QVModelHandleClassesTest, EntityModelSettersTellTheObserversOfEachChange) {
    RecordingConsumer observer;
    // The observer lives on the stack while root is a fixture member, so it must be removed before
    // the test returns or root would keep a dangling pointer.
    root->addConsumer(&observer);
    // Each pair makes one event. The second setPosition repeats 1,2,3. Infinity and 1e39 both
    // clamp to the largest float. Both NaNs become the minimum. So three events are recorded, each
    // for component 0.
    run("root.setPosition(1, 2, 3); root.setPosition(1, 2, 3);"
        "root.setScale(Infinity, 1, 1); root.setScale(1e39, 1, 1);"
        "root.setRotation(NaN, 0, 0); root.setRotation(NaN, 0, 0);");
    root->removeConsumer(&observer);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"attribute Position 0", "attribute Scale 0", "attribute Rotation 0"}));
}

}  // namespace
