/*
 * Checks how keyboard events reach the input controller when they are dispatched through the
 * engine's event dispatcher. The cases cover moving and pressing a menu's highlight, buttons bound
 * to keys, arrows kept by a playing world, back codes, a disabled controller, a recreated
 * controller, and which screen takes keys. showScreen builds and shows a UI screen whose buttons
 * count their activations by model name. Results are read from those counts, from MenuItem
 * selection through highlighted, and from log lines counted in a LogCapture. TearDown destroys the
 * controller so each test gets a fresh one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/objects/screens/QVModelScene.h"
#include "objects/QVPObjectButton.h"
#include "screens/QVPInputController.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"
#include "screens/ScreenTestSupport.h"
#include "support/LogCapture.h"
#include "world3d/QVScreenScene3D.h"

namespace {

constexpr int kKeyA = 124;        // the engine's code of A
constexpr int kKeyValueA = 'A';   // its key value in game data
constexpr int kEnter = 164;
// The value a button's "Keyboard Key" attribute holds to be bound to kEnter, as the Enter test
// below pairs the two.
constexpr int kKeyValueEnter = 0x01000005;

// A stand-in for a 2D world: a screen that shows its own UI screen.
class WorldScreen : public QVPScreen {
public:
    explicit WorldScreen(std::shared_ptr<QVModelScreen> model) : QVPScreen(std::move(model)) {}
    bool isWorld() const override { return true; }
    // The world's own UI screen; ui stays null unless a test sets it.
    QVPScreenUi* uiScreen() const override { return ui; }
    QVPScreenUi* ui = nullptr;
};

// Keys as the window delivers them, through the engine's dispatcher.
void key(int code, bool pressed) {
    // Dispatching through the director's dispatcher delivers the event to every registered
    // keyboard listener, as a window's key would.
    engine::EventKeyboard event(static_cast<engine::KeyCode>(code), pressed);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// A press followed by its release; several tests below act only on the release.
void tap(int code) {
    key(code, true);
    key(code, false);
}

// Counts lines equal to line in full, not lines that merely contain it.
int count(const LogCapture& log, const std::string& line) {
    const auto lines = log.lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class InputKeys : public ScreenTest {
protected:
    void TearDown() override {
        QVPInputController::destroyInstance();
        ScreenTest::TearDown();
    }

    // The current UI screen with buttons at the places, every button counting its activations.
    QVPScreenUi* showScreen(const std::string& name, const std::map<std::string, engine::Vec2>& places,
                            int keyValue = -1) {
        // Each button is named "<screen> <place>" and bound to keyValue, which is -1 by default.
        // Only Middle gets z depth 1, and the tests expect hilightDefaultButton to pick it.
        auto model = addScreen(name, name);
        for (const auto& [button, at] : places) {
            auto buttonModel = addButton(*model, name + " " + button, "", at);
            buttonModel->attributeAs<QVAttributeKey>("Keyboard Key")->setValue(keyValue, true);
            buttonModel->setZDepth(button == "Middle" ? 1 : 0);
        }
        QVPScreenUiController::getInstance()->navigateTo(model);
        // One frame lets navigateTo take effect before currentUi is read.
        frames(1);
        QVPScreenUi* screen = QVPScreenUiController::getInstance()->currentUi();
        countActivations(screen);
        return screen;
    }

    // Replaces every button's callback so that activated counts presses by model name, such as
    // "Menu Middle".
    void countActivations(QVPScreen* screen) {
        for (const auto& [model, node] : screen->objectNodes())
            if (auto* button = dynamic_cast<QVPObjectButton*>(node))
                button->setCallback([this, key = model->name()](engine::Ref*) { ++activated[key]; });
    }

    QVPObjectButton* button(QVPScreen* screen, const std::string& name) const {
        for (const auto& [model, node] : screen->objectNodes())
            if (model->name() == name) return dynamic_cast<QVPObjectButton*>(node);
        return nullptr;
    }

    // Returns the name of the first selected MenuItem in objectNodes order, or "" when none is
    // selected.
    std::string highlighted(QVPScreen* screen) const {
        for (const auto& [model, node] : screen->objectNodes())
            if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->isSelected()) return model->name();
        return "";
    }

    QVPInputController* input = QVPInputController::getInstance();
    std::map<std::string, int> activated;
    LogCapture log;
};

// Middle sits in the center, with Top and Bottom 170 above and below it and Left and Right 268 to
// its sides, so each move from Middle has one obvious target.
const std::map<std::string, engine::Vec2> kPlus = {
    {"Middle", {568, 320}}, {"Top", {568, 490}}, {"Bottom", {568, 150}}, {"Left", {300, 320}}, {"Right", {836, 320}},
};

}  // namespace

// On a desktop the arrows and Enter do on a menu what the controller's D-pad and A do.
TEST_F(InputKeys, ReleasedControllerCodesArrowsAndEnterMoveAndPressTheHighlight) {
    // Each case gives the highlight expected after the release and how many times Middle is
    // activated. For example, code 23 keeps Middle and presses it once, while codes 4, 97 and 7
    // neither move nor press.
    struct Case {
        int code;
        const char* highlighted;
        int presses;
    };
    const Case cases[] = {
        {19, "Menu Top", 0}, {20, "Menu Bottom", 0}, {21, "Menu Left", 0}, {22, "Menu Right", 0},
        {23, "Menu Middle", 1}, {96, "Menu Middle", 1}, {99, "Menu Middle", 1}, {100, "Menu Middle", 1},
        {4, "Menu Middle", 0}, {97, "Menu Middle", 0}, {7, "Menu Middle", 0},
        {26, "Menu Left", 0}, {27, "Menu Right", 0}, {28, "Menu Top", 0}, {29, "Menu Bottom", 0},
        {kEnter, "Menu Middle", 1},
    };
    QVPScreenUi* screen = showScreen("Menu", kPlus);
    for (const Case& c : cases) {
        // Every item is unselected and the default highlight restored, so each case starts from
        // Middle.
        for (const auto& [model, node] : screen->objectNodes())
            if (auto* item = dynamic_cast<engine::MenuItem*>(node)) item->unselected();
        screen->hilightDefaultButton();
        activated.clear();
        key(c.code, true);
        // Presses never act; only the release below moves or presses.
        EXPECT_EQ(highlighted(screen), "Menu Middle") << c.code << ": a press moves nothing";
        key(c.code, false);
        EXPECT_EQ(highlighted(screen), c.highlighted) << c.code;
        EXPECT_EQ(activated["Menu Middle"], c.presses) << c.code;
    }
}

// Enter bound to buttons presses them and not the highlight as well; bound to
// a button that is off, it presses the highlight.
TEST_F(InputKeys, AButtonBoundToEnterTakesItBeforeTheHighlight) {
    // One tap presses both buttons bound to Enter. Middle counts 1, not 2, so the highlight is not
    // pressed again.
    QVPScreenUi* screen = showScreen("Menu", {{"Middle", {568, 320}}, {"Right", {836, 320}}}, kKeyValueEnter);
    screen->hilightDefaultButton();
    tap(kEnter);
    EXPECT_EQ(activated, (std::map<std::string, int>{{"Menu Middle", 1}, {"Menu Right", 1}}));
    button(screen, "Menu Right")->setEnabled(false);
    button(screen, "Menu Middle")->setEnabled(false);
    // With both buttons off, Enter falls to the highlight. Middle is highlighted but disabled, so
    // nothing activates, and across both taps the log shows the highlight taking the key once.
    screen->hilightDefaultButton();
    activated.clear();
    tap(kEnter);
    EXPECT_TRUE(activated.empty()) << "a disabled highlighted button is not pressed either";
    EXPECT_EQ(count(log, "press hilight button"), 1) << "the highlight took the key";
}

// In a world the arrows are the game's: they move no highlight there, while a
// paused 3D world leaves them to the menu over it.
TEST_F(InputKeys, ArrowsMoveNoHighlightWhileAWorldPlays) {
    // The HUD uses the kPlus layout with Middle at z depth 1. The world creator makes a 3D scene
    // for Castle, and the HUD is shown over it.
    auto hud = addScreen("Hud", "Hud");
    for (const auto& [name, at] : kPlus) addButton(*hud, "Hud " + name, "", at, name == "Middle" ? 1 : 0);
    QVPScreenUiController::setWorldCreator(
        [](const std::shared_ptr<QVModelScene>& model) -> engine::Node* { return QVScreenScene3D::create(model); });
    QVPScreenUiController* ui = QVPScreenUiController::getInstance();
    ui->navigateTo(registered<QVModelScene>("Castle"));
    ui->navigateTo(hud);
    frames(1);
    // current3D is read only when a UI screen is current.
    auto* world = dynamic_cast<QVScreenScene3D*>(ui->currentUi() ? ui->current3D() : nullptr);
    ASSERT_NE(world, nullptr);
    QVPScreenUi* screen = ui->currentUi();
    screen->hilightDefaultButton();
    // On a plain menu, code 28 moves the highlight to Top, but here the playing world keeps it.
    // Code 19 still moves it.
    tap(28);
    EXPECT_EQ(highlighted(screen), "Hud Middle") << "the playing world keeps the arrows";
    tap(19);
    EXPECT_EQ(highlighted(screen), "Hud Top") << "a controller's D-pad still moves it";
    world->setPaused(true);
    // Once the world is paused, code 29 moves the highlight down from Top to Middle.
    tap(29);
    EXPECT_EQ(highlighted(screen), "Hud Middle") << "paused, the arrows move the menu's highlight";
    // The 3D part's controllers and creator are torn down before the 2D part builds its own scene.
    QVPScreenUiController::destroyInstance();
    QVPScreenUiController::setWorldCreator(nullptr);
    QVPNavigationController::destroyInstance();

    // A 2D world with no UI screen of its own. After one frame, neither tap below is logged as a
    // keyPressed action by the controller.
    auto* world2D = new WorldScreen(addScreen("World", "World"));
    world2D->autorelease();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(world2D, 0, 0);
    engine::Director::getInstance()->replaceScene(scene);
    frames(1);
    LogCapture lines;
    tap(26);
    tap(kEnter);
    EXPECT_EQ(count(lines, "[QVPInputController] - keyPressed: 14"), 0) << "a 2D world's key bindings have them";
    EXPECT_EQ(count(lines, "[QVPInputController] - keyPressed: 11"), 0);
}

TEST_F(InputKeys, BackCodesOnlyLog) {
    struct Case {
        int code;
        bool pressed;
        int backs;
    };
    // Per the table, a press of 7 and the releases of 4 and 97 each log one back line. A release
    // of 7, a press of 4 and a release of 20 log none.
    const Case cases[] = {{7, true, 1}, {7, false, 0}, {4, false, 1}, {97, false, 1}, {4, true, 0}, {20, false, 0}};
    for (const Case& c : cases) {
        LogCapture lines;
        key(c.code, c.pressed);
        EXPECT_EQ(count(lines, "key Back CLICKED"), c.backs) << c.code << (c.pressed ? " down" : " up");
        // Every event, whatever its code, logs exactly one down or up line.
        EXPECT_EQ(count(lines, c.pressed ? "[QVPInputController] key Down clicked" : "[QVPInputController] key UP"), 1);
    }
}

TEST_F(InputKeys, BoundKeysPressOnlyTheEnabledButtonsOfTheCurrentScreen) {
    // behind is retained so it survives being replaced by front; it is released at the end.
    QVPScreenUi* behind = showScreen("Behind", {{"Button", {300, 320}}}, kKeyValueA);
    behind->retain();
    QVPScreenUi* front = showScreen("Front", {{"On", {300, 320}}, {"Off", {836, 320}}}, kKeyValueA);
    button(front, "Front Off")->setEnabled(false);

    // While A is held, only the enabled button of the current screen is selected. The release
    // unselects it and activates it once.
    key(kKeyA, true);
    EXPECT_TRUE(button(front, "Front On")->isSelected());
    EXPECT_FALSE(button(front, "Front Off")->isSelected());
    EXPECT_FALSE(button(behind, "Behind Button")->isSelected());
    key(kKeyA, false);
    EXPECT_FALSE(button(front, "Front On")->isSelected());
    EXPECT_EQ(activated, (std::map<std::string, int>{{"Front On", 1}}));
    tap(125);  // B: bound to nothing
    EXPECT_EQ(activated, (std::map<std::string, int>{{"Front On", 1}}));
    behind->release();
}

TEST_F(InputKeys, ADisabledControllerOnlyLogsKeys) {
    QVPScreenUi* screen = showScreen("Menu", kPlus, kKeyValueA);
    screen->hilightDefaultButton();
    input->setEnabled(false);
    // The four taps log four down lines and four up lines, and the direct keyPressed(13) logs its
    // own line. Yet nothing moves or activates, and the tap of 7 logs no back line.
    tap(20);
    tap(23);
    tap(kKeyA);
    tap(7);
    input->keyPressed(13);
    EXPECT_EQ(highlighted(screen), "Menu Middle");
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(count(log, "[QVPInputController] key Down clicked"), 4);
    EXPECT_EQ(count(log, "[QVPInputController] key UP"), 4);
    EXPECT_EQ(count(log, "[QVPInputController] - keyPressed: 13"), 1);
    EXPECT_EQ(count(log, "key Back CLICKED"), 0);
}

TEST_F(InputKeys, APressIsHandledOnceAfterTheControllerIsMadeAgain) {
    // Destroying the controller logs one deallocation. The new instance then handles one press
    // with one down line and one back line, so only one listener answers.
    QVPInputController::destroyInstance();
    EXPECT_EQ(count(log, "QVPInputController - deallocated"), 1);
    QVPInputController::getInstance();
    key(7, true);
    EXPECT_EQ(count(log, "[QVPInputController] key Down clicked"), 1);
    EXPECT_EQ(count(log, "key Back CLICKED"), 1);
}

TEST_F(InputKeys, AWorldsOwnUiScreenTakesTheKeysWhileTheWorldRuns) {
    QVPScreenUi* menu = showScreen("Menu", kPlus, kKeyValueA);
    // A screen shown by navigation is both the current UI screen and the running screen.
    EXPECT_EQ(QVPInputController::currentUiScreen(), menu) << "a pushed screen carries no tag";
    EXPECT_EQ(QVPInputController::runningScreen(), menu);

    auto* world = new WorldScreen(addScreen("World", "World"));
    world->autorelease();
    // The world's HUD is made, initialized and added as a child of the world.
    world->ui = QVPScreenUi::createForModel(addScreen("Hud", "Hud"));
    world->ui->init();
    world->addChild(world->ui);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(world, 0, 0);
    engine::Director::getInstance()->replaceScene(scene);
    frames(1);
    // After the scene replacement and a frame, the world's own UI screen is current while the
    // world itself runs. A tap of A then reaches no button on the menu.
    EXPECT_EQ(QVPInputController::currentUiScreen(), world->ui);
    EXPECT_EQ(QVPInputController::runningScreen(), world);
    tap(kKeyA);
    EXPECT_TRUE(activated.empty()) << "the menu behind the world takes no key";
}
