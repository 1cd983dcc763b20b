/*
 * Runs the sample game's 3D scene as a live world and checks the script classes for its media
 * components against expected values and error messages. These cover meshes, labels, trails,
 * sprite animations, sub-scenes with skeletons, keyframe animations and component scripts. SetUp
 * loads the sample, adds a script component to the coin's asset model, navigates the UI controller
 * to the scene, steps it one frame and exposes the components as script globals. TearDown destroys
 * the two controller singletons. Lookups go through the world's entity list by model name, then by
 * component name.
 */
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "components/QVComponentLabel.h"
#include "components/QVComponentSubScene.h"
#include "engine/2d/Label.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/components/QVModelComponentScript.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelFont.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUiController.h"
#include "script/api/ScriptWorldTestSupport.h"
#include "support/SampleGameModels.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// The sample's 3D scene running as a world, its media components exposed:
// `glass` (a blended mesh), `sign` (a label), `coin` (a sprite animation),
// `trail` (on the robot's arm), `probe` (a component script beside the coin),
// `robot` and `bar` (sub-scenes; the bar's skeleton has the bones "Base" and
// "Tip"), `swing` and `lift` (the robot's keyframe animations) and `key` (a
// component without a class of its own).
class QVMediaComponentClassesTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        // Without a window there is no GL context, so every test in this fixture is skipped rather
        // than failed.
        if (!window.ok()) GTEST_SKIP() << "no window";
        QVScreenScene3D::installWorldCreator();
        loadSampleGame(directory.path());
        // Done on the asset model before navigation, so the Coin entity the world builds already
        // carries the probe.
        addProbeToTheCoin();
        QVPScreenUiController::getInstance()->navigateTo(sampleModel<QVModelScene>("Sample World"));
        // Null if the current 3D screen is not a QVScreenScene3D. The assert turns that into a
        // failure before any lookup.
        world = dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
        ASSERT_NE(world, nullptr);
        // One 1/60 s step runs before any component is looked up.
        world->update(1.0f / 60.0f);
        expose("scene", world);
        expose("glass", component("Glass", "Mesh"));
        expose("sign", component("Sign", "Sign"));
        expose("coin", component("Coin", "Coin"));
        expose("robot", component("Robot", "Robot Pose"));
        expose("swing", component("Robot", "Swing"));
        expose("lift", component("Robot", "Lift"));
        expose("bar", component("Bending Bar", "Bar Pose"));
        expose("key", component("Hum", "Hum Key"));
        // The trail sits on an entity inside the robot's sub-scene, not on a world entity, so it
        // needs its own search.
        expose("trail", trailOfTheArm());
        expose("probe", component("Coin", "Probe"));
        run("function v2(v) { return [v.x, v.y].join(); }"
            "function v3(v) { return [v.x, v.y, v.z].join(); }"
            "function rgba(c) { return [c.r, c.g, c.b, c.a].join(); }"
            "function rounded(v) { return [v.x, v.y, v.z].map(Math.round).join(); }");
    }

    void TearDown() override {
        // Both singletons are destroyed, so no screen from this test stays with the controllers
        // the next test uses.
        QVPScreenUiController::destroyInstance();
        QVPNavigationController::destroyInstance();
    }

    // A component script beside the coin's sprite animation.
    static void addProbeToTheCoin() {
        auto coin = sampleModel<QVModelAssetObstacle>("Coin");
        ASSERT_NE(coin, nullptr);
        auto probe = QVModel::makeModel<QVModelComponentScript>("Probe");
        // An empty init is enough for the component script to exist beside the sprite animation.
        probe->setScript("function init() {}");
        coin->appendChild(probe);
    }

    QVEntityAssetCc* entity(const std::string& name) const {
        // Linear search of the world's entities. Only asset entities with a model are considered,
        // and the first name match wins.
        for (QVEntityCc* candidate : world->entities()) {
            auto* asset = dynamic_cast<QVEntityAssetCc*>(candidate);
            if (asset && asset->getModel() && asset->getModel()->name() == name) return asset;
        }
        // No entity has that name, so component() answers null as well.
        return nullptr;
    }

    QVComponent* component(const std::string& entityName, const std::string& name) const {
        QVEntityAssetCc* owner = entity(entityName);
        return owner ? owner->getComponentByName(name) : nullptr;
    }

    QVComponent* trailOfTheArm() const {
        auto* robot = dynamic_cast<QVComponentSubScene*>(component("Robot", "Robot Pose"));
        if (!robot) return nullptr;
        // Searches each entity of the robot's sub-scene and returns the first component named
        // "Trail". The result is null if the robot is not a sub-scene or no entity has such a
        // component.
        for (QVEntityAssetCc* part : robot->entities())
            if (QVComponent* found = part->getComponentByName("Trail")) return found;
        return nullptr;
    }

    // The cases run in order in this one world, so a case may rely on what earlier ones set.
    void expectCases(std::initializer_list<ScriptCase> cases) {
        // EXPECT rather than ASSERT, so a failed case is reported with its script and the
        // remaining cases still run.
        for (const ScriptCase& c : cases) EXPECT_EQ(value(c.script), c.expected) << c.script;
    }

    // SetUp skips every test when this window is not ok.
    RenderTestWindow window{1136, 640, 1136, 640};
    // Set in SetUp and read by entity() and component().
    QVScreenScene3D* world = nullptr;
};

