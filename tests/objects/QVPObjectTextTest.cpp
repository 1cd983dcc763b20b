/*
 * Tests text objects: score texts chosen by world, score type and amount, a label without a font,
 * and a loading counter that shows the progress at every load step. QVPObjectTextTest fills the
 * score table and makes the scene name source report "Forest" as the current world.
 * LoadingCounterText needs a GL context, writes a one-glyph pixel font to disk and loads a small
 * game step by step while reading the label after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "QVPixelFont.h"
#include "app/QVRunningWorld.h"
#include "app/QVScoreRecord.h"
#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/GLTestContext.h"
#include "engine/renderer/TextureCache.h"
#include "model/LoadingTestSupport.h"
#include "model/resources/media/QVModelFont.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObjectLabel.h"
#include "objects/QVPObjectText.h"

namespace {

class QVPObjectTextTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        scoreTable().clear();
        // Each triple reads as current, best, total, as the expected texts show. Forest distance
        // has current 12.25, best 40 and total 100.
        scoreRecord("Forest").distance = {12.25f, 40.0f, 100.0f};
        scoreRecord("Desert").distance = {0.35f, 7.0f, 9.0f};
        scoreRecord("Forest").points = {5, 50, 500};
        scoreRecord("Forest").coins = {3, 30, 300};
        scoreRecord("Desert").coins = {4, 0, 0};
        // The unnamed record is where global best values come from: the global best distance
        // expects its 2000, while the global current sums only Forest and Desert.
        scoreRecord("").distance = {1000.0f, 2000.0f, 3000.0f};
        // Makes kCurrentWorld resolve to Forest.
        QVRunningWorld::setSceneNameSource([] { return std::optional<std::string>("Forest"); });
    }
    void TearDown() override {
        // Cleared so later tests do not see Forest as the running world.
        QVRunningWorld::setSceneNameSource(nullptr);
        scoreTable().clear();
        ObjectTest::TearDown();
    }
};

// A game of loose files loaded step by step under a label that a digits font shows.
class LoadingCounterText : public GameDataTest {
protected:
    void SetUp() override {
        // The label and font need a GL context, so without one the test is skipped.
        if (!context.ok()) GTEST_SKIP() << "no GL context: " << context.error();
        GameDataTest::SetUp();
    }
    void TearDown() override {
        // Drops the caches, pending autoreleased objects and the director that making the label
        // fills, so each test starts without them.
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        engine::Director::destroyInstance();
        GameDataTest::TearDown();
    }

    // The counter label; its node keeps the font once made, whatever the load cleans.
    QVPObjectText* counter() {
        auto font = QVModel::makeModel<QVModelFont>("Digits");
        controller->addModel(font);
        // The font file is written before the label node is made, so the node can load it when it
        // is created.
        std::filesystem::create_directories(std::filesystem::path(font->fontPath()).parent_path());
        QVPixelFont::writeFont(font->fontPath(), 1);
        auto label = QVModel::makeModel<QVModelObjectLabel>("Loading Counter");
        label->actionAttribute()->setValue("kLoadingCounter");
        // The font is referenced by its model id written as text.
        label->fontAttribute()->setValue(std::to_string(font->id()));
        return QVPObjectText::create(label);
    }

    static std::string shown(QVPObjectText& text) {
        // Updating first makes the label show the current progress before it is read.
        text.update(0.0f);
        auto* node = dynamic_cast<engine::LabelBMFont*>(text.getChildByTag(QVPObjectText::kLabelTag));
        // A missing label gives a text that matches no number, so the comparison fails.
        return node ? node->getString() : "no label";
    }

    GLTestContext context;
};

}  // namespace

TEST_F(LoadingCounterText, ShowsTheLoadingProgressAtEveryStepFromZeroToAHundred) {
    QVGameDataWriter writer;
    writer.add(controller->createModel("QVModelGeneralSettings"));
    writeFolder(writer);
    QVPObjectText* text = counter();
    ASSERT_NE(text, nullptr);
    // Before the archive is opened the counter shows 0.
    EXPECT_EQ(shown(*text), "0") << "before loading starts";
    controller->openDataArchive("data/data.pkg", password());
    controller->clean();
    std::vector<int> progress;
    // Capped at 10000 steps in case loading never reports done.
    for (bool done = false; !done && progress.size() < 10000;) {
        done = step();
        progress.push_back(controller->loadingProgress());
        ASSERT_EQ(shown(*text), std::to_string(progress.back())) << "step " << progress.size();
    }
    EXPECT_EQ(shown(*text), "100");
    // The progress never goes down from one step to the next.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](int value) { return value > 0 && value < 100; }), 10)
        << "the counter passes through the values between";
}

TEST_F(QVPObjectTextTest, ScoreTextsReadTheScoreRecords) {
    struct Case {
        const char* world;
        const char* type;
        const char* amount;
        const char* text;
    };
    const Case cases[] = {
        {"kGlobal", "kScoreDistance", "kScoreCurrent", "13"},   // 12.6 summed over the worlds, rounded
        {"kGlobal", "kScoreDistance", "kScoreBest", "2000"},
        {"kCurrentWorld", "kScoreDistance", "kScoreCurrent", "12"},
        {"kCurrentWorld", "kScoreDistance", "kScoreBest", "40"},
        {"kCurrentWorld", "kScorePoints", "kScoreTotal", "500"},
        {"Desert", "kScoreCoins", "kScoreCurrent", "4"},
        {"Forest", "anything else", "kScoreBest", "30"},     // any other type shows coins
        {"kGlobal", "kScoreCoins", "", "7"},
        {"Nowhere", "kScorePoints", "kScoreCurrent", "0"},  // a record made on demand
    };
    for (const Case& c : cases) {
        auto label = QVModel::makeModel<QVModelObjectLabel>("Score");
        label->worldAttribute()->setValue(c.world);
        label->scoreTypeAttribute()->setValue(c.type);
        label->amountAttribute()->setValue(c.amount);
        // Score texts are computed from the label model alone, without a node.
        EXPECT_EQ(QVPObjectText::scoreText(*label), c.text) << c.world << " " << c.type << " " << c.amount;
    }
}

TEST_F(QVPObjectTextTest, TextWithoutAFontHasNoLabelButStillUpdates) {
    auto label = QVModel::makeModel<QVModelObjectLabel>("Score");
    label->actionAttribute()->setValue("kScoreVector");
    QVPObjectText* text = QVPObjectText::create(label);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->typeFlags(), QVPObject::kText);
    // Without a font attribute no label child is made, yet the object still counts as text.
    EXPECT_EQ(text->getChildByTag(QVPObjectText::kLabelTag), nullptr);
    text->update(0.5f);
    EXPECT_FLOAT_EQ(text->animationTime(), 0.5f);
    // Restoring the initial state resets the animation time to 0.
    text->restoreInitialState();
    EXPECT_FLOAT_EQ(text->animationTime(), 0.0f);
    // A null model gives no object.
    EXPECT_EQ(QVPObjectText::create(nullptr), nullptr);
}
