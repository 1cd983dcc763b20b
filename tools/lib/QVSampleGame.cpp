#include "QVSampleGame.h"

#include "QVGameBuilder.h"
#include "QVSample3DScene.h"
#include "QVSampleEffects.h"
#include "QVSampleObjects.h"
#include "QVSampleShop.h"
#include "QVShaderSources.h"
#include "QVStartupScripts.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/objects/screens/QVModelRandomNode.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/references/QVAttributeSound.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"

namespace {

using Layout = QVSampleGame::Layout;

QVMediaImage face(QVMediaImage::Colour fill, const std::string& text) {
    return QVMediaImage::button(Layout::kButtonWidth, Layout::kButtonHeight, fill, text);
}

engine::Vec2 at(float y) { return engine::Vec2(Layout::kCentreX, y); }

QVMediaImage splash() {
    QVMediaImage image = QVMediaImage::solid(1136, 640, {24, 28, 40, 255});
    const std::string title = "QV SAMPLE";
    image.drawText(title, (image.width - QVMediaImage::textWidth(title, 10)) / 2, 220, 10, {230, 230, 240, 255});
    return image;
}

// The menu's coin toss: a button leads through a random node to "Heads" or
// "Tails", each a screen whose one button goes back.
void addCoinToss(QVGameBuilder& game, QVModelScreen& menu) {
    auto toss = game.addButton(menu, "Toss", "", at(Layout::kCoinTossY), face({90, 90, 100, 255}, "TOSS A COIN"));
    auto node = QVModel::makeModel<QVModelRandomNode>("Coin");
    QVGameBuilder::lead(*toss->getPort(), *node);
    auto heads = game.addScreen("Heads", "Heads");
    game.addButton(*heads, "Heads Back", "kBackButton", at(Layout::kBackY), face({210, 170, 40, 255}, "HEADS"));
    QVGameBuilder::lead(*node->attribute("Out 1"), *heads);
    auto tails = game.addScreen("Tails", "Tails");
    game.addButton(*tails, "Tails Back", "kBackButton", at(Layout::kBackY), face({150, 160, 170, 255}, "TAILS"));
    QVGameBuilder::lead(*node->attribute("Out 2"), *tails);
    game.writer().add(node);
}

// The options' buttons lie at several depths, the back button deepest, so that a
// keyboard highlight starts there; visiting the options unlocks an item.
void addHighlightField(QVModelScreen& options) {
    const std::pair<const char*, int> kDepths[] = {{"Back", 3}, {"Sound", 2}, {"Full Screen", 1}, {"Window", 1}};
    for (const auto& [name, depth] : kDepths)
        for (const auto& button : options.childrenOfKind<QVModelObjectButton>())
            if (button->name() == name) button->setZDepth(depth);
    auto unlocker = QVModel::makeModel<QVModelObjectUnlocker>("Options Unlocker");
    unlocker->unlockType()->setValue("kButtonUnlock", true);
    unlocker->object()->setValue("Options Visited", true);
    options.appendChild(unlocker);
}

// Squares in the four corners of the design area show that the whole area is
// drawn, in a window and in full screen.
void addCorners(QVGameBuilder& game, QVModelScreen& options) {
    const int side = static_cast<int>(Layout::kCornerSide);
    auto picture = game.addPicture("Corner", QVMediaImage::solid(side, side, Layout::kCornerColour));
    const float near = Layout::kCornerSide / 2.0f;
    const engine::Vec2 corners[] = {{near, near}, {1136.0f - near, near}, {near, 640.0f - near},
                                    {1136.0f - near, 640.0f - near}};
    for (const engine::Vec2& corner : corners) {
        auto square = QVModel::makeModel<QVModelObjectImage>("Corner");
        square->setImage(picture);
        square->setStickToEdge(false);
        square->setPosition(corner);
        options.appendChild(square);
    }
}

// The sound button says whether the sound is on; its selected face, which the
// player shows while the sound is off, is a face of its own, unlike the dimmed
// face of a highlighted button.
void addSoundButton(QVGameBuilder& game, QVModelScreen& options) {
    auto sound =
        game.addButton(options, "Sound", "kMuteAllSound", at(Layout::kSoundY), face(Layout::kSoundOn, "SOUND ON"));
    sound->attributeAs<QVAttributeSprite>("Image Selected")
        ->setSprite(game.addPicture("Sound Off", face(Layout::kSoundOff, "SOUND OFF")));
}

// Enter plays and Escape exits from the menu; the options are walked with the
// highlight keys or a game controller.
void addKeyBindings(QVModelScreen& menu) {
    const std::pair<const char*, int> kBindings[] = {{"Play", Layout::kPlayKey}, {"Exit", Layout::kExitKey}};
    for (const auto& [name, key] : kBindings)
        for (const auto& button : menu.childrenOfKind<QVModelObjectButton>())
            if (button->name() == name) button->attributeAs<QVAttributeKey>("Keyboard Key")->setValue(key, true);
}

}  // namespace

void QVSampleGame::write(const std::filesystem::path& gameFolder) {
    QVGameBuilder game("QV Sample");
    game.writer().media().setSplash(splash());
    game.addLoadingBar(*game.startScreen(), at(Layout::kLoadingBarY));

    auto menu = game.addScreen("Menu", "QVPScreenMainMenu");
    auto music = game.addSound("Menu Music", {{261.63, 329.63, 392.0, 523.25, 392.0, 329.63}, 0.3});
    menu->setMusic(music);
    menu->loopMusicAttribute()->setValue(true, true);
    auto options = game.addScreen("Options", "Options");

    auto toOptions = game.addButton(*menu, "Options", "", at(Layout::kOptionsY), face({40, 140, 70, 255}, "OPTIONS"));
    QVGameBuilder::lead(*toOptions->getPort(), *options);
    QVSample3DScene::add(game, *menu, at(Layout::kPlayY), face({60, 90, 170, 255}, "PLAY"));
    game.addButton(*menu, "Exit", "kExitButton", at(Layout::kExitY), face({170, 50, 50, 255}, "EXIT"));

    game.addButton(*options, "Back", "kBackButton", at(Layout::kBackY), face({70, 80, 110, 255}, "BACK"));
    addSoundButton(game, *options);
    game.addButton(*options, "Full Screen", "kFullscreen", at(Layout::kScreenModeY),
                   face({30, 140, 150, 255}, "FULL SCREEN"));
    game.addButton(*options, "Window", "kWindowed", at(Layout::kScreenModeY), face({120, 60, 150, 255}, "WINDOW"));

    auto meadow = QVSampleObjects::add(game, *menu);
    QVSampleEffects::add(game, *menu, *meadow);
    QVSampleShop::add(game, *menu);
    addHighlightField(*options);
    addCorners(game, *options);
    addCoinToss(game, *menu);
    addKeyBindings(*menu);

    game.startWith(*menu);
    game.write(gameFolder, QVGameStorage::Archive);
    QVStartupScripts::write(gameFolder);
    QVShaderSources::write(gameFolder);
    QVSampleEffects::writeFiles(gameFolder);
}