// "Model3D"
TEST_F(QVMediaComponentClassesTest, Model3DAnswersItsValuesAndMessages) {
    // Colour channels truncate, so 10.7 becomes 10. A misspelled blending name is rejected and
    // leaves blending unchanged. A request to cast shadows made while blending is alpha reads
    // false; after kDisabled the same request holds. mesh() answers a new object of the same class
    // on each call. Global depth stays 0 in this scene.
    expectCases({
        {"[glass instanceof Model3D, glass.name(), glass.isRemoved()].join()", "true,Mesh,false"},
        // The glass is translucent until an opaque colour is set.
        {"glass.setCastShadow(true), [glass.blending(), glass.castsShadow(), glass.receivesShadows()].join()",
                   "kAlphaNonPremultiplied,false,true"},
        {"glass.setPosition(1, 2, 3), glass.setScale(2, 2, 2), [v3(glass.position()), v3(glass.scale())].join(' ')",
                   "1,2,3 2,2,2"},
        {"glass.setRotation(0, 0, 90), rounded(glass.rotation())", "0,0,90"},
        {"glass.setColor(10.7, 20, 30), rgba(glass.color())", "10,20,30,255"},
        {"glass.setTextureScale(2, 3), glass.setTextureOffset(0.5, 1), [v2(glass.textureScale()), "
                   "v2(glass.textureOffset())].join(' ')",
                   "2,3 0.5,1"},
        {"glass.setBlending('kadditive')", "invalid blending type"},
        {"try { glass.setBlending('kadditive'); } catch (e) {} glass.blending()", "kAlphaNonPremultiplied"},
        {"glass.setBlending('kDisabled'), glass.setCastShadow(true), [glass.blending(), glass.castsShadow()].join()",
                   "kDisabled,true"},
        {"glass.setGlobalDepth(5), glass.globalDepth()", "0"},
        {"[glass.mesh().constructor === glass.mesh().constructor, glass.mesh() === glass.mesh()].join()",
                   "true,false"},
        // The local box is in node units, the others in scene units.
        {"glass.setMesh(glass.mesh()), glass.setTexture('Nothing'), glass.setScale(1, 1, 1),"
         "[glass.localAABB().max.x, glass.transformedAABB().max.x, glass.worldAABB().max.y > glass.worldAABB().min.y].join()",
         "0.5,0.5,true"},
        {"glass.setVisible(false), glass.isVisible()", "false"},
        {"glass.setPosition(1)", "expecting 3 arguments - x,y,z position"},
        {"glass.setScale(1, 2, 'a')", "expecting number arguments"},
        {"glass.setColor(1, 2)", "expecting 3 or 4 arguments, RGB[A]"},
        {"glass.setTexture(glass.mesh())", "expecting 1 arguments - name or SpriteModel"},
        {"glass.setMesh(3)", "expecting string or Mesh argument"},
        {"glass.setTextureOffset(1, 'a')", "expecting number argument"},
        {"glass.setRotationQuat(1)", "expecting Quaternion argument"},
        {"glass.setVisible(1)", "expecting boolean argument"},
        {"glass.setGlobalDepth()", "expecting 1 arguments - z"},
        {"glass.position.call(new Model3D())", "null reference"},
    });
}

