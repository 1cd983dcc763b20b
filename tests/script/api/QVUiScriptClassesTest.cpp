/*
 * Drives the Ui, Button, Image and Label script classes against a UI screen built from a model the
 * way the screen controller builds one, with its nodes exposed as script globals. The constructor
 * does all the building, and only when the render test window opened; every test skips otherwise.
 * Table cases compare answers and error messages. The named tests check that script calls reach
 * the nodes and that set text sticks through updates. They also check that find keeps returning
 * the right twins while the engine's collector moves them, and that click functions stay rooted
 * only while a button needs them.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <js/HeapAPI.h>

#include "QVPixelFont.h"
#include "app/QVPSettingsController.h"
#include "engine/2d/Label.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/QVModelController.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/media/QVModelFont.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectImage.h"
#include "objects/QVPObjectText.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "script/QVScriptRuntime.h"
#include "script/api/ScriptWorldTestSupport.h"

namespace {

// A UI screen "Hud" with a button and an image both named "Zoom", a text
// "Coins" without a font and a text "Score" in a pixel font showing "0",
// built as the UI screen controller builds one; exposed as `ui`, and its
// objects as `button`, `image`, `label`, `score`.
class UiScriptClassesTest : public ScriptWorldTest {
protected:
    UiScriptClassesTest() {
        // Without a window nothing is built, and the destructor finds screen null.
        if (!window.ok()) return;
        auto model = QVModel::makeModel<QVModelScreen>("Hud");
        auto* controller = QVModelController::shared();
        controller->addModel(model);
        // Makes a model of the given class by name, registers it with the controller and appends
        // it under the screen model, so the screen builds a node for it.
        auto add = [&](const char* className, const char* name) {
            auto child = std::static_pointer_cast<QVModelObject>(controller->createModel(className));
            child->setName(name);
            controller->addModel(child);
            model->appendChild(child);
            return child;
        };
        // Button and image share the name Zoom, so find must return two objects.
        auto buttonModel = add("QVModelObjectButton", "Zoom");
        auto imageModel = add("QVModelObjectImage", "Zoom");
        auto labelModel = add("QVModelObjectLabel", "Coins");
        auto scoreModel = std::static_pointer_cast<QVModelObjectLabel>(add("QVModelObjectLabel", "Score"));
        // The Score label shows "0" in the pixel font; the font attribute takes the font model's
        // id as a string.
        scoreModel->actionAttribute()->setValue("kCustomVector", true);
        scoreModel->textAttribute()->setValue("0", true);
        scoreModel->fontAttribute()->setValue(std::to_string(pixelFont()->id()), true);
        // Retain, init, then clearing the autorelease pool leaves the fixture's retain as what
        // holds the screen.
        screen = QVPScreenUi::createForModel(model);
        screen->retain();
        screen->init();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        // nodeFor maps each child model to its node; a node of another type makes dynamic_cast
        // give null, which the tests assert against.
        button = dynamic_cast<QVPObjectButton*>(screen->nodeFor(buttonModel));
        image = dynamic_cast<QVPObjectImage*>(screen->nodeFor(imageModel));
        text = dynamic_cast<QVPObjectText*>(screen->nodeFor(labelModel));
        scoreText = dynamic_cast<QVPObjectText*>(screen->nodeFor(scoreModel));
        expose("ui", screen);
        expose("button", button);
        expose("image", image);
        expose("label", text);
        expose("score", scoreText);
        run("function v2(v) { return [v.x, v.y].join(); }");
    }
    // screen is null when no window opened or when a test already released it.
    ~UiScriptClassesTest() override {
        if (screen) screen->release();
        QVPScreenUiController::destroyInstance();
        QVPSettingsController::destroyInstance();
    }

    // Registers a font model and writes a pixel font file at its path, creating the folder first,
    // so the label can load it.
    static std::shared_ptr<QVModelFont> pixelFont() {
        auto font = QVModel::makeModel<QVModelFont>("Pixels");
        QVModelController::shared()->addModel(font);
        std::filesystem::create_directories(std::filesystem::path(font->fontPath()).parent_path());
        QVPixelFont::writeFont(font->fontPath(), 1);
        return font;
    }

    // The string of the text's bitmap label.
    static std::string shown(QVPObjectText& text) {
        // The text node keeps its bitmap label under kLabelTag; a missing label answers "no
        // label", which no expected string matches.
        auto* label = dynamic_cast<engine::LabelBMFont*>(text.getChildByTag(QVPObjectText::kLabelTag));
        return label ? label->getString() : "no label";
    }

    // The first member, so the window is constructed before the constructor body checks it.
    RenderTestWindow window{1136, 640, 1136, 640};
    QVPScreenUi* screen = nullptr;
    QVPObjectButton* button = nullptr;
    QVPObjectImage* image = nullptr;
    QVPObjectText* text = nullptr;
    QVPObjectText* scoreText = nullptr;
};

class UiCases : public UiScriptClassesTest, public ::testing::WithParamInterface<ScriptCase> {};

// Button, image and text must all have been found before any script runs against them.
TEST_P(UiCases, AnswerTheirValueOrMessage) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    ASSERT_TRUE(button && image && text);
    EXPECT_EQ(value(GetParam().script), GetParam().expected);
}

// Worked answers: find visits the object map in model address order, so the two Zoom twins may
// come in either order; camera() answers the same object each call; a Ui made by new answers
// undefined for find but null reference for camera.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiCases,
    ::testing::Values(
        ScriptCase{"ui instanceof Ui", "true"},
        // Found in the object map's order, the models' address order: each twin once, in either place.
        ScriptCase{"var found = ui.find('Zoom'); [found.length, found.indexOf(button) >= 0, found.indexOf(image) >= 0]",
                   "2,true,true"},
        ScriptCase{"ui.find('Coins')[0] === label", "true"}, ScriptCase{"ui.find('None').length", "0"},
        ScriptCase{"ui.find()", "expecting 1 argument - name"}, ScriptCase{"ui.find(1)", "expecting string argument"},
        ScriptCase{"ui.create('Nothing')", "Asset not found"},
        ScriptCase{"ui.create('Nothing', label)", "expecting Entity parent argument"},
        ScriptCase{"ui.create()", "expecting 1 or 2 arguments - Name of asset that can be created and optional parent"},
        ScriptCase{"ui.camera() === ui.camera() && ui.camera() instanceof Camera", "true"},
        ScriptCase{"ui.stopBackgroundMusic(), ui.playBackgroundMusic()", "undefined"},
        ScriptCase{"new Ui().find('Zoom')", "undefined"}, ScriptCase{"new Ui().camera()", "null reference"}));

// Opacity reads back as if kept in a byte: 300 gives 44 and -1 gives 255. Assigning onClick
// replaces the earlier function, so after n += 10 one activate gives 10; a non-function or
// throwing function lets activate go on, and reading onClick answers undefined.
INSTANTIATE_TEST_SUITE_P(
    Button, UiCases,
    ::testing::Values(
        ScriptCase{"button.setPosition({x: 2, y: 3}), v2(button.position())", "2,3"},
        ScriptCase{"v2(new Button().position())", "0,0"},
        ScriptCase{"button.setOpacity(300), button.opacity()", "44"},
        ScriptCase{"button.setOpacity(-1), button.opacity()", "255"},
        ScriptCase{"button.setOpacity('a')", "expecting number argument"},
        ScriptCase{"button.setRotation(30), button.rotation()", "30"},
        ScriptCase{"button.setScale({x: 2, y: 0.5}), v2(button.scale())", "2,0.5"},
        ScriptCase{"button.setScale(2)", "expecting Vec2 argument"},
        ScriptCase{"button.activate(1)", "expecting 0 arguments"},
        ScriptCase{"new Button().activate()", "undefined"}, ScriptCase{"new Button().rotation()", "null reference"},
        ScriptCase{"var n = 0; button.onClick = function () { n += 1; }; button.activate(); button.activate(); n",
                   "2"},
        ScriptCase{"var n = 0; button.onClick = function () { n += 1; };"
                   "button.onClick = function () { n += 10; }; button.activate(); n",
                   "10"},
        ScriptCase{"button.onClick = 5; button.activate(); 'went on'", "went on"},
        ScriptCase{"button.onClick = function () { throw new Error('inside'); }; button.activate(); 'went on'",
                   "went on"},
        ScriptCase{"button.onClick = function () { return 1; }; button.onClick", "undefined"}));

// Without an object behind them, Image.setOpacity and Label.dimensions answer undefined, while
// Label.position answers null reference.
INSTANTIATE_TEST_SUITE_P(
    ImageAndLabel, UiCases,
    ::testing::Values(
        ScriptCase{"image.setOpacity(0.5)", "undefined"}, ScriptCase{"image.setOpacity('a')", "expecting number argument"},
        ScriptCase{"image.setVisible(1)", "expecting boolean argument"},
        ScriptCase{"new Image().setOpacity(0.5)", "undefined"},
        ScriptCase{"label.setPosition({x: 10, y: 20}), v2(label.position())", "10,20"},
        ScriptCase{"label.setText(5)", "expecting string argument"},
        ScriptCase{"label.setText()", "expecting 1 argument - text"},
        ScriptCase{"label.setOpacity()", "expecting 1 argument - alpha"},
        ScriptCase{"label.setPosition(1)", "expecting Vec2 argument"},
        ScriptCase{"new Label().dimensions()", "undefined"}, ScriptCase{"new Label().position()", "null reference"}));

// Label opacity lands in the text's alpha and image opacity in the image's alpha factor, both as
// given.
TEST_F(UiScriptClassesTest, OpacityAndVisibilityReachTheObjects) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    run("label.setOpacity(0.5); image.setOpacity(0.25); image.setVisible(false);");
    EXPECT_FLOAT_EQ(text->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image->alphaFactor(), 0.25f);
    EXPECT_FALSE(image->isVisible());
}

// The box is in scene units, while the position stays in the object's own units.
TEST_F(UiScriptClassesTest, LabelDimensionsAndPositionUseTheirOwnUnits) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    EXPECT_EQ(value("label.setPosition({x: 100, y: 50}), v2(label.position())"), "100,50");
    // The box is flat, so max.z is 0, and its width is never negative.
    EXPECT_EQ(value("var d = label.dimensions(); [d.max.x - d.min.x >= 0, d.max.z].join()"), "true,0");
}

// The script's text replaces what the label showed, stays through the object's updates and widens its box.
TEST_F(UiScriptClassesTest, SetTextChangesWhatAFontLabelShows) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    ASSERT_NE(scoreText, nullptr);
    ASSERT_EQ(shown(*scoreText), "0");
    // Both boxes are taken in one run, around the text change: five characters against one must
    // make the box more than three times as wide.
    run("var before = score.dimensions(); score.setText('12345'); var after = score.dimensions();");
    EXPECT_EQ(shown(*scoreText), "12345");
    // An update of the object must not put back the model's text "0".
    scoreText->update(0.5f);
    EXPECT_EQ(shown(*scoreText), "12345");
    EXPECT_EQ(value("after.max.x - after.min.x > 3 * (before.max.x - before.min.x) && before.max.x > before.min.x"), "true");
    // Empty text shows an empty label rather than falling back to the model's text.
    run("score.setText('');");
    EXPECT_EQ(shown(*scoreText), "");
}

// New twins start in the engine's young generation, which moves its survivors
// when it fills up. Finding again and again until that happens makes the move
// fall inside a find, while it builds its answer: each answer still holds the
// very twins the globals hold.
TEST_F(UiScriptClassesTest, FindAnswersTheSameTwinsWhenTheEngineMovesThemMidCall) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    // createJsObject makes fresh twins, which start in the nursery; exposing them again points the
    // globals at these new ones.
    button->createJsObject(QVScriptClassId::Button, button);
    image->createJsObject(QVScriptClassId::Image, image);
    expose("button", button);
    expose("image", image);
    ASSERT_TRUE(js::gc::IsInsideNursery(button->jsObject()) && js::gc::IsInsideNursery(image->jsObject()));
    // Rounds of finds, each far inside the script time limit, until the twins have moved.
    const std::string finds = "var wrong = 0;"
                              "for (var i = 0; i < 1000; ++i) {"
                              "  var found = ui.find('Zoom');"
                              "  if (found.length !== 2 || found.indexOf(button) < 0 || found.indexOf(image) < 0) ++wrong;"
                              "}"
                              "wrong";
    // A round runs 1000 finds; rounds stop once the button's twin has left the nursery or after
    // 1000 rounds, and a round with any wrong find fails at once.
    for (int round = 0; round < 1000 && js::gc::IsInsideNursery(button->jsObject()); ++round)
        ASSERT_EQ(value(finds), "0") << "round " << round;
    // If no minor collection happened within the rounds, the move under test never took place.
    EXPECT_FALSE(js::gc::IsInsideNursery(button->jsObject())) << "the engine moved the twins during the finds";
}

// Root owners the current script runtime holds; compared before and after to see roots taken and
// dropped.
std::size_t rootOwners() { return QVScriptRuntime::current()->rootOwnerCount(); }

// A new click function frees the earlier one's roots, and the button frees the last with itself.
TEST_F(UiScriptClassesTest, AButtonHoldsTheRootsOfItsLatestClickFunctionOnly) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    // One click function adds roots; two more assignments keep the same count, so each replaced
    // function's roots go with it.
    const std::size_t before = rootOwners();
    run("button.onClick = function () {};");
    const std::size_t held = rootOwners();
    EXPECT_GT(held, before);
    run("button.onClick = function () {}; button.onClick = function () {};");
    EXPECT_EQ(rootOwners(), held);
    // Releasing the screen and draining the pool frees the button and the other nodes, whose roots
    // go too, so the count ends below the starting one.
    screen->release();
    screen = nullptr;
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_LT(rootOwners(), before) << "the function's roots went with the button, and the screen's twins";
}

// What the click function throws is logged and cleared; the activation goes on.
TEST_F(UiScriptClassesTest, AThrowingClickFunctionIsLoggedAndTheButtonStillActs) {
    if (!window.ok()) GTEST_SKIP() << "no window";
    // after is set only once activate has returned, so reading 1 shows the script went on past the
    // throw; the message is then looked for in the log.
    run("var after = 0; button.onClick = function () { throw new Error('click failed'); };");
    EXPECT_EQ(value("button.activate(), after = 1, after"), "1");
    bool logged = false;
    for (const std::string& line : log.lines()) logged = logged || line.find("click failed") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
