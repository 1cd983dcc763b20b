#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "app/QVRunningWorld.h"
#include "app/QVScoreRecord.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObjectLabel.h"
#include "objects/QVPObjectText.h"

namespace {

class QVPObjectTextTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        scoreTable().clear();
        scoreRecord("Forest").distance = {12.25f, 40.0f, 100.0f};
        scoreRecord("Desert").distance = {0.35f, 7.0f, 9.0f};
        scoreRecord("Forest").points = {5, 50, 500};
        scoreRecord("Forest").coins = {3, 30, 300};
        scoreRecord("Desert").coins = {4, 0, 0};
        scoreRecord("").distance = {1000.0f, 2000.0f, 3000.0f};
        QVRunningWorld::setSceneNameSource([] { return std::optional<std::string>("Forest"); });
    }
    void TearDown() override {
        QVRunningWorld::setSceneNameSource(nullptr);
        scoreTable().clear();
        ObjectTest::TearDown();
    }
};

}  // namespace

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
        EXPECT_EQ(QVPObjectText::scoreText(*label), c.text) << c.world << " " << c.type << " " << c.amount;
    }
}

TEST_F(QVPObjectTextTest, TextWithoutAFontHasNoLabelButStillUpdates) {
    auto label = QVModel::makeModel<QVModelObjectLabel>("Score");
    label->actionAttribute()->setValue("kScoreVector");
    QVPObjectText* text = QVPObjectText::create(label);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->typeFlags(), QVPObject::kText);
    EXPECT_EQ(text->getChildByTag(QVPObjectText::kLabelTag), nullptr);
    text->update(0.5f);
    EXPECT_FLOAT_EQ(text->animationTime(), 0.5f);
    text->restoreInitialState();
    EXPECT_FLOAT_EQ(text->animationTime(), 0.0f);
    EXPECT_EQ(QVPObjectText::create(nullptr), nullptr);
}
