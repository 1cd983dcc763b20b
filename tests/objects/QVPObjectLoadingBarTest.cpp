#include <gtest/gtest.h>

#include "QVGameBuilder.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/controls/QVModelObjectLoadingBar.h"
#include "objects/QVPObjectLoadingBar.h"
#include "support/TempDirectory.h"

namespace {

// The bar in a running scene whose default camera shows the 1136 x 640
// design area one point to one pixel, and a small game on disk whose loading
// sets the controller's progress.
class LoadingBar : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no window";
        scene = engine::Scene::create();
        window.run(scene);
        controller->clean();
        QVGameBuilder game("Bar");
        game.startWith(*game.addScreen("Menu", "Menu"));
        game.write(".", QVGameStorage::Folder);
        controller->clean();
        installKeyTable({});
        model = QVModel::makeModel<QVModelObjectLoadingBar>("Bar");
        model->setPosition({568, 320});
    }
    void TearDown() override {
        controller->clean();
        installKeyTable({});
    }

    // Loads until the progress reaches at least the value; the progress reached.
    int loadTo(int progress) {
        for (int step = 0; step < 10000 && controller->loadingProgress() < progress; ++step)
            if (controller->loadNextFromFiles()) break;
        return controller->loadingProgress();
    }

    QVPObjectLoadingBar* showBar() {
        QVPObjectLoadingBar* bar = QVPObjectLoadingBar::create(model);
        scene->addChild(bar);
        return bar;
    }

    // Whether the pixel row through the bar's middle is lit at x (window pixels from the left): the bar's
    // grey at three quarters blends to about 143 over black.
    bool litAt(int x) const {
        auto p = window.pixel(x, 320);
        return p[0] > 100 && p[1] > 100 && p[2] > 100;
    }

    TempDirectory folder{{.enter = true}};
    RenderTestWindow window{1136, 640, 1136, 640};
    engine::Scene* scene = nullptr;
    QVModelController* controller = QVModelController::shared();
    std::shared_ptr<QVModelObjectLoadingBar> model;
};

}  // namespace

TEST_F(LoadingBar, TheFillEndsWhereTheProgressSays) {
    showBar();
    for (int wanted : {0, 30, 60, 100}) {
        const int progress = loadTo(wanted);
        window.draw();
        const int fillEnd = 368 + 400 * progress / 100;
        if (progress > 0) {
            EXPECT_TRUE(litAt(fillEnd - 3)) << progress;
        }
        if (progress < 100) {
            EXPECT_FALSE(litAt(fillEnd + 3)) << progress;
        }
        EXPECT_FALSE(litAt(780)) << "right of the bar, " << progress;
        EXPECT_FALSE(window.regionIs(568, 326, 4, 4, {143, 143, 143}, 40)) << "above the bar, " << progress;
    }
    EXPECT_EQ(controller->loadingProgress(), 100);
    EXPECT_TRUE(litAt(700));
}

TEST_F(LoadingBar, RotatingOrScalingTheBarLeavesTheDrawnBarAsItIs) {
    loadTo(100);
    model->rotationAttribute()->setValue(90.0f, true);
    model->setScale({3.0f, 3.0f});
    QVPObjectLoadingBar* bar = showBar();
    EXPECT_FLOAT_EQ(bar->getRotation(), 90.0f);
    window.draw();
    EXPECT_TRUE(litAt(400));
    EXPECT_TRUE(litAt(740));
    EXPECT_FALSE(window.regionIs(566, 340, 4, 4, {143, 143, 143}, 40));
}

TEST_F(LoadingBar, TheBarFollowsItsModelsPositionAndGivesItsChildrenTheOpacity) {
    QVPObjectLoadingBar* bar = showBar();
    auto* child = engine::Sprite::create();
    bar->addChild(child);
    model->setPosition({568, 200});
    model->opacityAttribute()->setValue(0.5f, true);
    bar->update(0.25f);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(568, 200));
    EXPECT_EQ(child->getOpacity(), 127);
    EXPECT_FLOAT_EQ(bar->animationTime(), 0.25f);
    bar->restart();
    EXPECT_EQ(bar->animationTime(), 0.0f);
    loadTo(100);
    window.draw();
    auto p = window.pixel(500, 200);
    EXPECT_GT(p[0], 100) << "drawn where the node is";
}
