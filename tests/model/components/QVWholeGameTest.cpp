#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/LoadingTestSupport.h"
#include "model/QVModelClassTable.h"
#include "model/components/CatalogueTestSupport.h"

namespace {

class WholeGame : public GameDataTest {};

// One model of every class the records may name, written by the game-data writer and read
// by the player's loader, comes back as a model of the same class with the same attributes.
TEST_F(WholeGame, OneModelOfEveryClassLoadsBack) {
    QVGameDataWriter writer;
    std::vector<std::shared_ptr<QVModel>> sources;
    for (const QVModelClassRow& row : modelClassTable()) {
        std::shared_ptr<QVModel> model = row.create();
        ASSERT_TRUE(model) << row.className;
        sources.push_back(model);
    }
    ASSERT_EQ(sources.size(), 143u);
    for (const auto& model : sources) writer.add(model);
    writeFolder(writer);
    loadWhole();
    EXPECT_FALSE(controller->loadFailed());

    for (const auto& source : sources) {
        SCOPED_TRACE(source->className());
        std::shared_ptr<QVModel> loaded = controller->getModelById(source->id());
        ASSERT_TRUE(loaded);
        EXPECT_NE(loaded, source);
        EXPECT_STREQ(loaded->className(), source->className());
        EXPECT_EQ(catalogue::signature(*loaded), catalogue::signature(*source));
    }
}

}  // namespace
