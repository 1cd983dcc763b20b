/*
 * Adds the scripted parts of the sample's 3D scene, all made of JavaScript components attached to
 * assets. A spinner turns on its own, and the existing "Ball" gains a jump key, a landing check, a
 * distance tag and a pad to land on. A coin chain moves one coin along a row as the ball takes
 * each one. script builds a component with named input ports, and link joins an output attribute
 * to one of them. A script's signal function is handed the port name it was called on, which is
 * why those names and the link calls must match.
 */
#include "QVSampleWorldScripts.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "QVGameBuilder.h"
#include "QVSampleMedia.h"
#include "model/QVAttribute.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/input/QVModelComponentKeyButton.h"
#include "model/components/input/QVModelComponentLabel.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "model/resources/media/QVModelFont.h"

namespace {

using Models = std::initializer_list<std::shared_ptr<QVModel>>;

// Turns its entity by a few degrees about y every update.
const char kSpinnerScript[] = R"(var turn = Quaternion.fromEuler(0, 4, 0);

function update(dt) {
    var bar = component.entity();
    bar.setRotationQuat(Quaternion.multiply(bar.rotationQuat(), turn));
}
)";

// "Jump" sends the ball up; once it has left every contact, the next contact is
// its landing, which tints it.
const char kBallScript[] = R"(var jumping = false, airborne = false;

function signal(port, value) {
    if (port !== "Jump" || value !== true || jumping) return;
    var body = component.entity().physics();
    var velocity = body.linearVelocity();
    body.setLinearVelocity(velocity.x, 6, velocity.z);
    jumping = true;
    airborne = false;
    log("Ball jumps");
}

function update(dt) {
    if (!jumping) return;
    var touching = component.entity().physics().collisionData().length > 0;
    if (!airborne) {
        airborne = !touching;
        return;
    }
    if (!touching) return;
    jumping = false;
    component.entity().setColor(130, 90, 255);
    log("Ball landed and turned violet");
}
)";

// The tag above the ball shows how far along the path the ball is, in whole
// path units, logging each new value.
const char kTagScript[] = R"(var shown = null;

function update(dt) {
    var ball = component.entity();
    var distance = Math.round(component.scene().path().positionOnPath(ball.worldPosition()));
    if (distance === shown) return;
    shown = distance;
    ball.component("Distance Tag").setText(String(distance));
    log("Ball distance: " + distance);
}
)";

// The coin the ball enters counts, goes, and places the next at the next spot.
std::string coinScript() {
    using Scripts = QVSampleWorldScripts;
    // The coin constants are written into the script as numbers; std::to_string gives a float such
    // as 2.0f as "2.000000", which JavaScript reads as 2. A coin's spot comes from its x. With
    // first at 0 and spacing 2, a coin at x 4 gives round(2) + 1 = 3. If 3 is below count, the
    // next coin goes at 0 + 2 * 3 = 6; otherwise the sky darkens.
    return "var first = " + std::to_string(Scripts::kFirstCoinX) + ", spacing = " +
           std::to_string(Scripts::kCoinSpacing) + ", count = " + std::to_string(Scripts::kCoinCount) + ";\n" +
           R"(
function signal(port, value) {
    if (port !== "Collide" || value !== true) return;
    var coin = component.entity();
    var hit = coin.component("Coin Sensor").collisionEntity();
    if (!hit || hit.name() !== "Ball" || coin.isRemoved()) return;
    var scene = component.scene();
    scene.addScoreCoin(1);
    log("Coins: " + scene.currentCoins());
    var spot = Math.round((coin.position().x - first) / spacing) + 1;
    var at = coin.position();
    coin.remove();
    if (spot < count) {
        var next = scene.create("Coin");
        next.setPosition(first + spacing * spot, at.y, at.z);
        log("Next coin at spot " + (spot + 1));
    } else {
        scene.setBackgroundColor(110, 30, 40);
        log("Every coin taken: the sky turns dark red");
    }
}
)";
}

// Each name in inputs becomes an input-port attribute of the component, and that is the port name
// the script's signal function receives. The spinner and tag scripts pass none.
std::shared_ptr<QVModelComponentScript> script(const std::string& name, const std::string& text,
                                               std::initializer_list<const char*> inputs) {
    auto component = QVModel::makeModel<QVModelComponentScript>(name);
    component->setScript(text);
    for (const char* input : inputs) (new QVAttribute(input, component.get()))->setPortType(QVBaseAttribute::kInputPort, true);
    return component;
}

// Joins the output attribute named on one model to the named input on another. Both attributes
// must already exist, so the script's ports have to be made before linking.
void link(QVModel& from, const char* output, QVModel& to, const char* input) {
    from.attribute(output)->connect(to.attribute(input), true);
}

// Appends each component to the asset and registers it with the game, so every entity built from
// that asset carries the components.
void addAll(QVGameBuilder& game, QVModel& asset, Models components) {
    for (const auto& component : components) {
        asset.appendChild(component);
        game.addModel(component);
    }
}

// Makes an entity of the asset at the position, as a direct child of the scene.
std::shared_ptr<QVModelEntityAsset> place(QVGameBuilder& game, QVModelScene& scene, const std::string& name,
                                          const std::shared_ptr<QVModelAsset>& asset, const engine::Vec3& position) {
    auto entity = QVModel::makeModel<QVModelEntityAsset>(name, asset);
    entity->setPosition(position);
    scene.appendChild(entity);
    game.addModel(entity);
    return entity;
}

