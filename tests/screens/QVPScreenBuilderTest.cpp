/*
 * Checks how a UI screen is built from a screen model: which child models turn into nodes, how
 * those nodes join the update list, how buttons are wrapped in tagged menus ordered by depth,
 * which camera mask each node takes, and what unlocker children do during a build. The
 * ScreenBuilder fixture creates each child through the controller, registers it and appends it to
 * a screen model, then builds the screen with createForModel followed by init. Results are read
 * back through nodeFor, objectNodes, updateList and the menus found under the UI layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Menu.h"
#include "engine/scene/Camera.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/QVLockStateTable.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectCharacterSelector.h"
#include "objects/QVPObjectImage.h"
#include "objects/QVPObjectText.h"
#include "objects/QVPObjectLoadingBar.h"
#include "screens/QVPScreenUi.h"
#include "screens/ScreenTestSupport.h"

namespace {

class ScreenBuilder : public ScreenTest {
protected:
    // A UI screen of the model, built as the UI screen controller builds one.
    QVPScreenUi* build(const std::shared_ptr<QVModelScreen>& model) {
        // Init runs right after creation; every test reads nodes only from a screen returned here.
        QVPScreenUi* screen = QVPScreenUi::createForModel(model);
        screen->init();
        return screen;
    }

    // Names each child after its class and the screen's child count before it is appended, so a
    // button added after one other child becomes "QVModelObjectButton 1" and repeated classes
    // never share a name. The model is registered with the controller before the screen takes it.
    std::shared_ptr<QVModelObject> addChild(QVModelScreen& screen, const std::string& className, int zDepth = 0) {
        auto model = std::static_pointer_cast<QVModelObject>(controller->createModel(className));
        model->setName(className + " " + std::to_string(screen.children().size()));
        model->setZDepth(zDepth);
        controller->addModel(model);
        screen.appendChild(model);
        return model;
    }

    // Only the UI layer's direct children tagged as menus count, kept in the layer's child order,
    // which the depth test reads as shallowest first.
    static std::vector<engine::Node*> menusOf(const QVPScreen& screen) {
        std::vector<engine::Node*> menus;
        for (engine::Node* child : screen.uiLayer()->getChildren())
            if (child->getTag() == QVPScreen::kMenuTag) menus.push_back(child);
        return menus;
    }
};

// One row of the table below: the child's class, the hidden flag set before the build, and whether
// a node is expected.
struct BuilderChildCase {
    const char* className;
    bool hidden;
    bool makesNode;
};

// Which child models become UI nodes: buttons of any button class, images,
// joysticks, observers, selectors, labels, loading bars, swipe controls and
// entity proxies; the accelerometer (the one object takes the model),
// unlockers, hidden models and models of other classes make none.
const BuilderChildCase kChildCases[] = {
    {"QVModelObjectButton", false, true},
    {"QVModelObjectButtonControl", false, true},
    {"QVModelObjectButton", true, false},
    {"QVModelObjectImage", false, true},
    {"QVModelObjectManipulator", false, true},
    {"QVModelObjectAccelerometer", false, false},
    {"QVModelObjectEventObserver", false, true},
    {"QVModelObjectCharacterSelector", false, true},
    {"QVModelObjectLabel", false, true},
    {"QVModelObjectLoadingBar", false, true},
    {"QVModelObjectLoadingBar", true, false},
    {"QVModelObjectUnlocker", false, false},
    {"QVModelObjectSwipeControl", false, true},
    {"QVModelObjectEntityProxy", false, true},
    {"QVModelObject", false, false},
    {"QVModelObjectAssetCharacter", false, false},
};

}  // namespace

// Ten rows expect a node, so ten object nodes and ten update entries; the two visible button rows
// end with two menus on the layer.
TEST_F(ScreenBuilder, MakesANodeForEachChildItsRowsBuild) {
    auto model = addScreen("Screen", "Screen");
    std::vector<std::shared_ptr<QVModelObject>> children;
    for (const BuilderChildCase& row : kChildCases) {
        auto child = addChild(*model, row.className);
        // Hidden is set before the build so the builder sees it; the hidden button and loading bar
        // rows show that hiding outweighs a class that would otherwise make a node.
        child->hiddenAttribute()->setValue(row.hidden, true);
        children.push_back(child);
    }
    QVPScreenUi* screen = build(model);

    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(std::string(kChildCases[i].className) + (kChildCases[i].hidden ? " (hidden)" : ""));
        engine::Node* node = screen->nodeFor(children[i]);
        EXPECT_EQ(node != nullptr, kChildCases[i].makesNode);
        if (!node) continue;
        // Each node made must also be in the update list, not just in the object map.
        EXPECT_NE(std::find(screen->updateList().begin(), screen->updateList().end(), node),
                  screen->updateList().end());
    }
    EXPECT_EQ(screen->objectNodes().size(), 10u);
    EXPECT_EQ(screen->updateList().size(), 10u);
    EXPECT_EQ(menusOf(*screen).size(), 2u);
}

// The screen's animation state reaches every object that reads its curves by it.
TEST_F(ScreenBuilder, TheScreensAnimationStateReachesItsImagesLabelsButtonsAndSelector) {
    auto model = addScreen("Screen", "Screen");
    auto image = addChild(*model, "QVModelObjectImage");
    auto label = addChild(*model, "QVModelObjectLabel");
    auto selector = addChild(*model, "QVModelObjectCharacterSelector");
    auto button = addChild(*model, "QVModelObjectButton");
    QVPScreenUi* screen = build(model);
    // Set after the build, so the state must reach nodes that already exist.
    screen->setAnimationState(QVPScreen::kClosing);

    auto* imageNode = dynamic_cast<QVPObjectImage*>(screen->nodeFor(image));
    auto* text = dynamic_cast<QVPObjectText*>(screen->nodeFor(label));
    auto* selectorNode = dynamic_cast<QVPObjectCharacterSelector*>(screen->nodeFor(selector));
    auto* buttonNode = dynamic_cast<QVPObjectButton*>(screen->nodeFor(button));
    // Asserted first so a wrong node type stops the test before any null is dereferenced.
    ASSERT_TRUE(imageNode && text && selectorNode && buttonNode);
    EXPECT_EQ(imageNode->animationState(), QVPScreen::kClosing);
    EXPECT_EQ(text->animationState(), QVPScreen::kClosing);
    EXPECT_EQ(selectorNode->animationState(), QVPScreen::kClosing);
    EXPECT_EQ(buttonNode->animationState(), QVPScreen::kClosing);
}

TEST_F(ScreenBuilder, AButtonTheFactoryRefusesGetsNoMenu) {
    auto model = addScreen("Screen", "Screen");
    auto refused = addChild(*model, "QVModelObjectButton");
    // Every third visit only: the first is not one of them.
    refused->attributeAs<QVAttributeFloat>("Interval")->setValue(3.0f, true);
    // The build counts as the first visit, which an interval of 3 skips, so there is no node, no
    // menu and nothing in the object map.
    QVPScreenUi* screen = build(model);
    EXPECT_EQ(screen->nodeFor(refused), nullptr);
    EXPECT_TRUE(menusOf(*screen).empty());
    EXPECT_TRUE(screen->objectNodes().empty());
}

TEST_F(ScreenBuilder, MenusJoinTheLayerShallowestFirstAndTheUpdateListRunsDeepestFirst) {
    auto model = addScreen("Screen", "Screen");
    auto deep = addChild(*model, "QVModelObjectButton", 5);
    auto bar = addChild(*model, "QVModelObjectLoadingBar", 3);
    auto shallow = addChild(*model, "QVModelObjectButton", 1);
    // Children go in deepest first (5, 3, 1), yet the menus come out shallowest first, each
    // carrying its button's depth as its own z-order while the button sits at 0 inside it; the
    // update list ranks by each node's own z-order, so the bar at 3 outranks both buttons at 0 and
    // comes first.
    QVPScreenUi* screen = build(model);

    const std::vector<engine::Node*> menus = menusOf(*screen);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0]->getChildren().front(), screen->nodeFor(shallow));
    EXPECT_EQ(menus[0]->getLocalZOrder(), 1);
    EXPECT_EQ(menus[1]->getChildren().front(), screen->nodeFor(deep));
    EXPECT_EQ(menus[1]->getLocalZOrder(), 5);
    for (engine::Node* menu : menus) {
        // With the menu at the layer's origin and a zero anchor, a button's position is not
        // shifted by its menu.
        EXPECT_EQ(menu->getPosition(), engine::Vec2::ZERO);
        EXPECT_EQ(menu->getAnchorPoint(), engine::Vec2::ZERO);
    }
    EXPECT_EQ(screen->nodeFor(bar)->getLocalZOrder(), 3);
    // A button's own z-order is the one inside its menu, 0.
    ASSERT_EQ(screen->updateList().size(), 3u);
    EXPECT_EQ(screen->updateList()[0], screen->nodeFor(bar));
}

TEST_F(ScreenBuilder, EveryObjectAndTheLayerDrawWithTheScreensCamera) {
    auto model = addScreen("Screen", "Screen");
    auto button = addChild(*model, "QVModelObjectButton");
    auto bar = addChild(*model, "QVModelObjectLoadingBar");
    QVPScreenUi* screen = build(model);

    // The screen's mask is the USER2 camera flag; the layer, each object node, its direct children
    // and each menu must all match it to draw under the screen's camera.
    const unsigned short mask = screen->getCameraMask();
    EXPECT_EQ(mask, static_cast<unsigned short>(engine::CameraFlag::USER2));
    EXPECT_EQ(screen->uiLayer()->getCameraMask(), mask);
    for (engine::Node* node : {screen->nodeFor(button), screen->nodeFor(bar)}) {
        EXPECT_EQ(node->getCameraMask(), mask);
        for (engine::Node* child : node->getChildren()) EXPECT_EQ(child->getCameraMask(), mask);
    }
    for (engine::Node* menu : menusOf(*screen)) EXPECT_EQ(menu->getCameraMask(), mask);
}

TEST_F(ScreenBuilder, AnUnlockerAppliesItsRulesEachTimeItsScreenIsBuilt) {
    auto model = addScreen("Screen", "Screen");
    // Two unlockers of different types on one screen: one names a button lock, the other a
    // character.
    auto items = std::static_pointer_cast<QVModelObjectUnlocker>(addChild(*model, "QVModelObjectUnlocker"));
    items->unlockType()->setValue("kButtonUnlock", true);
    items->object()->setValue("Secret Door", true);
    auto characters = std::static_pointer_cast<QVModelObjectUnlocker>(addChild(*model, "QVModelObjectUnlocker"));
    characters->unlockType()->setValue("kCharacterUnlock", true);
    characters->object()->setValue("Knight", true);
    // Characters are registered in the order Squire, Knight, Rogue, so Knight is checked at index
    // 1 and Rogue, which no unlocker names, stays locked at index 2.
    registered<QVModelAssetCharacter>("Squire");
    registered<QVModelAssetCharacter>("Knight");
    registered<QVModelAssetCharacter>("Rogue");
    lockStateOf("Secret Door") = QVLockStateTable::kLocked;

    QVPScreenUi* first = build(model);
    EXPECT_EQ(lockStateOf("Secret Door"), QVLockStateTable::kUnlocked);
    EXPECT_TRUE(QVPSettingsController::getInstance()->isCharacterUnlocked(1));
    EXPECT_FALSE(QVPSettingsController::getInstance()->isCharacterUnlocked(2));
    // Unlockers make no node of their own; their effect shows only in the lock table and the
    // settings.
    EXPECT_EQ(first->nodeFor(items), nullptr);

    // Locking the door again and rebuilding shows the rules run on every build, not once per
    // model.
    lockStateOf("Secret Door") = QVLockStateTable::kLocked;
    build(model);
    EXPECT_EQ(lockStateOf("Secret Door"), QVLockStateTable::kUnlocked);
}