// "ComponentLabel", "ComponentTrail", "Node" and "Component"
TEST_F(QVMediaComponentClassesTest, LabelTrailNodeAndComponentAnswerTheirValuesAndMessages) {
    // Opacity 300 reads 44, that is 300 − 256, and 255.9 reads 255. A label keeps only x and y in
    // position(). For labels the missing-node check comes before the argument types, so the call
    // on a new ComponentLabel says 'null reference' despite its strings. A new Node has no native
    // node: its setters change nothing and its position reads 0,0,0.
    expectCases({
        {"[sign.name(), sign.font()].join()", "Sign,Default Font"},
        {"sign.setOpacity(300), sign.opacity()", "44"},
        {"sign.setOpacity(255.9), sign.opacity()", "255"},
        {"sign.setPosition(1, 2, 3), v2(sign.position())", "1,2"},
        {"sign.setText(''), sign.alignText(2, 1), sign.dimensions().maxX >= 0", "true"},
        {"sign.opacity(1)", "expecting 0 arguments"},
        {"sign.setPosition('a', 'b')", "expecting number arguments"},
        {"sign.setPosition.call(new ComponentLabel(), 'a', 'b')", "null reference"},
        {"sign.setPosition(1)", "expecting 2-3 arguments (x, y, optional z)"},
        {"sign.setText(1)", "expecting string argument"},
        {"sign.setFont()", "expecting 1 arguments - font"},
        {"sign.alignText(1)", "expecting 2 arguments"},
        {"sign.setOpacity()", "expecting 1 argument - alpha"},
        {"trail.setColor(1, 2, 3, 4), [trail.name(), trail.globalDepth()].join()", "Trail,0"},
        {"trail.setColor(1, 2)", "expecting 3 or 4 arguments, RGB[A]"},
        {"trail.setColor(1, 2, 'a')", "expecting number arguments"},
        {"trail.setColor.call(new ComponentTrail(), 1, 2, 3)", "null reference"},
        {"var n = new Node(); n.setPosition(1, 2), n.setRotation(3), n.setScale(1, 2), v3(n.position())",
                   "0,0,0"},
        {"[key instanceof Component, key.name()].join()", "true,Hum Key"},
        {"new Component().name()", "null reference"},
        // A wrong count ends the script without an exception it could catch.
        {"new Node().setScale(1)", "<failed>"},
    });
}

// "AnimationComponent" and "Animation"
TEST_F(QVMediaComponentClassesTest, SpriteAnimationsAnswerTheirValuesAndMessages) {
    // Sprite components keep z scale at 1 whatever is given, and depth truncates toward zero, so
    // 2.9 becomes 2 and -2.9 becomes -2. A billboard request made with 3D mode off reads false,
    // yet reads true once 3D mode is on. animation() answers a new object on each call. A new
    // Animation without a node answers undefined but still checks its argument count; given null,
    // it fails the script.
    expectCases({
        {"coin.setPosition(1, 2, 3), v3(coin.position())", "1,2,3"},
        {"coin.setRotation({x: 4, y: 5, z: 6}), v3(coin.rotation())", "4,5,6"},
        {"coin.setScale(2, 3, 4), v3(coin.scale())", "2,3,1"},
        {"coin.setScale({x: 5, y: 6}), v3(coin.scale())", "5,6,1"},
        {"coin.setDepth(2.9), coin.depth()", "2"}, {"coin.setDepth(-2.9), coin.depth()", "-2"},
        {"coin.setColor(10.7, 20, 30), rgba(coin.color())", "10,20,30,255"},
        {"coin.set3DMode(false), coin.setBillboardMode(true), [coin.is3DMode(), coin.isBillboardMode()].join()",
                   "false,false"},
        {"coin.set3DMode(true), [coin.isBillboardMode(), coin.isVisible()].join()", "true,true"},
        {"coin.setAnimation(coin.animation()), coin.animation() === coin.animation()", "false"},
        {"coin.setPosition(1)", "expecting 1 Vec3 argument"},
        {"coin.setPosition(1, 2)", "expecting 1 or 3 arguments - Vec3 or x,y,z"},
        {"coin.setRotation(1, 2, 'a')", "expecting 3 number arguments"},
        {"coin.setScale(1)", "expecting Vec2/Vec3 argument"},
        {"coin.setScale(1, 'a')", "expecting 2 number arguments"},
        {"coin.setScale()", "expecting 1, 2, or 3 arguments - Vec2/Vec3, x,y, or x,y,z"},
        {"coin.setAnimation(glass.mesh())", "expecting Animation argument"},
        {"coin.setDepth()", "expecting 1 - depth"},
        {"coin.setBillboardMode(1)", "expecting boolean argument"},
        {"coin.depth.call(new AnimationComponent())", "null reference"},
        {"var a = new Animation(coin.animation(), coin); a.setPosition(1, 2), a.setRotation(30),"
                   "[v2(a.position()), a.rotation()].join(' ')",
                   "1,2 30"},
        {"var a = new Animation(coin.animation(), coin);"
                   "try { a.setScale(2, 3, 'a'); } catch (e) { e.message + ' ' + v2(a.scale()) }",
                   "expecting number arguments 2,3"},
        {"var a = new Animation(coin.animation(), coin); a.setFrame(2.9), a.setOpacity(0.5),"
                   "a.setViewPlaneOriented(), a.play(), a.dimensions().maxX >= a.dimensions().minX",
                   "true"},
        {"new Animation(coin.animation(), coin).play(1)", "expecting 0 arguments"},
        {"new Animation(coin.animation(), coin).setRotation('a')", "expecting number argument"},
        {"new Animation().setRotation('a')", "undefined"},
        {"var a = new Animation(); a.setPosition(1, 2), a.position()", "undefined"},
        {"new Animation().setPosition(1)", "expecting 2 or 3 arguments"},
        {"new Animation(null, coin)", "<failed>"},
    });
}

