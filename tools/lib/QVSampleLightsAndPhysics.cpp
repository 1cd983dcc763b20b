/*
 * Fills a 3D scene with a walking hero, two lights and a gem that disappears when the hero touches
 * it, and points the camera at the hero. The hero and the gem are each an asset model holding
 * components plus an entity placed in the scene that uses that asset. walkComponents chains a key
 * button to an animation curve to a move component. The gem's collision component signals a script
 * that logs the taker and removes the gem. Helpers append their components to the assets and
 * return them so that add can register each with the builder, and add registers the assets,
 * entities and lights last.
 */
#include "QVSampleLightsAndPhysics.h"

#include <memory>
#include <vector>

#include "QVGameBuilder.h"
#include "QVSampleMedia.h"
#include "model/QVAttribute.h"
#include "model/QVAnimationCurve.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/entities/QVModelEntitySpotLight.h"
#include "model/components/input/QVModelComponentKeyButton.h"
#include "model/components/logic/QVModelComponentAnimationCurve.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/components/physics/QVModelComponentMove3D.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "model/resources/assets/QVModelAssetPowerup.h"

namespace {

// Sets a light's colour through its attribute named "Color".
void setColor(QVModel& light, const engine::Color4F& color) {
    light.attributeAs<QVAttributeColor>("Color")->setValue(color, true);
}

// Sets a float attribute found by name. The name must belong to a float attribute of the model.
void setNumber(QVModel& model, const char* name, float value) {
    model.attributeAs<QVAttributeFloat>(name)->setValue(value, true);
}

// Walk key released → a curve of the way along -z → the hero's placement.
std::vector<std::shared_ptr<QVModel>> walkComponents(QVModel& hero) {
    // The walk key is bound to kWalkKey.
    auto key = QVModel::makeModel<QVModelComponentKeyButton>("Walk Key");
    key->attributeAs<QVAttributeKey>("Button")->setValue(QVSampleLightsAndPhysics::kWalkKey, true);
    auto way = QVModel::makeModel<QVModelComponentAnimationCurve>("Walk Curve");
    auto depth = QVAnimationCurve::newDefault();
    depth->addKey(0.0f, 0.0f, true);
    depth->addKey(-QVSampleLightsAndPhysics::kWalkLength, 1.0f, true);
    // Only the z slot gets a curve; x and y are null, so the walk moves the hero along z alone.
    way->attributeAs<QVAttributeVector3D>("3D")->setAnimationCurves({nullptr, nullptr, depth.release()}, 0);
    // The curve plays over kWalkFrames frames.
    way->attributeAs<QVAttributeInt>("Duration")->setValue(QVSampleLightsAndPhysics::kWalkFrames, true);
    auto move = QVModel::makeModel<QVModelComponentMove3D>("Walk Move");
    // The walk starts when the key is released, not when it is pressed. The curve's 3D output then
    // drives the move component's Position.
    key->attribute("Released")->connect(way->attribute("Play"), true);
    way->attribute("3D")->connect(move->attribute("Position"), true);
    // Returned so that add can register each component with the builder.
    std::vector<std::shared_ptr<QVModel>> components{key, way, move};
    for (const auto& component : components) hero.appendChild(component);
    return components;
}

// The hero is a character to the trigger volumes: a kinematic body that its
// walk carries along, drawn as a box round it, so that a ray that hits it hits
// what is seen.
std::shared_ptr<QVModel> heroBody(QVModel& hero) {
    // The hero's collision group string "-4" is the same one the gem's pickup uses as its Affected
    // Asset. The two must stay equal for the pickup to react to the hero.
    hero.attributeAs<QVAttributeStringList>("Collision Group")->setValue("-4", true);
    auto body = QVModel::makeModel<QVModelComponentPhysics3D>("Hero Body");
    body->attributeAs<QVAttributeStringList>("Object Type")->setValue("kKinematic", true);
    // The body is a sphere scaled by 0.4, while the hero's visible box is 0.8 on each side.
    body->attributeAs<QVAttributeStringList>("Collision Shape")->setValue("kSphereShape", true);
    body->attributeAs<QVAttributeVector3D>("Scale")->setValue({0.4f, 0.4f, 0.4f}, true);
    hero.appendChild(body);
    return body;
}

// The gem the hero walks into logs who took it and goes.
const char kGemScript[] = R"(function signal(port, value) {
    if (port !== "Collide" || value !== true) return;
    var gem = component.entity();
    if (gem.isRemoved()) return;
    var taker = gem.component("If Collide").collisionEntity();
    log("Gem taken by " + (taker ? taker.name() : "nobody"));
    gem.remove();
}
)";

