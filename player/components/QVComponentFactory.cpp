/*
 * Turns a component model into a new run-time component by its exact type id. Makers added at run
 * time are checked first, newest first, and then the fixed table in row order; the first match
 * makes the component. Each table row pairs a model class's static type-id function with a maker
 * that default-constructs the component. Script models are the exception: their component comes
 * from the world script context. Added makers ignore the model and live in a function-local static
 * list, which is created on first use, so addKind and removeKind work whenever they are called.
 */
#include "components/QVComponentFactory.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "components/QVComponentAnimation.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentAnimationCurve.h"
#include "components/QVComponentAttraction.h"
#include "components/QVComponentCollision.h"
#include "components/QVComponentConverter.h"
#include "components/QVComponentDelay.h"
#include "components/QVComponentDistance.h"
#include "components/QVComponentEvent.h"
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
#include "components/QVComponentScript.h"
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
#include "model/components/QVModelComponentScript.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/effects/QVModelComponentPostEffects.h"
#include "model/components/events/QVModelComponentEvent.h"
#include "model/components/events/QVModelComponentGotoEvent.h"
#include "model/components/events/QVModelComponentLinker.h"
#include "model/components/events/QVModelComponentSound.h"
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"
#include "model/components/gameplay/QVModelComponentDelay.h"
#include "model/components/gameplay/QVModelComponentRemove.h"
#include "model/components/gameplay/QVModelComponentSpawner.h"
#include "model/components/gameplay/QVModelComponentState.h"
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
#include "model/components/logic/QVModelComponentDistance.h"
#include "model/components/logic/QVModelComponentFollow.h"
#include "model/components/logic/QVModelComponentLevelPath.h"
#include "model/components/logic/QVModelComponentConverter.h"
#include "model/components/logic/QVModelComponentJoystick.h"
#include "model/components/logic/QVModelComponentMath.h"
#include "model/components/logic/QVModelComponentTimer.h"
#include "model/components/logic/QVModelComponentTrail.h"
#include "model/components/movement/QVModelComponentIsoJump.h"
#include "model/components/movement/QVModelComponentMotor.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/components/movement/QVModelComponentRotationMapper.h"
#include "model/components/movement/QVModelComponentSlide.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/components/physics/QVModelComponentMove3D.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/components/physics/QVModelComponentPhysics3DMove.h"
#include "model/resources/QVModelComponent.h"
#include "model/resources/QVModelComponentHealth.h"
#include "script/QVScriptContext.h"
#include "world3d/QVWorldScriptContext.h"