// "Sub Scene" and "Keyframe Animation"
TEST_F(QVMediaComponentClassesTest, SubScenesAndKeyframeAnimationsAnswerTheirValuesAndMessages) {
    // Unknown joints answer zero translation and scale, weight 0 and an identity quaternion with w
    // 1. A non-boolean looped flag is rejected. An animation that is not playing answers speed 0
    // and elapsed time -1. animations() returns new objects on each call, and they still count as
    // playing. The swing clip lasts 1.
    expectCases({
        {"bar.setPosition(1, 2, 3), bar.setScale({x: 2, y: 2, z: 2}), [v3(bar.position()), v3(bar.scale())].join(' ')",
                   "1,2,3 2,2,2"},
        {"bar.setRotation(0, 90, 0), rounded(bar.rotation())", "0,90,0"},
        // Writes to one bone within a frame blend, so each bone is written with one value here.
        {"bar.setJointRotation('Base', 0, 0, 90), rounded(bar.jointRotation('Base'))", "0,0,90"},
        {"bar.setJointTranslation('Tip', 1, 2, 3), v3(bar.jointTranslation('Tip'))", "1,2,3"},
        {"var t = v3(bar.jointTranslation('Tip')); bar.setJointTranslation('Tip', bar.jointTranslation('Tip'));"
                   "v3(bar.jointTranslation('Tip')) === t",
                   "true"},
        {"bar.setJointScale('Base', {x: 1, y: 2, z: 1}), bar.setJointWeight('Base', 0.5)", "undefined"},
        {"[v3(bar.jointTranslation('None')), v3(bar.jointScale('None')), bar.jointWeight('None'),"
                   "bar.jointRotationQuat('None').w].join(' ')",
                   "0,0,0 0,0,0 0 1"},
        {"bar.setJointWeight('Tip')", "expecting 2 arguments - joint, weight"},
        {"bar.setJointWeight('Tip', 'a')", "expecting 1 argument - joint"},
        {"bar.setJointTranslation('Tip', 1, 2)", "expecting 2 arguments - joint, Vec3 or x,y,z"},
        {"bar.setJointRotationQuat('Tip', 5)", "expecting 2 arguments - joint, Quat"},
        {"bar.jointScale(1)", "expecting 1 argument - joint"},
        {"robot.playAnimation(lift.animation(), 1)", "expecting 1 or 2 arguments - animation, looped[optional]"},
        {"robot.playAnimation({})", "expecting 1 or 2 arguments - animation, looped[optional]"},
        {"[robot.animationSpeed(lift.animation()), robot.animationTimeElapsed(lift.animation()),"
                   "robot.isAnimationPlaying(lift.animation())].join()",
                   "0,-1,false"},
        {"robot.playAnimation(lift.animation(), true), robot.setAnimationSpeed(lift.animation(), 2),"
                   "[robot.isAnimationPlaying(lift.animation()), robot.animationSpeed(lift.animation())].join()",
                   "true,2"},
        {"robot.playAnimation(lift.animation()), robot.stopAnimation(lift.animation()),"
                   "robot.isAnimationPlaying(lift.animation())",
                   "false"},
        {"var running = robot.animations(); [running.length > 0, running[0] === robot.animations()[0],"
                   "robot.isAnimationPlaying(running[0])].join()",
                   "true,false,true"},
        {"robot.setAnimationSpeed(lift.animation(), 'a')", "expecting 2 arguments - animation, speed"},
        {"robot.setAnimationTransitionTime(1, 2)", "expecting 2 arguments - animation, time"},
        {"robot.stopAnimation()", "expecting 1 argument - animation"},
        {"[robot.meshComponents().length, robot.meshComponents()[0] instanceof Model3D].join()", "2,true"},
        {"robot.setColor(1, 2)", "expecting 3 or 4 arguments - r,g,b,a[optional]"},
        {"robot.setColor(1, 2, 'a')", "expecting number arguments"},
        {"robot.setColor.call(new robot.constructor(), 1, 2, 'a')", "null reference"},
        {"robot.setPosition.call(new robot.constructor(), 'a')", "null reference"},
        {"robot.attachEntity('Base', 3)", "expecting 2 arguments - joint, entity"},
        {"robot.name()", "Robot Pose"},
        {"[swing.name(), swing.animation().name(), swing.animation().duration(),"
                   "swing.animation() === swing.animation()].join()",
                   "Swing,Swing,1,false"},
        {"swing.animation(1)", "expecting 0 arguments"},
    });
}

