/*
 * Builds one model of every object class, fills each with non-default values and points its
 * reference attributes at shared target, asset and sprite models. QVGameDataWriter writes them,
 * the folder is loaded back, and every loaded model is compared with its source by attribute
 * lines, packed record and packed connections. Filling and reference setting happen before the
 * models are added and written. installKeysOf runs after loading and before any pack comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/LoadingTestSupport.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/references/QVAttributeAsset.h"
#include "model/references/QVAttributeObject.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {

// Classes are created in this order; index 5 is QVModelObjectAssetUnit, which the test uses when
// it adds a spawner child.
const char* const kObjectClasses[] = {
    "QVModelObject",          "QVModelLinker",           "QVModelObjectAsset",    "QVModelObjectAssetCharacter",
    "QVModelObjectAssetPowerup", "QVModelObjectAssetUnit", "QVModelObjectEntityProxy", "QVModelObjectBackground",
    "QVModelObjectImage",     "QVModelObjectLight",      "QVModelObjectLabel",    "QVModelObjectMirror",
};

// Gives every value attribute a value other than its default, silently.
void fill(QVModel& model) {
    // Only the first matching cast is applied to each attribute, and attributes matching none are
    // left as they are. The bool is negated, so it differs from whatever default it had.
    for (QVBaseAttribute* attribute : model.attributes()) {
        if (auto* a = dynamic_cast<QVBaseAttributeFundamental<bool>*>(attribute)) a->setValue(!a->value(), true);
        else if (auto* a = dynamic_cast<QVBaseAttributeFundamental<std::int32_t>*>(attribute)) a->setValue(-4, true);
        else if (auto* a = dynamic_cast<QVBaseAttributeFundamental<float>*>(attribute)) a->setValue(2.5f, true);
        else if (auto* a = dynamic_cast<QVBaseAttributePoint*>(attribute)) a->setValue({3.0f, -1.5f}, true);
        else if (auto* a = dynamic_cast<QVAttributeValue<engine::Size>*>(attribute)) a->setValue({64, 32}, true);
        else if (auto* a = dynamic_cast<QVAttributeValue<engine::Color4F>*>(attribute)) a->setValue({9, 8, 7, 6}, true);
        else if (auto* a = dynamic_cast<QVAttributeString*>(attribute)) a->setValue(a->name() + " text", true);
    }
}

class ObjectGameData : public GameDataTest {};

}  // namespace

// One filled model of every class, with its references, written by the game-data writer
// and loaded by the player, comes back with the same records.
TEST_F(ObjectGameData, EveryClassLoadsBackFromTheWrittenGame) {
    QVGameDataWriter writer;
    writer.add(controller->createModel("QVModelGeneralSettings"));
    auto target = std::static_pointer_cast<QVModelObject>(controller->createModel("QVModelObject"));
    auto asset = std::static_pointer_cast<QVModelAsset>(controller->createModel("QVModelAssetObstacle"));
    auto picture = std::static_pointer_cast<QVModelSpriteContainer>(controller->createModel("QVModelSpriteContainer"));
    std::vector<std::shared_ptr<QVModel>> sources;
    for (const char* className : kObjectClasses) {
        std::shared_ptr<QVModel> model = controller->createModel(className);
        fill(*model);
        for (QVBaseAttribute* attribute : model->attributes()) {
            if (auto* a = dynamic_cast<QVAttributeObject*>(attribute)) a->setModel(target);
            else if (auto* a = dynamic_cast<QVAttributeAsset*>(attribute)) a->setModel(asset);
            else if (auto* a = dynamic_cast<QVAttributeSprite*>(attribute)) a->setSprite(picture);
        }
        sources.push_back(model);
    }
    // sources[5] is the asset unit; the spawner child is what makes hasSpawner true after loading.
    sources[5]->appendChild(controller->createModel("QVModelComponentSpawner"));
    writer.add(target);
    writer.add(asset);
    writer.add(picture);
    for (const auto& model : sources) writer.add(model);
    writeFolder(writer);
    loadWhole();

    // Keys for the source classes are installed before either model is packed for comparison.
    installKeysOf(sources);
    for (const auto& source : sources) {
        SCOPED_TRACE(source->className());
        std::shared_ptr<QVModel> loaded = controller->getModelById(source->id());
        ASSERT_TRUE(loaded);
        // The loaded model must be a different object carrying the source's id, so the comparison
        // is not made against itself.
        ASSERT_NE(loaded, source);
        EXPECT_STREQ(loaded->className(), source->className());
        EXPECT_EQ(describeAttributes(*loaded), describeAttributes(*source));
        EXPECT_EQ(recordText([&](QVMessagePackMap& m) { loaded->pack(m); }),
                  recordText([&](QVMessagePackMap& m) { source->pack(m); }));
        EXPECT_EQ(recordText([&](QVMessagePackMap& m) { loaded->packConnections(m); }),
                  recordText([&](QVMessagePackMap& m) { source->packConnections(m); }));
    }
    // The unit's obstacle asset has to resolve to the written asset by id.
    auto unit = std::static_pointer_cast<QVModelObjectAssetUnit>(controller->getModelById(sources[5]->id()));
    EXPECT_TRUE(unit->hasSpawner());
    EXPECT_EQ(unit->getObstacleAsset()->id(), asset->id());
}
