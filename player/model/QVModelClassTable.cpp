/*
 * Lists the model classes a game's records can name, each as a row pairing a class name with the
 * function that creates that class, and hands them to the model controller. The rows are built by
 * the row helper at compile time, so the table is constant-initialized in static storage and needs
 * no setup at run time. registerModelClasses walks the table from first row to last and passes
 * each name and creator to registerClass. modelClassTable exposes the same rows read-only to other
 * code. Adding a model class takes its header include here and one row in the table.
 */
#include "model/QVModelClassTable.h"

#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/components/QVModelComponentGroup.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelComponentScriptedGenerator.h"
#include "model/components/QVModelComponentTileMap.h"
#include "model/components/QVModelComponentTileSheet.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "model/components/effects/QVModelComponentGaussianBlurEffect.h"
#include "model/components/effects/QVModelComponentGraphicsSettings.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/effects/QVModelComponentPostEffects.h"
#include "model/components/effects/QVModelComponentSimpleEffects.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "model/components/entities/QVModelEntityLabel.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/entities/QVModelEntitySpotLight.h"
#include "model/components/entities/QVModelLevelBorder.h"
#include "model/components/entities/QVModelLevelPath.h"
#include "model/components/entities/QVModelLightSun.h"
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
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectEntityProxy.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/buttons/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/buttons/QVModelObjectButtonControl.h"
#include "model/objects/buttons/QVModelObjectButtonFacebook.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/buttons/QVModelObjectButtonRevokeConsent.h"
#include "model/objects/buttons/QVModelObjectButtonSoundControl.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/buttons/QVModelObjectButtonUrl.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "model/objects/controls/QVModelObjectAccelerometer.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/controls/QVModelObjectInstance.h"
#include "model/objects/controls/QVModelObjectLoadingBar.h"
#include "model/objects/controls/QVModelObjectManipulator.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelRandomNode.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/objects/screens/QVNodeUIStart.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/QVModelBrainEvent.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/QVModelSdk.h"
#include "model/resources/QVModelSubScene.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "model/resources/assets/QVModelAssetUnitActorUi.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSkeleton.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "model/resources/shapes/QVModelCircle.h"
#include "model/resources/shapes/QVModelPolygon.h"

