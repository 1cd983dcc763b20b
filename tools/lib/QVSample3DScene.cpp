/*
 * Assembles the sample's 3D world into the game: a scene with background, fog and camera, a
 * stacked pair of crate entities, the other sample sections, a HUD with back, game-over, control
 * and script pieces, and a menu Play button leading into the scene. The scene and camera are built
 * before the sections that take them, and the HUD before the pieces that attach to it. Only the
 * scene, camera, crate asset and the two crate entities are passed to addModel here.
 */
#include "QVSample3DScene.h"

#include "QVGameBuilder.h"
#include "QVSampleLightsAndPhysics.h"
#include "QVSampleControls.h"
#include "QVSampleMedia.h"
#include "QVSampleMeshes.h"
#include "QVSamplePhysics.h"
#include "QVSampleRoad.h"
#include "QVSampleScripts.h"
#include "QVSampleWorldLabel.h"
#include "QVSampleWorldScripts.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetObstacle.h"

namespace {

// World units from the camera.
constexpr float kFogStart = 1500.0f;
constexpr float kFogEnd = 3000.0f;

// Makes an entity showing the asset at the position; the caller decides whose child it becomes.
std::shared_ptr<QVModelEntityAsset> placeAsset(const std::string& name, const std::shared_ptr<QVModelAsset>& asset,
                                               const engine::Vec3& position) {
    auto entity = QVModel::makeModel<QVModelEntityAsset>(name, asset);
    entity->setPosition(position);
    return entity;
}

// The HUD's observer hears the world's game over (G) and opens a screen that
// says so over the world, which it pauses; RESTART, or Escape, plays the
// scene again under its HUD.
void addGameOver(QVGameBuilder& game, QVModelScreen& hud) {
    using Screen = QVSample3DScene::GameOver;
    auto screen = game.addScreen(Screen::kScreenName, Screen::kScreenName);
    auto title = QVModel::makeModel<QVModelObjectImage>("World Game Over Title");
    title->setImage(
        game.addPicture("World Game Over Title", QVMediaImage::button(560, 140, Screen::kTitleColour, "GAME OVER")));
    title->setStickToEdge(false);
    title->setPosition({568.0f, Screen::kTitleY});
    screen->appendChild(title);
    // The title and the button share x 568, so they stand in one column at kTitleY and kRestartY.
    auto restart = game.addButton(*screen, "World Restart", "kRestartButton", {568.0f, Screen::kRestartY},
                                  QVMediaImage::button(460, 100, Screen::kRestartColour, "RESTART / ESC"));
    restart->attributeAs<QVAttributeKey>("Keyboard Key")->setValue(Screen::kRestartKey, true);

    auto observer = QVModel::makeModel<QVModelObjectEventObserver>("World Game Over");
    observer->attributeAs<QVAttributeStringList>("Event Type")->setValue("kGameOver", true);
    // The redirect port is what opens the screen when the event is heard; the observer itself
    // lives on the HUD, not on the game-over screen.
    QVGameBuilder::lead(*observer->getRedirectPort(), *screen);
    hud.appendChild(observer);
}

}  // namespace

void QVSample3DScene::add(QVGameBuilder& game, QVModelScreen& menu, const engine::Vec2& playButtonAt,
                          QVMediaImage playFace) {
    auto scene = QVModel::makeModel<QVModelScene>("Sample World");
    scene->backgroundColorAttribute()->setValue(engine::Color4F(kRed, kGreen, kBlue, 255.0f), true);

    auto camera = QVModel::makeModel<QVModelCamera>("Camera");
    camera->setPosition(engine::Vec3(0.0f, 4.0f, 10.0f));
    camera->setRotation(engine::Vec3(-20.0f, 0.0f, 0.0f));
    camera->setProjection("kPerspective");
    // Haze: the far ground fades into the sky, and nothing is drawn past where it has.
    scene->attributeAs<QVAttributeBool>("Fog")->setValue(true, true);
    scene->attributeAs<QVAttributeFloat>("Fog Start Distance")->setValue(kFogStart, true);
    scene->attributeAs<QVAttributeFloat>("Fog End Distance")->setValue(kFogEnd, true);
    // Uses kFogEnd as well, so the two values must be changed together to keep the drawing cut-off
    // inside full fog.
    camera->attributeAs<QVAttributeFloat>("Render Distance")->setValue(kFogEnd, true);
    scene->appendChild(camera);

    auto crate = QVModel::makeModel<QVModelAssetObstacle>("Crate");
    // One crate asset backs both entities; Top Crate is a child of the stack, placed 1 unit up.
    auto stack = placeAsset("Crate Stack", crate, engine::Vec3(0.0f, 0.0f, 0.0f));
    stack->appendChild(placeAsset("Top Crate", crate, engine::Vec3(0.0f, 1.0f, 0.0f)));
    scene->appendChild(stack);
    // The meshes section is the only one that also receives the crate asset.
    QVSampleMeshes::add(game, *scene, *crate);
    QVSampleMedia::add(game, *scene);
    QVSampleWorldLabel::add(game, *scene);
    QVSampleLightsAndPhysics::add(game, *scene, *camera);
    QVSampleRoad::add(game, *scene);
    QVSamplePhysics::add(game, *scene);
    QVSampleWorldScripts::add(game, *scene);

    auto hud = game.addScreen("HUD", "HUD");
    game.addButton(*hud, "Back", "kBackButton", engine::Vec2(kBackX, kBackY),
                   QVMediaImage::button(200, 80, {70, 80, 110, 255}, "BACK"));
    QVGameBuilder::lead(*scene->uiPort(), *hud);
    addGameOver(game, *hud);
    // The controls' resume button lines up in x with the menu's Play button, at the controls' own
    // kResumeY.
    QVSampleControls::add(game, *scene, *hud, engine::Vec2(playButtonAt.x, QVSampleControls::kResumeY));
    QVSampleScripts::add(game, *scene, *hud);

    game.addModel(scene);
    game.addModel(camera);
    game.addModel(crate);
    game.addModel(stack);
    // The stack's one appended child is Top Crate, which front() returns here.
    game.addModel(stack->children().front());

    // The Play button goes on the menu last and leads to the scene through its port.
    auto play = game.addButton(menu, "Play", "", playButtonAt, std::move(playFace));
    QVGameBuilder::lead(*play->getPort(), *scene);
}