namespace {

// This is the maker for most rows. The model argument is unused, and the component is built with
// its default constructor, with no initialisation.
template <class Component>
QVComponent* makeComponent(const std::shared_ptr<QVModelComponent>&) {
    return new Component();
}

// A script component is made by its own script, run in the application's script context.
QVComponent* makeScriptComponent(const std::shared_ptr<QVModelComponent>& model) {
    // If there is no world script context, or the context is of another class, no component is
    // made. The result is also null when the context returns an object that is not a
    // QVComponentScript.
    auto* context = dynamic_cast<QVScriptContext*>(worldScriptContext());
    if (!context) return nullptr;
    return dynamic_cast<QVComponentScript*>(
        context->createComponentScript(std::static_pointer_cast<QVModelComponentScript>(model)));
}

// The row stores the type-id function itself, not its result, so the id is fetched only when make
// compares rows.
template <class Model, class Component>
constexpr QVComponentFactory::Row row() {
    return {&Model::staticTypeId, &makeComponent<Component>};
}

// In the order the kinds are tried; each kind joins with its own row.
const QVComponentFactory::Row kRows[] = {
    row<QVModelComponentMotor, QVComponentMotor>(),
    row<QVModelComponentIsoJump, QVComponentIsoJump>(),
    row<QVModelComponentSlide, QVComponentSlide>(),
    row<QVModelComponentMove, QVComponentMove>(),
    row<QVModelComponentRotationMapper, QVComponentRotationMapper>(),
    row<QVModelComponentHealth, QVComponentHealth>(),
    row<QVModelComponentMath, QVComponentMath>(),
    row<QVModelComponentSpawner, QVComponentSpawner>(),
    row<QVModelComponentTouch, QVComponentTouch>(),
    row<QVModelComponentKeyButton, QVComponentKeyButton>(),
    row<QVModelComponentKeyMove, QVComponentKeyMove>(),
    {&QVModelComponentScript::staticTypeId, &makeScriptComponent},
    row<QVModelComponentState, QVComponentState>(),
    row<QVModelComponentDelay, QVComponentDelay>(),
    row<QVModelComponentEvent, QVComponentEvent>(),
    row<QVModelComponentRemove, QVComponentRemove>(),
    row<QVModelComponentJoystick, QVComponentJoystick>(),
    row<QVModelComponentConverter, QVComponentConverter>(),
    row<QVModelComponentTimer, QVComponentTimer>(),
    row<QVModelComponentUIButton, QVComponentUIButton>(),
    row<QVModelComponentMouseButton, QVComponentMouseButton>(),
    row<QVModelComponentMouseMove, QVComponentMouseMove>(),
    row<QVModelComponentMouseScroll, QVComponentMouseScroll>(),
    row<QVModelComponentCollision, QVComponentCollision>(),
    row<QVModelComponentAnimation3D, QVComponentAnimation3D>(),
    row<QVModelComponentAnimation, QVComponentAnimation>(),
    row<QVModelComponentSubScene, QVComponentSubScene>(),
    row<QVModelComponentKeyframeAnimation, QVComponentKeyframeAnimation>(),
    row<QVModelComponentLabel, QVComponentLabel>(),
    row<QVModelComponentTrail, QVComponentTrail>(),
    row<QVModelComponentSound, QVComponentSound>(),
    row<QVModelComponentPostEffects, QVComponentPostEffects>(),
    row<QVModelComponentParticles, QVComponentParticles>(),
    row<QVModelComponentPhysics3D, QVComponentPhysics3D>(),
    row<QVModelComponentPhysics3DMove, QVComponentPhysics3DMove>(),
    row<QVModelComponentMove3D, QVComponentMove3D>(),
    row<QVModelComponentTriggerBrainEvent, QVComponentTriggerBrainEvent>(),
    row<QVModelComponentGotoEvent, QVComponentGotoEvent>(),
    row<QVModelComponentAnimationCurve, QVComponentAnimationCurve>(),
    row<QVModelComponentAttraction, QVComponentAttraction>(),
    row<QVModelComponentLinker, QVComponentLinker>(),
    row<QVModelComponentLevelPath, QVComponentLevelPath>(),
    row<QVModelComponentDistance, QVComponentDistance>(),
    row<QVModelComponentFollow, QVComponentFollow>(),
};

// A maker added at run time. Unlike a table row, its maker takes no model.
struct AddedKind {
    QVTypeId modelType;
    QVComponentFactory::Maker maker;
};

// The list is built on first call and shared by make, addKind and removeKind. Appends go to the
// back, so the back holds the newest maker.
std::vector<AddedKind>& addedKinds() {
    static std::vector<AddedKind> kinds;
    return kinds;
}

}  // namespace

// A null model makes no component.
QVComponent* QVComponentFactory::make(const std::shared_ptr<QVModelComponent>& model) {
    if (!model) return nullptr;
    const QVTypeId type = model->typeId();
    const std::vector<AddedKind>& added = addedKinds();
    // Scanning from the back lets the latest addKind for a type win. For example, adding A and
    // then B for one type makes B; after one removeKind it makes A again, and after a second it
    // falls back to the table.
    for (auto kind = added.rbegin(); kind != added.rend(); ++kind)
        if (kind->modelType == type) return kind->maker();
    // This is a linear scan in row order, and each type has a single row, so row order does not
    // change the result. A type with neither a row nor an added maker gives nullptr.
    const auto* found =
        std::find_if(std::begin(kRows), std::end(kRows), [type](const Row& row) { return row.modelType() == type; });
    return found == std::end(kRows) ? nullptr : found->make(model);
}

// Makers are only appended. Several makers for one type stack, and each removeKind pops the newest
// of them.
void QVComponentFactory::addKind(QVTypeId modelType, Maker maker) {
    addedKinds().push_back({modelType, std::move(maker)});
}

void QVComponentFactory::removeKind(QVTypeId modelType) {
    std::vector<AddedKind>& added = addedKinds();
    auto latest = std::find_if(added.rbegin(), added.rend(),
                               [modelType](const AddedKind& kind) { return kind.modelType == modelType; });
    // std::next(latest).base() is the forward iterator of the element latest points at. For
    // example, with three entries and the match at index 2, latest.base() is end() and
    // next(latest).base() is index 2. When nothing matches, the list is left unchanged.
    if (latest != added.rend()) added.erase(std::next(latest).base());
}
