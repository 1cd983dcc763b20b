/*
 * Adds the script-driven parts of the 3D scene: the HUD's coin and hit counts, a zoom button and a
 * pulse image, and a "Scripts" entity whose script component carries the music and zoom factor.
 * The script finds its HUD objects by name ("Hud Hits", "Zoom", "Pulse"), so the names given here
 * to the label, button and image must match those strings. The script keeps retrying that search
 * on each update until it succeeds. The asset, component and entity are registered with the game
 * after the entity is in the scene.
 */
#include "QVSampleScripts.h"

#include <memory>
#include <string>

#include "QVGameBuilder.h"
#include "QVSampleObjects.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelSound.h"

namespace {

// The HUD's objects are found once the HUD is the current screen; a left
// click casts the ray under the pointer into the physics world.
const char kScript[] = R"(var hud = null;
var time = 0;
var hitCount = 0;
var wasPressed = false;
var light = null;

function start() {
    BackgroundMusic.play(component.attribute("Music"), true);
    var lights = component.scene().entities().filter(function (e) { return e instanceof globalThis["Point Light"]; });
    light = lights.length > 0 ? lights[0] : null;
}

function findHud() {
    var ui = component.ui();
    if (!ui) return null;
    var text = ui.find("Hud Hits")[0];
    var zoom = ui.find("Zoom")[0];
    var pulse = ui.find("Pulse")[0];
    if (!text || !zoom || !pulse) return null;
    zoom.onClick = function () {
        var camera = component.scene().camera();
        camera.setFieldOfView(camera.fieldOfView() * component.attribute("Zoom Factor"));
        log("Zoom: field of view " + Math.round(camera.fieldOfView()));
    };
    text.setText(String(hitCount));
    return {text: text, pulse: pulse};
}

function castRay() {
    var camera = component.scene().camera();
    var ray = camera.screenRay(Input.mousePosition());
    var far = {x: ray.origin.x + ray.direction.x * 200, y: ray.origin.y + ray.direction.y * 200,
               z: ray.origin.z + ray.direction.z * 200};
    var hits = component.scene().physicsWorld().rayTest(ray.origin, far).bodies;
    var named = hits.filter(function (hit) { return hit.object && hit.object.parentEntity(); });
    if (named.length === 0) {
        log("Ray hit nothing");
        return;
    }
    named.sort(function (p, q) { return dist(p.hitPoint) - dist(q.hitPoint); });
    function dist(point) { return Math.hypot(point.x - ray.origin.x, point.y - ray.origin.y, point.z - ray.origin.z); }
    log("Ray hit: " + named[0].object.parentEntity().name());
    hitCount++;
    if (hud) hud.text.setText(String(hitCount));
}

function update(dt) {
    time += dt;
    if (!hud) hud = findHud();
    if (hud) hud.pulse.setOpacity(0.5 + PerlinNoise.noise1(time * 1.7 + 0.5) * 0.5);
    if (light) {
        var rgb = HSVtoRGB((time * 0.5) % 1, 1, 1);
        light.setColor({x: rgb.r / 255, y: rgb.g / 255, z: rgb.b / 255});
    }
    var pressed = Input.isMouseButtonPressed(0);
    if (pressed && !wasPressed) castRay();
    wasPressed = pressed;
}
)";

// Makes the script component and adds two attributes to it, named exactly as the script reads them
// through component.attribute. With a zoom factor of 0.6, a 60-degree field of view becomes 36
// after one press and 21.6 after two.
std::shared_ptr<QVModelComponentScript> script(const std::shared_ptr<QVModelSound>& music) {
    auto made = QVModel::makeModel<QVModelComponentScript>("World Script");
    made->setScript(kScript);
    (new QVAttributeFloat("Zoom Factor", made.get()))->setValue(QVSampleScripts::kZoomFactor, true);
    (new QVAttributeSound("Music", made.get()))->setModel(music);
    return made;
}

// The world's coins, as its score keeps them, and the script's count of hits, each after its caption.
void addCounts(QVGameBuilder& game, QVModelScreen& hud) {
    using Scripts = QVSampleScripts;
    hud.appendChild(QVSampleObjects::caption(game, "COINS", {Scripts::kCoinsCaptionX, Scripts::kCountsY}));
    // The coin label reads the current world's current coin score, drawn at twice the size.
    auto coins = QVSampleObjects::label(game, "Hud Coins", "kScoreVector", {Scripts::kCoinsX, Scripts::kCountsY});
    coins->worldAttribute()->setValue("kCurrentWorld", true);
    coins->scoreTypeAttribute()->setValue("kScoreCoins", true);
    coins->amountAttribute()->setValue("kScoreCurrent", true);
    coins->setScale({Scripts::kCoinsScale, Scripts::kCoinsScale});
    hud.appendChild(coins);
    hud.appendChild(QVSampleObjects::caption(game, "HITS", {Scripts::kHitsCaptionX, Scripts::kCountsY}));
    // The hit label is named "Hud Hits", the name the script searches for. It starts at "0" until
    // the script writes its count.
    auto hits = QVSampleObjects::label(game, Scripts::kHitsText, "kCustomVector", {Scripts::kHitsX, Scripts::kCountsY});
    hits->textAttribute()->setValue("0", true);
    hud.appendChild(hits);
}

}  // namespace

void QVSampleScripts::add(QVGameBuilder& game, QVModelScene& scene, QVModelScreen& hud) {
    addCounts(game, hud);

    // The button has an empty action. Its behaviour comes from the onClick that the script's
    // findHud assigns.
    game.addButton(hud, kZoomButton, "", {kZoomX, kZoomY}, QVMediaImage::button(200, 80, {60, 120, 60, 255}, "ZOOM"));

    // The image and its picture share the name "Pulse". The script sets its opacity on each update
    // once the HUD is found.
    auto pulse = QVModel::makeModel<QVModelObjectImage>(kPulseImage);
    pulse->setImage(game.addPicture(kPulseImage, QVMediaImage::framed(96, 96, {250, 250, 250, 255}, {120, 60, 200, 255}, 8)));
    pulse->setStickToEdge(false);
    pulse->setPosition({kPulseX, kPulseY});
    hud.appendChild(pulse);

    // This sound becomes the script's "Music" attribute, which start() plays looped.
    auto music = game.addSound("World Music", {{196.0, 246.94, 293.66, 246.94}, 0.4});
    // The component is a child of the asset, and the scene holds an entity of that asset. This is
    // how the script runs in the world.
    auto asset = QVModel::makeModel<QVModelAssetObstacle>("Scripts");
    auto component = script(music);
    asset->appendChild(component);
    auto entity = QVModel::makeModel<QVModelEntityAsset>("Scripts", asset);
    scene.appendChild(entity);
    // All three models are registered once the parenting is done.
    for (const std::shared_ptr<QVModel>& model :
         {std::shared_ptr<QVModel>(asset), std::shared_ptr<QVModel>(component), std::shared_ptr<QVModel>(entity)})
        game.addModel(model);
}