std::vector<std::shared_ptr<QVModel>> gemComponents(QVGameBuilder& game, QVModel& gem) {
    // The pickup is a sphere collision component, enabled from the start, that reacts to the "-4"
    // group.
    auto pickup = QVModel::makeModel<QVModelComponentCollision>("If Collide");
    pickup->attributeAs<QVAttributeStringList>("Collision Shape")->setValue("kSphereShape", true);
    pickup->attributeAs<QVAttributeStringList>("Affected Asset")->setValue("-4", true);
    pickup->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
    auto script = QVModel::makeModel<QVModelComponentScript>("Gem Script");
    script->setScript(kGemScript);
    (new QVAttribute("Collide", script.get()))->setPortType(QVBaseAttribute::kInputPort, true);
    pickup->attribute("Collide")->connect(script->attribute("Collide"), true);
    // The gem is drawn as a 0.4 box in kGemColor, next to the pickup and script.
    std::vector<std::shared_ptr<QVModel>> components{
        QVSampleMedia::boxOf(game, "Gem Mesh", {0.4f, 0.4f, 0.4f}, QVSampleLightsAndPhysics::kGemColor), pickup,
        script};
    for (const auto& component : components) gem.appendChild(component);
    return components;
}

}  // namespace

void QVSampleLightsAndPhysics::add(QVGameBuilder& game, QVModelScene& scene, QVModelCamera& camera) {
    // Gravity pulls along negative y.
    scene.gravityAttribute()->setValue(engine::Vec3(0.0f, -9.8f, 0.0f), true);

    auto heroAsset = QVModel::makeModel<QVModelAssetActor>("Hero");
    // The hero entity instances heroAsset in the scene. The camera is set to follow it with a
    // threshold of 1 and a force of 0.1 on each axis.
    auto hero = QVModel::makeModel<QVModelEntityAsset>("Hero", heroAsset);
    scene.appendChild(hero);
    camera.attributeAs<QVAttributeStringList>("Position Follow")->setValue("-1", true);
    camera.attributeAs<QVAttributeStringList>("Rotation Follow")->setValue("-2", true);
    camera.attributeAs<QVAttributeVector3D>("Follow Threshold")->setValue(engine::Vec3(1.0f, 1.0f, 1.0f), true);
    camera.attributeAs<QVAttributeVector3D>("Follow Force")->setValue(engine::Vec3(0.1f, 0.1f, 0.1f), true);

    auto red = QVModel::makeModel<QVModelEntityPointLight>("Red Light");
    red->setPosition(engine::Vec3(-2.0f, 1.5f, 1.0f));
    // The colour is given on the 0 to 255 scale, here mostly red.
    setColor(*red, engine::Color4F(255.0f, 40.0f, 40.0f, 255.0f));
    setNumber(*red, "Intensity", 2.0f);
    setNumber(*red, "Range", 4.0f);
    scene.appendChild(red);

    auto spot = QVModel::makeModel<QVModelEntitySpotLight>("Spot Light");
    spot->setPosition(engine::Vec3(2.0f, 4.0f, 0.0f));
    // A spot light 4 units up, rotated -90 degrees about x, with a 30 degree cut-off.
    spot->setRotation(engine::Vec3(-90.0f, 0.0f, 0.0f));
    setNumber(*spot, "Cut Off Angle", 30.0f);
    scene.appendChild(spot);

    auto gemAsset = QVModel::makeModel<QVModelAssetPowerup>("Gem");
    auto gem = QVModel::makeModel<QVModelEntityAsset>("Gem", gemAsset);
    // The gem is placed at kGemPosition.
    gem->setPosition(kGemPosition);
    scene.appendChild(gem);

    // Components are appended inside the helpers and registered here. The hero mesh is appended
    // directly to heroAsset.
    for (const auto& component : walkComponents(*heroAsset)) game.addModel(component);
    game.addModel(heroBody(*heroAsset));
    heroAsset->appendChild(QVSampleMedia::boxOf(game, "Hero Mesh", {0.8f, 0.8f, 0.8f}, kHeroColor));
    for (const auto& component : gemComponents(game, *gemAsset)) game.addModel(component);
    // Registers the two assets, the two entities and both lights, after all their components.
    for (const std::shared_ptr<QVModel>& model :
         {std::shared_ptr<QVModel>(heroAsset), std::shared_ptr<QVModel>(hero), std::shared_ptr<QVModel>(red),
          std::shared_ptr<QVModel>(spot), std::shared_ptr<QVModel>(gemAsset), std::shared_ptr<QVModel>(gem)})
        game.addModel(model);
}
