/*
 * Checks that QVComponent::create turns each component model into the exact run-time class listed
 * for it, or into null for models that have no run-time kind. Each Kind row pairs a label for
 * failure messages, a function that builds a fresh model of one class, and the expected type_info.
 * expectMade runs that model through the factory and compares by typeid, so a subclass of the
 * expected class fails too. kRows holds the kinds with components and kDataOnly the models that
 * must give null. The last test registers a temporary maker for the timer model and then removes
 * it, so later creations see the built-in table again.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "components/QVComponentAnimation.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentAnimationCurve.h"
#include "components/QVComponentAttraction.h"
#include "components/QVComponentCollision.h"
#include "components/QVComponentConverter.h"
#include "components/QVComponentDelay.h"
#include "components/QVComponentDistance.h"
#include "components/QVComponentEvent.h"
#include "components/QVComponentFactory.h"
#include "components/QVComponentFollow.h"
#include "components/QVComponentHealth.h"
#include "components/QVComponentIsoJump.h"
#include "components/QVComponentJoystick.h"
#include "components/QVComponentKeyButton.h"
#include "components/QVComponentKeyMove.h"
#include "components/QVComponentKeyframeAnimation.h"
#include "components/QVComponentLabel.h"
#include "components/QVComponentLevelPath.h"
#include "components/QVComponentLinker.h"
#include "components/QVComponentMath.h"
#include "components/QVComponentMouseButton.h"
#include "components/QVComponentMouseMove.h"
#include "components/QVComponentMouseScroll.h"
#include "components/QVComponentMotor.h"
#include "components/QVComponentMove.h"
#include "components/QVComponentMove3D.h"
#include "components/QVComponentParticles.h"
#include "components/QVComponentPhysics3D.h"
#include "components/QVComponentPhysics3DMove.h"
#include "components/QVComponentPostEffects.h"
#include "components/QVComponentRemove.h"
#include "components/QVComponentRotationMapper.h"
#include "components/QVComponentSlide.h"
#include "components/QVComponentSound.h"
#include "components/QVComponentSpawner.h"
#include "components/QVComponentState.h"
#include "components/QVComponentSubScene.h"
#include "components/QVComponentTimer.h"
#include "components/QVComponentTouch.h"
#include "components/QVComponentTrail.h"
#include "components/QVComponentTriggerBrainEvent.h"
#include "components/QVComponentUIButton.h"
#include "model/components/QVModelComponentGroup.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelComponentScriptedGenerator.h"
#include "model/components/QVModelComponentTileMap.h"
#include "model/components/QVModelComponentTileSheet.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "model/components/effects/QVModelComponentGaussianBlurEffect.h"
#include "model/components/effects/QVModelComponentGraphicsSettings.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/effects/QVModelComponentPostEffects.h"
#include "model/components/effects/QVModelComponentSimpleEffects.h"
#include "model/components/events/QVModelComponentEvent.h"
#include "model/components/events/QVModelComponentGotoEvent.h"
#include "model/components/events/QVModelComponentLinker.h"
#include "model/components/events/QVModelComponentSound.h"
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/components/gameplay/QVModelComponentDelay.h"
#include "model/components/gameplay/QVModelComponentDeletionThreshold.h"
#include "model/components/gameplay/QVModelComponentRemove.h"
#include "model/components/gameplay/QVModelComponentScore.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/components/gameplay/QVModelComponentState.h"
#include "model/components/gameplay/QVModelComponentWakeup.h"
#include "model/components/input/QVModelComponentBillboardIcon.h"
#include "model/components/input/QVModelComponentKeyButton.h"
#include "model/components/input/QVModelComponentKeyMove.h"
#include "model/components/input/QVModelComponentLabel.h"
#include "model/components/input/QVModelComponentMouseButton.h"
#include "model/components/input/QVModelComponentMouseMove.h"
#include "model/components/input/QVModelComponentMouseScroll.h"
#include "model/components/input/QVModelComponentTouch.h"
#include "model/components/input/QVModelComponentUIButton.h"
#include "model/components/logic/QVModelComponentAnimationCurve.h"
#include "model/components/logic/QVModelComponentAttraction.h"
#include "model/components/logic/QVModelComponentConverter.h"
#include "model/components/logic/QVModelComponentDistance.h"
#include "model/components/logic/QVModelComponentFollow.h"
#include "model/components/logic/QVModelComponentJoystick.h"
#include "model/components/logic/QVModelComponentLevelPath.h"
#include "model/components/logic/QVModelComponentMath.h"
#include "model/components/logic/QVModelComponentTimer.h"
#include "model/components/logic/QVModelComponentTrail.h"
#include "model/components/movement/QVModelComponentCharacterGameplaySettings.h"
#include "model/components/movement/QVModelComponentCharacterIcon.h"
#include "model/components/movement/QVModelComponentForcedMovement.h"
#include "model/components/movement/QVModelComponentIsoJump.h"
#include "model/components/movement/QVModelComponentMotor.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/components/movement/QVModelComponentRotationMapper.h"
#include "model/components/movement/QVModelComponentSlide.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/components/physics/QVModelComponentMove3D.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/components/physics/QVModelComponentPhysics3DMove.h"
#include "model/components/physics/QVModelComponentShape.h"
#include "model/resources/QVModelComponent.h"
#include "model/resources/QVModelComponentHealth.h"

namespace {

// One expectation row; a plain function pointer rather than a std::function keeps the row usable
// in the constexpr helpers below.
struct Kind {
    const char* label;
    std::shared_ptr<QVModelComponent> (*makeModel)();
    // The class the factory makes, none for a model without a run-time kind (yet).
    const std::type_info* made;
};

// One instantiation per model class, so its address fits the plain function pointer in Kind; every
// row uses the same name, which no check here looks at.
template <class Model>
std::shared_ptr<QVModelComponent> modelOf() {
    return QVModel::makeModel<Model>("model");
}

// A row expecting create to return null for this model class.
template <class Model>
constexpr Kind none(const char* label) {
    return {label, &modelOf<Model>, nullptr};
}

// type_info objects have static storage duration, so the address taken here stays valid in the
// global tables for the whole run.
template <class Model, class Component>
constexpr Kind makes(const char* label) {
    return {label, &modelOf<Model>, &typeid(Component)};
}

// The factory's rows in their order; the kinds still to be built answer none until their work adds their row.
const Kind kRows[] = {
    makes<QVModelComponentMotor, QVComponentMotor>("1 Motor"),
    makes<QVModelComponentIsoJump, QVComponentIsoJump>("2 Iso jump"),
    makes<QVModelComponentSlide, QVComponentSlide>("3 Slide"),
    makes<QVModelComponentMove, QVComponentMove>("4 Move"),
    makes<QVModelComponentRotationMapper, QVComponentRotationMapper>("5 Rotation mapper"),
    makes<QVModelComponentHealth, QVComponentHealth>("6 Health"),
    makes<QVModelComponentAnimation3D, QVComponentAnimation3D>("7 Mesh"),
    makes<QVModelComponentPhysics3D, QVComponentPhysics3D>("8 Physics 3D"),
    makes<QVModelComponentPhysics3DMove, QVComponentPhysics3DMove>("9 Physics 3D move"),
    makes<QVModelComponentMove3D, QVComponentMove3D>("10 Move 3D"),
    makes<QVModelComponentAnimationCurve, QVComponentAnimationCurve>("11 Animation curve"),
    makes<QVModelComponentMath, QVComponentMath>("12 Math"),
    makes<QVModelComponentLevelPath, QVComponentLevelPath>("13 Level path"),
    makes<QVModelComponentDistance, QVComponentDistance>("14 Distance"),
    makes<QVModelComponentFollow, QVComponentFollow>("15 Follow"),
    makes<QVModelComponentTrail, QVComponentTrail>("16 Trail"),
    makes<QVModelComponentSpawner, QVComponentSpawner>("17 Spawner"),
    makes<QVModelComponentTouch, QVComponentTouch>("18 Touch"),
    makes<QVModelComponentKeyButton, QVComponentKeyButton>("19 Key button"),
    makes<QVModelComponentKeyMove, QVComponentKeyMove>("20 Key move"),
    makes<QVModelComponentLabel, QVComponentLabel>("21 Label"),
    makes<QVModelComponentCollision, QVComponentCollision>("22 Collision"),
    makes<QVModelComponentParticles, QVComponentParticles>("23 Particles"),
    none<QVModelComponentScript>("24 Script: none without a script context"),
    makes<QVModelComponentAnimation, QVComponentAnimation>("25 Animation"),
    makes<QVModelComponentLinker, QVComponentLinker>("26 Linker"),
    makes<QVModelComponentState, QVComponentState>("27 State"),
    makes<QVModelComponentDelay, QVComponentDelay>("28 Delay"),
    makes<QVModelComponentEvent, QVComponentEvent>("29 Event"),
    makes<QVModelComponentRemove, QVComponentRemove>("30 Remove"),
    makes<QVModelComponentAttraction, QVComponentAttraction>("31 Attraction"),
    makes<QVModelComponentSound, QVComponentSound>("32 Sound"),
    makes<QVModelComponentJoystick, QVComponentJoystick>("33 Joystick"),
    makes<QVModelComponentConverter, QVComponentConverter>("34 Converter"),
    makes<QVModelComponentTimer, QVComponentTimer>("35 Timer"),
    makes<QVModelComponentUIButton, QVComponentUIButton>("36 UI button"),
    makes<QVModelComponentMouseButton, QVComponentMouseButton>("37 Mouse button"),
    makes<QVModelComponentMouseMove, QVComponentMouseMove>("38 Mouse move"),
    makes<QVModelComponentMouseScroll, QVComponentMouseScroll>("39 Mouse scroll"),
    makes<QVModelComponentPostEffects, QVComponentPostEffects>("40 Post effects"),
    makes<QVModelComponentSubScene, QVComponentSubScene>("41 Sub-scene"),
    makes<QVModelComponentKeyframeAnimation, QVComponentKeyframeAnimation>("42 Keyframe animation"),
    makes<QVModelComponentTriggerBrainEvent, QVComponentTriggerBrainEvent>("43 Trigger brain event"),
    makes<QVModelComponentGotoEvent, QVComponentGotoEvent>("44 Goto event"),
};

// Component models that are data only: no run-time kind, ever.
const Kind kDataOnly[] = {
    none<QVModelComponent>("component"),
    none<QVModelComponentBillboardIcon>("billboard icon"),
    none<QVModelComponentBrainEvent>("brain event"),
    none<QVModelComponentCharacterGameplaySettings>("character gameplay settings"),
    none<QVModelComponentCharacterIcon>("character icon"),
    none<QVModelComponentDamage>("damage"),
    none<QVModelComponentDeletionThreshold>("deletion threshold"),
    none<QVModelComponentForcedMovement>("forced movement"),
    none<QVModelComponentGaussianBlurEffect>("gaussian blur"),
    none<QVModelComponentGraphicsSettings>("graphics settings"),
    none<QVModelComponentGroup>("group"),
    none<QVModelComponentScore>("score"),
    none<QVModelComponentScriptedGenerator>("scripted generator, a script model's subclass"),
    none<QVModelComponentShape>("shape"),
    none<QVModelComponentSimpleEffects>("simple effects"),
    none<QVModelComponentTileMap>("tile map"),
    none<QVModelComponentTileSheet>("tile sheet"),
    none<QVModelComponentWakeup>("wakeup"),
};

// The model is kept in a local so that the component's model() can be compared with this very
// shared pointer further down.
void expectMade(const Kind& kind) {
    auto model = kind.makeModel();
    QVComponent* component = QVComponent::create(model);
    if (!kind.made) {
        // Rows without a class stop here, so the typeid checks below never see a null pointer.
        EXPECT_EQ(component, nullptr) << kind.label;
        return;
    }
    // ASSERT only returns from this helper, so a failing row is reported and the loop in the
    // calling test goes on with the next row.
    ASSERT_NE(component, nullptr) << kind.label;
    // typeid on a dereferenced polymorphic object gives its dynamic type, and the comparison needs
    // the exact class, not a base or a derived one.
    EXPECT_EQ(typeid(*component), *kind.made) << kind.label;
    // Comparing shared_ptrs compares the pointers, so the component must hold the same model
    // object that was built above.
    EXPECT_EQ(component->model(), model) << kind.label << ": initialised with its model";
    // A rigid body starts enabled: its node follows the simulation from the start.
    EXPECT_EQ(component->isEnabled(), *kind.made == typeid(QVComponentPhysics3D)) << kind.label;
    // create hands back a raw pointer that the test deletes itself; rows expecting null return
    // earlier, with nothing to delete.
    delete component;
}

}  // namespace

// Every row is checked in table order, and each failure message names its row by its label.
TEST(ComponentFactory, MakesTheKindOfEachRowByTheExactClass) {
    for (const Kind& kind : kRows) expectMade(kind);
}

// Every made pointer here is null, so only the null branch of expectMade runs.
TEST(ComponentFactory, MakesNothingForDataOnlyClasses) {
    for (const Kind& kind : kDataOnly) expectMade(kind);
}

// Probe derives from QVComponent and adds nothing, so a dynamic_cast to it shows which maker built
// the component.
TEST(ComponentFactory, TheLatestAddedMakerGoesBeforeTheTable) {
    struct Probe : QVComponent {};
    // The maker returns a new Probe on each call; the caller of create owns it, and the test
    // deletes it below.
    QVComponentFactory::addKind(QVModelComponentTimer::staticTypeId(), [] { return new Probe(); });
    QVComponent* probe = QVComponent::create(QVModel::makeModel<QVModelComponentTimer>("Timer"));
    EXPECT_NE(dynamic_cast<Probe*>(probe), nullptr);
    delete probe;
    // Without this removal, any later creation of a timer model in the same run would still get a
    // Probe; the create that follows checks the built-in timer row is back.
    QVComponentFactory::removeKind(QVModelComponentTimer::staticTypeId());
    QVComponent* timer = QVComponent::create(QVModel::makeModel<QVModelComponentTimer>("Timer"));
    EXPECT_NE(dynamic_cast<QVComponentTimer*>(timer), nullptr);
    delete timer;
}
