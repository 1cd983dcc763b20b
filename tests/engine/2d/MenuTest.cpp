/*
 * Checks menu buttons against a rendered scene: each test builds a swallowing or non-swallowing
 * menu on the fixture's scene and adds items whose three looks are solid sprites of distinct
 * colours. Touches go straight through the fixture's dispatcher. RecordingItem appends one letter
 * per hook it overrides, so a test reads the order of selection, unselection and activation from
 * one string. Looks are checked by sampling window regions after a draw, and the camera test shows
 * that hit tests use the same projection as drawing.
 */
#include <gtest/gtest.h>

#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/renderer/RenderSceneTest.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

// Records the hooks a button overrides.
class RecordingItem : public MenuItemSprite {
public:
    // Builds an autoreleased item from the three looks with no callback, so the caller owns
    // nothing and the pool holds the reference.
    static RecordingItem* create(Node* normal, Node* selected, Node* disabled) {
        auto* item = new RecordingItem();
        item->initWithNormalSprite(normal, selected, disabled, nullptr);
        item->autorelease();
        return item;
    }
    void selected() override {
        MenuItemSprite::selected();
        log += "s";
    }
    void unselected() override {
        MenuItemSprite::unselected();
        log += "u";
    }
    // The letter is logged before the base method runs, so "a" is recorded ahead of anything the
    // base does.
    void activate() override {
        log += "a";
        MenuItemSprite::activate();
    }
    std::string log;
};

class MenuTest : public RenderSceneTest {
protected:
    // The normal look is green, selected is red and disabled is blue, each 40 x 20. At (100, 50)
    // the item spans x 80..120 and y 40..60, and tests sample an inset 30 x 14 block so the edges
    // don't matter.
    RecordingItem* addItem(Menu* menu, float x, float y) {
        RecordingItem* item = RecordingItem::create(solidSprite(40, 20, {0, 255, 0, 255}),
                                                    solidSprite(40, 20, {255, 0, 0, 255}),
                                                    solidSprite(40, 20, {0, 0, 255, 255}));
        item->setPosition(x, y);
        menu->addChild(item);
        return item;
    }
    // With anchor and position at zero, the menu's space lines up with the scene's, so item
    // positions double as touch coordinates.
    Menu* makeMenu(bool swallow) {
        Menu* menu = Menu::create(swallow);
        menu->setAnchorPoint(Vec2(0, 0));
        menu->setPosition(0, 0);
        scene->addChild(menu);
        return menu;
    }
};

}  // namespace

TEST_F(MenuTest, ItemShowsItsThreeLooks) {
    Menu* menu = makeMenu(true);
    RecordingItem* item = addItem(menu, 100, 50);
    window.draw();
    EXPECT_TRUE(window.regionIs(85, 43, 30, 14, {0, 255, 0}));
    item->selected();
    window.draw();
    EXPECT_TRUE(window.regionIs(85, 43, 30, 14, {255, 0, 0}));
    item->unselected();
    item->setEnabled(false);
    window.draw();
    EXPECT_TRUE(window.regionIs(85, 43, 30, 14, {0, 0, 255}));
    // Away from the item, the cleared window stays black.
    EXPECT_TRUE(window.regionIs(10, 10, 20, 20, {0, 0, 0}));
}

TEST_F(MenuTest, TouchSelectsAndActivatesTheItemUnderIt) {
    Menu* menu = makeMenu(true);
    RecordingItem* item = addItem(menu, 100, 50);
    int activations = 0;
    item->setCallback([&](Ref* sender) {
        EXPECT_EQ(sender, item);
        ++activations;
    });
    // (90, 45) lies inside the 80..120 by 40..60 item, off its centre.
    dispatcher->touchBegan(0, Vec2(90, 45));
    EXPECT_TRUE(item->isSelected());
    // Ending on the item unselects it and then activates it, giving "sua" and one callback.
    dispatcher->touchEnded(0, Vec2(90, 45));
    EXPECT_EQ(item->log, "sua");
    EXPECT_EQ(activations, 1);
    // A touch beside the item claims nothing.
    dispatcher->touchBegan(0, Vec2(10, 10));
    dispatcher->touchEnded(0, Vec2(10, 10));
    EXPECT_EQ(item->log, "sua");
}

TEST_F(MenuTest, MovingOffTheItemUnselectsItWithoutActivating) {
    Menu* menu = makeMenu(true);
    RecordingItem* item = addItem(menu, 100, 50);
    dispatcher->touchBegan(0, Vec2(100, 50));
    // Leaving the item mid-touch unselects it, and the later end then finds nothing to activate,
    // so no "a" is logged.
    dispatcher->touchMoved(0, Vec2(10, 10));
    EXPECT_FALSE(item->isSelected());
    dispatcher->touchEnded(0, Vec2(10, 10));
    EXPECT_EQ(item->log, "su");
}

TEST_F(MenuTest, DisabledOrHiddenItemsAreNotPressed) {
    Menu* menu = makeMenu(true);
    RecordingItem* item = addItem(menu, 100, 50);
    item->setEnabled(false);
    dispatcher->touchBegan(0, Vec2(100, 50));
    dispatcher->touchEnded(0, Vec2(100, 50));
    // The item is re-enabled so that the second press tests only the hidden menu.
    item->setEnabled(true);
    menu->setVisible(false);
    dispatcher->touchBegan(0, Vec2(100, 50));
    dispatcher->touchEnded(0, Vec2(100, 50));
    EXPECT_EQ(item->log, "");
}

TEST_F(MenuTest, SwallowingFollowsTheOneArgument) {
    for (bool swallow : {true, false}) {
        Menu* menu = makeMenu(swallow);
        addItem(menu, 100, 50);
        int below = 0;
        // This listener counts began calls but claims none. It sees the touch only when the menu
        // lets it pass, so swallowing gives 0 and not swallowing gives 1.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](Touch*, Event*) {
            ++below;
            return false;
        };
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
        dispatcher->touchBegan(0, Vec2(100, 50));
        dispatcher->touchEnded(0, Vec2(100, 50));
        EXPECT_EQ(below, swallow ? 0 : 1) << swallow;
        // Removing both keeps the second pass from seeing the first pass's menu or listener.
        dispatcher->removeEventListener(listener);
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, HitTestsGoThroughTheCameraThatDrawsTheMenu) {
    // A UI camera that shows the design area shifted: its (0, 0) is 50 points
    // right of the window's left edge.
    Camera* ui = Camera::createOrthographic(200, 100, -1000, 1000);
    // Left edge -50 and right 150 across the window's 200 points give window x = design x + 50.
    // The item at design x 40 therefore draws at window x 90, and its 40-wide look covers 70..110.
    ui->initOrthographic(-50, 150, 0, 100, -1000, 1000);
    ui->setCameraFlag(CameraFlag::USER2);
    ui->setDepth(100);
    scene->addChild(ui);
    Menu* menu = makeMenu(true);
    RecordingItem* item = addItem(menu, 40, 50);
    // Only the USER2 camera draws the menu, so touch conversion must go through that camera.
    menu->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
    window.draw();
    EXPECT_TRUE(window.regionIs(75, 43, 30, 14, {0, 255, 0}));
    dispatcher->touchBegan(0, Vec2(40, 50));  // where the item would be without the camera
    dispatcher->touchEnded(0, Vec2(40, 50));
    EXPECT_EQ(item->log, "");
    // Window (90, 50) converts to design (40, 50), the item's centre.
    dispatcher->touchBegan(0, Vec2(90, 50));
    dispatcher->touchEnded(0, Vec2(90, 50));
    EXPECT_EQ(item->log, "sua");
}