// The spinner script rotates by 4 degrees about y in each update and ignores dt, so how fast it
// turns follows the update rate. The bar is 2 by 0.3 by 0.3 and placed at (1.5, 2.8, 3.0).
void addSpinner(QVGameBuilder& game, QVModelScene& scene) {
    auto spinner = QVModel::makeModel<QVModelAssetObstacle>("Spinner");
    game.addModel(spinner);
    addAll(game, *spinner,
           {QVSampleMedia::boxOf(game, "Spinner Mesh", {2.0f, 0.3f, 0.3f}, {255, 120, 160, 255}),
            script("Spinner Script", kSpinnerScript, {})});
    place(game, scene, "Spinner", spinner, {1.5f, 2.8f, 3.0f});
}

// The ball rests on a static pad: the ground is no body, so only the pad gives
// the contact records its landing is read from.
void addJump(QVGameBuilder& game, QVModelScene& scene) {
    // The loop looks only at the scene's direct children and keeps the last entity named "Ball".
    // With no such entity, or one without an asset, nothing is added.
    std::shared_ptr<QVModelEntityAsset> placed;
    for (const auto& child : scene.children())
        if (auto entity = std::dynamic_pointer_cast<QVModelEntityAsset>(child); entity && entity->name() == "Ball")
            placed = entity;
    if (!placed || !placed->asset()) return;
    auto pad = QVModel::makeModel<QVModelAssetObstacle>("Jump Pad");
    game.addModel(pad);
    auto padBody = QVModel::makeModel<QVModelComponentPhysics3D>("Pad Body");
    padBody->attributeAs<QVAttributeStringList>("Object Type")->setValue("kStatic", true);
    padBody->attributeAs<QVAttributeStringList>("Collision Shape")->setValue("kCubeShape", true);
    padBody->attributeAs<QVAttributeVector3D>("Scale")->setValue({0.6f, 0.05f, 0.6f}, true);
    addAll(game, *pad, {QVSampleMedia::boxOf(game, "Pad Mesh", {1.2f, 0.1f, 1.2f}, {70, 70, 70, 255}), padBody});
    const engine::Vec3 ballAt = placed->position();
    // The pad goes under the ball's x and z, at y 0.05, half its 0.1 mesh height, so its top sits
    // at the ground.
    place(game, scene, "Jump Pad", pad, {ballAt.x, 0.05f, ballAt.z});
    const std::shared_ptr<QVModelAsset> ball = placed->asset();
    auto key = QVModel::makeModel<QVModelComponentKeyButton>("Jump Key");
    key->attributeAs<QVAttributeKey>("Button")->setValue(QVSampleWorldScripts::kJumpKey, true);
    auto jump = script("Ball Script", kBallScript, {"Jump"});
    link(*key, "Pressed", *jump, "Jump");
    auto tag = QVModel::makeModel<QVModelComponentLabel>("Distance Tag");
    tag->attributeAs<QVAttributeString>("Text")->setValue("", true);
    tag->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(255, 255, 255, 255), true);
    tag->attributeAs<QVAttributeStringList>("Font")->setValue(std::to_string(game.font()->id()), true);
    tag->attributeAs<QVAttributeStringList>("Billboard Mode")->setValue("kPoint", true);
    tag->attributeAs<QVAttributeVector3D>("Position")->setValue({0.0f, QVSampleWorldScripts::kTagHeight, 0.0f}, true);
    tag->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    // Everything is added to the ball's asset rather than the entity, so any other entity of that
    // asset also gets the key, the jump and landing script, the tag and the tag script. The key's
    // "Pressed" output drives the script's "Jump" input.
    addAll(game, *ball, {key, jump, tag, script("Ball Tag Script", kTagScript, {})});
}

void addCoins(QVGameBuilder& game, QVModelScene& scene) {
    // Only the first coin is placed here; the coin script makes each later one by
    // scene.create("Coin"). The sensor's "Collide" output feeds the script's "Collide" input, and
    // the script ignores anything but an entity named "Ball".
    auto coin = QVModel::makeModel<QVModelAssetUnitActor>(QVSampleWorldScripts::kCoinAsset);
    game.addModel(coin);
    auto sensor = QVModel::makeModel<QVModelComponentCollision>("Coin Sensor");
    sensor->attributeAs<QVAttributeStringList>("Collision Shape")->setValue("kSphereShape", true);
    sensor->attributeAs<QVAttributeVector3D>("Scale")->setValue({0.3f, 0.3f, 0.3f}, true);
    sensor->attributeAs<QVAttributeStringList>("Affected Asset")->setValue("0", true);
    sensor->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    auto counter = script("Coin Script", coinScript(), {"Collide"});
    link(*sensor, "Collide", *counter, "Collide");
    addAll(game, *coin,
           {QVSampleMedia::boxOf(game, "Coin Mesh", {0.4f, 0.4f, 0.1f}, {250, 200, 30, 255}), sensor, counter});
    place(game, scene, "First Coin", coin,
          {QVSampleWorldScripts::kFirstCoinX, QVSampleWorldScripts::kCoinY, QVSampleWorldScripts::kCoinZ});
}

}  // namespace

// The spinner comes first and the coins last. addJump needs the "Ball" entity to be in the scene
// already and otherwise adds nothing.
void QVSampleWorldScripts::add(QVGameBuilder& game, QVModelScene& scene) {
    addSpinner(game, scene);
    addJump(game, scene);
    addCoins(game, scene);
}