namespace {

// Builds one table row from a model class: its static kClassName as the name and the address of
// its create as the creator, in the order the row declares its fields. Because the helper and the
// table are constexpr, a class whose name or creator cannot be used in a constant expression stops
// the build here rather than failing while a game loads.
template <class X>
constexpr QVModelClassRow row() {
    // Only the creator's address is stored, so nothing is created while the table is built. The
    // creator runs only when something calls it through the row.
    return {X::kClassName, &X::create};
}

// Every model class a game's records can name, in registration order.
constexpr QVModelClassRow kModelClasses[] = {
    row<QVModelGeneralSettings>(),
    row<QVModelSprite>(),
    row<QVModelSound>(),
    row<QVModelFont>(),
    row<QVModelPolygon>(),
    row<QVModelCircle>(),
    row<QVModelSpriteContainer>(),
    row<QVModelAnimation>(),
    row<QVModelAtlas>(),
    row<QVModelSdk>(),
    row<QVModelAsset>(),
    row<QVModelAssetCharacter>(),
    row<QVModelAssetObstacle>(),
    row<QVModelAssetPowerup>(),
    row<QVModelLinker>(),
    row<QVModelObject>(),
    row<QVModelObjectAccelerometer>(),
    row<QVModelObjectAsset>(),
    row<QVModelObjectAssetCharacter>(),
    row<QVModelObjectAssetPowerup>(),
    row<QVModelObjectAssetUnit>(),
    row<QVModelObjectEntityProxy>(),
    row<QVModelObjectBackground>(),
    row<QVModelObjectButton>(),
    row<QVModelObjectButtonCharacterUnlock>(),
    row<QVModelObjectButtonControl>(),
    row<QVModelObjectButtonFacebook>(),
    row<QVModelObjectButtonPowerup>(),
    row<QVModelObjectButtonPurchase>(),
    row<QVModelObjectButtonRevokeConsent>(),
    row<QVModelObjectButtonSoundControl>(),
    row<QVModelObjectButtonSwitch>(),
    row<QVModelObjectButtonUrl>(),
    row<QVModelObjectCharacterSelector>(),
    row<QVModelObjectEventObserver>(),
    row<QVModelObjectFlag>(),
    row<QVModelObjectGatekeeper>(),
    row<QVModelObjectGroup>(),
    row<QVModelObjectImage>(),
    row<QVModelObjectInstance>(),
    row<QVModelObjectLight>(),
    row<QVModelObjectLoadingBar>(),
    row<QVModelObjectLockButton>(),
    row<QVModelObjectLogic>(),
    row<QVModelObjectManipulator>(),
    row<QVModelObjectMirror>(),
    row<QVModelObjectParticles>(),
    row<QVModelObjectParticlesEmitter>(),
    row<QVModelObjectPath>(),
    row<QVModelObjectScreenJump>(),
    row<QVModelObjectSwipeControl>(),
    row<QVModelObjectTeleport>(),
    row<QVModelObjectTrail>(),
    row<QVModelObjectUnlocker>(),
    row<QVModelObjectLabel>(),
    row<QVModelLevelSection>(),
    row<QVModelScreen>(),
    row<QVModelScreenStart>(),
    row<QVModelScreenScene>(),
    row<QVNodeScene>(),
    row<QVNodeUI>(),
    row<QVNodeUIStart>(),
    row<QVModelComponentCharacterGameplaySettings>(),
    row<QVModelComponentCharacterIcon>(),
    row<QVModelComponentDamage>(),
    row<QVModelComponentDeletionThreshold>(),
    row<QVModelComponentForcedMovement>(),
    row<QVModelComponentHealth>(),
    row<QVModelComponentIsoJump>(),
    row<QVModelComponentMotor>(),
    row<QVModelComponentMove>(),
    row<QVModelComponentRotationMapper>(),
    row<QVModelComponentSlide>(),
    row<QVModelComponentSpawner>(),
    row<QVModelComponentWakeup>(),
    row<QVModelComponentScore>(),
    row<QVModelComponentAnimation3D>(),
    row<QVModelComponentAnimation>(),
    row<QVModelComponentPhysics3D>(),
    row<QVModelComponentPhysics3DMove>(),
    row<QVModelComponentMove3D>(),
    row<QVModelAssetUnitActor>(),
    row<QVModelAssetUnitActorUi>(),
    row<QVModelAssetActor>(),
    row<QVModelEntityAsset>(),
    row<QVModelLightSun>(),
    row<QVModelScene>(),
    row<QVModelCamera>(),
    row<QVModelMesh>(),
    row<QVModelComponentConverter>(),
    row<QVModelComponentJoystick>(),
    row<QVModelComponentTimer>(),
    row<QVModelComponentAnimationCurve>(),
    row<QVModelComponentMath>(),
    row<QVModelLevelBorder>(),
    row<QVModelComponentLevelPath>(),
    row<QVModelComponentDistance>(),
    row<QVModelComponentFollow>(),
    row<QVModelComponentTrail>(),
    row<QVModelComponentCollision>(),
    row<QVModelComponentState>(),
    row<QVModelComponentDelay>(),
    row<QVModelComponentRemove>(),
    row<QVModelComponentAttraction>(),
    row<QVModelComponentTouch>(),
    row<QVModelComponentShape>(),
    row<QVModelComponentLinker>(),
    row<QVModelComponentScript>(),
    row<QVModelComponentLabel>(),
    row<QVModelComponentEvent>(),
    row<QVModelComponentSound>(),
    row<QVModelComponentKeyButton>(),
    row<QVModelComponentKeyMove>(),
    row<QVModelComponentParticles>(),
    row<QVModelComponentUIButton>(),
    row<QVModelEntityLabel>(),
    row<QVModelComponentMouseButton>(),
    row<QVModelComponentMouseMove>(),
    row<QVModelComponentMouseScroll>(),
    row<QVModelEntityLinker>(),
    row<QVModelLevelPath>(),
    row<QVModelEntityPointLight>(),
    row<QVModelEntitySpotLight>(),
    row<QVModelEntityGround>(),
    row<QVModelRandomNode>(),
    row<QVModelComponentBillboardIcon>(),
    row<QVModelComponentGroup>(),
    row<QVModelComponentPostEffects>(),
    row<QVModelComponentSimpleEffects>(),
    row<QVModelComponentGaussianBlurEffect>(),
    row<QVModelKeyframeAnimation>(),
    row<QVModelComponentSubScene>(),
    row<QVModelSkeleton>(),
    row<QVModelSubScene>(),
    row<QVModelComponentKeyframeAnimation>(),
    row<QVModelComponentTriggerBrainEvent>(),
    row<QVModelComponentGotoEvent>(),
    row<QVModelComponentBrainEvent>(),
    row<QVModelBrainEvent>(),
    row<QVModelComponentScriptedGenerator>(),
    row<QVModelComponentGraphicsSettings>(),
    row<QVModelComponentTileSheet>(),
    row<QVModelComponentTileMap>(),
};

}  // namespace

// Returns a view over the same static array the controller registers from, so callers see the rows
// in registration order. The array has static storage duration, so the view stays valid for the
// whole run, and its const elements cannot be changed through it. The array sits in an unnamed
// namespace, so this function and registerModelClasses are the only ways to reach it from outside
// this file.
std::span<const QVModelClassRow> modelClassTable() { return kModelClasses; }

// Makes one registerClass call per row, from first row to last. Nothing is filtered or checked
// here, so every row in the table is offered to the controller. What happens to a repeated name is
// decided inside registerClass, not in this loop.
void QVModelController::registerModelClasses() {
    for (const QVModelClassRow& entry : kModelClasses) registerClass(entry.className, entry.create);
}