TEST_F(QVMediaComponentClassesTest, ALabelKeepsItsDepthWhenPlacedByTwoNumbers) {
    // x and y come from the second call, while z remains from the first.
    run("sign.setPosition(1, 2, 3); sign.setPosition(4, 5);");
    auto* label = dynamic_cast<QVComponentLabel*>(component("Sign", "Sign"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->label(), nullptr);
    // Node units are 50 per script unit: z 3 gives 150 and x 4 gives 200.
    EXPECT_FLOAT_EQ(label->label()->getPositionZ(), 150.0f);
    EXPECT_FLOAT_EQ(label->label()->getPositionX(), 200.0f);
}

// The label's font is the one it shows, also after a script switched it.
TEST_F(QVMediaComponentClassesTest, ALabelAnswersTheFontItShows) {
    auto shown = sampleModel<QVModelFont>("Default Font");
    ASSERT_NE(shown, nullptr);
    // A second font model with an id apart from the shown font's, registered so setFont can find
    // it by that id.
    auto other = QVModel::makeModel<QVModelFont>("Other Font");
    other->setId(shown->id() + 1000);
    QVModelController::shared()->addModel(other);
    // Copying the shown font's file gives the new model a file at its own path to load.
    std::filesystem::copy_file(shown->fontPath(), other->fontPath());
    // setFont takes the id as text. The unknown id 99999 that follows leaves the label on Other
    // Font.
    run("sign.setFont('" + std::to_string(other->id()) + "'); sign.setFont('99999');");
    EXPECT_EQ(value("sign.font()"), "Other Font");
}

TEST_F(QVMediaComponentClassesTest, ABoneAttachesAnEntity) {
    QVEntityAssetCc* glass = entity("Glass");
    ASSERT_NE(glass, nullptr);
    // Kept to show that the entity's parent changes once it hangs from the bone.
    engine::Node* before = glass->getParent();
    // The entity is found through the scene by name and hung on the bar's Tip bone.
    run("bar.attachEntity('Tip', scene.findFirst('Glass'));");
    ASSERT_NE(glass->getParent(), nullptr);
    EXPECT_NE(glass->getParent(), before) << "the entity hangs on the bone now";
}

// A component script reaches the node's one twin, the object the node keeps for every request.
TEST_F(QVMediaComponentClassesTest, AComponentScriptReachesItsEntitysSpriteAnimation) {
    // Unlike coin.animation(), the script's animation('Coin') answers the same object every time.
    // Names without a sprite animation, the script's own 'Probe' or an unknown one, answer values
    // that join as empty text.
    expectCases({
        {"probe.animation('Coin') === probe.animation('Coin')", "true"},
        {"probe.animation('Coin').setPosition(1, 2), v2(probe.animation('Coin').position())", "1,2"},
        {"[probe.animation('Probe'), probe.animation('Nothing')].join()", ","},
        {"probe.animation()", "expecting 1 argument - name"},
        {"probe.animation(1)", "expecting string argument"},
        {"probe.animation.call(new ComponentScript(), 'Coin')", "null reference"},
    });
}

// An animation object stays tied to its node: once its entity is gone the object does nothing.
TEST_F(QVMediaComponentClassesTest, AnAnimationOfAGoneEntityDoesNothing) {
    // a wraps the coin's node and is set to 1,2 before the entity is removed.
    run("var a = new Animation(coin.animation(), coin); a.setPosition(1, 2);");
    ASSERT_EQ(value("v2(a.position())"), "1,2");
    // The entity is removed from a script, and the loop below lets the world act on it.
    run("scene.findFirst('Coin').remove();");
    // Three frames, each followed by clearing the pool, after which the world no longer lists the
    // Coin entity, as the assert checks.
    for (int i = 0; i < 3; ++i) {
        world->update(1.0f / 60.0f);
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    ASSERT_EQ(entity("Coin"), nullptr);
    // Every call is ignored, and position() answers undefined.
    EXPECT_EQ(value("a.setPosition(3, 4), a.setVisible(false), a.play(), a.position()"), "undefined");
}

}  // namespace
