#include "QVSampleGame.h"

#include "QVGameBuilder.h"
#include "QVSample3DScene.h"
#include "QVSampleObjects.h"
#include "QVStartupScripts.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/attributes/QVAttributeBool.h"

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
    game.addButton(*options, "Sound", "kMuteAllSound", at(Layout::kSoundY), face({200, 130, 30, 255}, "SOUND"));
    game.addButton(*options, "Full Screen", "kFullscreen", at(Layout::kScreenModeY),
                   face({30, 140, 150, 255}, "FULL SCREEN"));
    game.addButton(*options, "Window", "kWindowed", at(Layout::kScreenModeY), face({120, 60, 150, 255}, "WINDOW"));

    QVSampleObjects::add(game, *menu);

    game.startWith(*menu);
    game.write(gameFolder, QVGameStorage::Archive);
    QVStartupScripts::write(gameFolder);
}
