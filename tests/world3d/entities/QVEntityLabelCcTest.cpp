/*
 * Checks the label entity, which shows a label object's text inside a 3D sprite and rewrites it
 * from score records or loading progress on each update. The fixture clears the shared controller
 * and the score table, creates a font, writes it out, and builds an entity model whose single
 * child is a label object pointing at that font's id. The other tests cover autohide, which counts
 * only visible time before a two-second fade, and a model with no label object, which shows
 * nothing.
 */
#include <gtest/gtest.h>

#include "QVMediaWriter.h"
#include "app/QVRunningWorld.h"
#include "app/QVScoreRecord.h"
#include "engine/2d/ActionManager.h"
#include "engine/2d/Label.h"
#include "engine/base/Director.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/entities/QVModelEntityLabel.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/SpriteTestSupport.h"
#include "world3d/QVSprite3D.h"
#include "world3d/entities/QVEntityLabelCc.h"

namespace {

class QVEntityLabelCcTest : public SpriteModelTest {
protected:
    void SetUp() override {
        SpriteModelTest::SetUp();
        // A skipped base setup leaves nothing to prepare.
        if (IsSkipped()) return;
        // Clearing the controller and the score table keeps models and scores from earlier tests
        // out of these results.
        QVModelController::shared()->clean();
        scoreTable().clear();
        auto font = std::static_pointer_cast<QVModelFont>(QVModelFont::create());
        QVModelController::shared()->addModel(font);
        QVMediaWriter().write(".", {font});
        entity = QVModel::makeModel<QVModelEntityLabel>("Distance");
        label = QVModel::makeModel<QVModelObjectLabel>("Text");
        // The label refers to the font by its id, written as a string.
        label->fontAttribute()->setValue(std::to_string(font->id()));
        entity->appendChild(label);
    }
    void TearDown() override {
        // The score test installs a static scene-name source, which has to be cleared so it does
        // not leak into later tests.
        QVRunningWorld::setSceneNameSource(nullptr);
        scoreTable().clear();
        SpriteModelTest::TearDown();
    }

    std::shared_ptr<QVModelEntityLabel> entity;
    std::shared_ptr<QVModelObjectLabel> label;
};

}  // namespace

TEST_F(QVEntityLabelCcTest, ShowsTheLabelInA3DSpriteLitByTheWorld) {
    QVEntityLabelCc* node = QVEntityLabelCc::create(entity, nullptr);
    ASSERT_NE(node->labelNode(), nullptr);
    auto* container = dynamic_cast<QVSprite3D*>(node->labelNode()->getParent());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), node);
    // The container is lit only by lights whose flags include bit 1.
    EXPECT_EQ(container->getLightMask(), 1u);
}

TEST_F(QVEntityLabelCcTest, ScoreTextsFollowTheRecordsEveryStep) {
    struct Case {
        const char* world;
        const char* type;
        const char* amount;
        const char* text;
    };
    // Each case creates a new node with the same label. "Road" has a current distance of 12.6,
    // shown rounded as 13. Its best points show as 42. The global distance adds every world's
    // current distance: 12.6 + 2.4 = 15.
    const Case cases[] = {
        {"kCurrentWorld", "kScoreDistance", "", "13"},
        {"kCurrentWorld", "kScorePoints", "kScoreBest", "42"},
        {"kGlobal", "kScoreDistance", "", "15"},
    };
    // "kCurrentWorld" resolves to whichever scene name this source returns.
    QVRunningWorld::setSceneNameSource([] { return std::optional<std::string>("Road"); });
    scoreRecord("Road").distance.current = 12.6f;
    scoreRecord("Road").points.best = 42;
    scoreRecord("Hills").distance.current = 2.4f;
    label->actionAttribute()->setValue("kScoreVector");
    for (const Case& c : cases) {
        label->worldAttribute()->setValue(c.world);
        label->scoreTypeAttribute()->setValue(c.type);
        label->amountAttribute()->setValue(c.amount);
        QVEntityLabelCc* node = QVEntityLabelCc::create(entity, nullptr);
        // The text is written on update, not on creation.
        node->update(0.1f);
        EXPECT_EQ(node->labelNode()->getString(), c.text) << c.world << " " << c.type;
    }
}

TEST_F(QVEntityLabelCcTest, TheLoadingCounterShowsTheProgress) {
    label->actionAttribute()->setValue("kLoadingCounter");
    QVEntityLabelCc* node = QVEntityLabelCc::create(entity, nullptr);
    node->update(0.1f);
    EXPECT_EQ(node->labelNode()->getString(), std::to_string(QVModelController::shared()->loadingProgress()));
}

TEST_F(QVEntityLabelCcTest, AutohideCountsVisibleStepsThenFadesOverTwoSeconds) {
    label->autohideAttribute()->setValue(3.0f);
    QVEntityLabelCc* node = QVEntityLabelCc::create(entity, nullptr);
    // The node is kept alive by hand and entered so it can run the fade action. It leaves and is
    // cleaned up before being released.
    node->retain();
    node->onEnter();
    // Five seconds while hidden do not count toward the three-second autohide.
    node->setVisible(false);
    node->update(5.0f);
    EXPECT_FALSE(node->isFadeStarted());
    node->setVisible(true);
    node->update(2.0f);
    EXPECT_FALSE(node->isFadeStarted());
    // Two visible seconds plus one more reach 3, which starts the fade.
    node->update(1.0f);
    EXPECT_TRUE(node->isFadeStarted());
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    // A zero-length step comes first. One second later, halfway through the two-second fade, the
    // opacity is about 255/2, and after the second second it is 0.
    actions->update(0.0f);
    actions->update(1.0f);
    EXPECT_NEAR(node->labelNode()->getOpacity(), 127, 2);
    actions->update(1.0f);
    EXPECT_EQ(node->labelNode()->getOpacity(), 0);
    node->onExit();
    node->cleanup();
    node->release();
}

TEST_F(QVEntityLabelCcTest, WithoutALabelObjectThereIsNothingToShow) {
    auto bare = QVModel::makeModel<QVModelEntityLabel>("Bare");
    QVEntityLabelCc* node = QVEntityLabelCc::create(bare, nullptr);
    EXPECT_EQ(node->labelNode(), nullptr);
    node->update(0.1f);
    // Even after an update, no child is added for a missing label object.
    EXPECT_EQ(node->getChildrenCount(), 0u);
}
