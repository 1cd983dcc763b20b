/*
 * Checks the model class table and the controller's class factory against kRows, an expected list
 * of every model class with its default name, its type id and the type id of one ancestor. Most
 * tests walk kRows in order, create each class by name through the controller and compare what
 * comes back with the row: class name, type id, self pointer, default name, kind tests and whether
 * the new model is registered. The remaining tests cover single cases: name lookup from views and
 * unknown names, a second registration under a taken name, id numbering and its restart after
 * clean, numbered names for unnamed nodes, and attributes that derived constructors rename or add.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "model/QVAttributeString.h"
#include "model/QVBaseAttribute.h"
#include "model/QVModelClassTable.h"
#include "model/QVModelController.h"
#include "model/QVBaseModelGeneralSettings.h"
#include "model/QVModelGeneralSettings.h"
#include "model/components/QVBaseModelComponentGroup.h"
#include "model/components/QVBaseModelComponentTileSheet.h"
#include "model/components/QVModelComponentGroup.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelComponentScriptedGenerator.h"
#include "model/components/QVModelComponentTileMap.h"
#include "model/components/QVModelComponentTileSheet.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/QVModelNode.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"
#include "model/components/animation/QVModelComponentSubScene.h"
#include "model/components/effects/QVBaseModelComponentParticles.h"
#include "model/components/effects/QVModelComponentGaussianBlurEffect.h"
#include "model/components/effects/QVModelComponentGraphicsSettings.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/effects/QVModelComponentPostEffects.h"
#include "model/components/effects/QVModelComponentSimpleEffects.h"
#include "model/components/entities/QVBaseModelEntityLight.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntity.h"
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
#include "model/components/input/QVBaseModelComponentUIButton.h"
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
#include "model/components/movement/QVBaseModelComponentCharacterGameplaySettings.h"
#include "model/components/movement/QVBaseModelComponentIsoJump.h"
#include "model/components/movement/QVBaseModelComponentMotor.h"
#include "model/components/movement/QVBaseModelComponentMove.h"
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
#include "model/objects/QVBaseModelLinker.h"
#include "model/objects/QVBaseModelObject.h"
#include "model/objects/QVBaseModelObjectAssetUnit.h"
#include "model/objects/QVBaseModelObjectImage.h"
#include "model/objects/QVBaseModelObjectLabel.h"
#include "model/objects/QVBaseModelObjectLight.h"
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
#include "model/objects/buttons/QVBaseModelObjectButtonCharacterUnlock.h"
#include "model/objects/buttons/QVBaseModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVBaseModelObjectButtonPurchase.h"
#include "model/objects/buttons/QVBaseModelObjectLockButton.h"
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
#include "model/objects/controls/QVBaseModelObjectCharacterSelector.h"
#include "model/objects/controls/QVBaseModelObjectEventObserver.h"
#include "model/objects/controls/QVBaseModelObjectGroup.h"
#include "model/objects/controls/QVBaseModelObjectInstance.h"
#include "model/objects/controls/QVBaseModelObjectUnlocker.h"
#include "model/objects/controls/QVModelObjectAccelerometer.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/controls/QVModelObjectInstance.h"
#include "model/objects/controls/QVModelObjectLoadingBar.h"
#include "model/objects/controls/QVModelObjectManipulator.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/objects/gameplay/QVBaseModelObjectLogic.h"
#include "model/objects/gameplay/QVBaseModelObjectParticles.h"
#include "model/objects/gameplay/QVBaseModelObjectPath.h"
#include "model/objects/gameplay/QVModelObjectFlag.h"
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/objects/gameplay/QVModelObjectPath.h"
#include "model/objects/gameplay/QVModelObjectScreenJump.h"
#include "model/objects/gameplay/QVModelObjectTeleport.h"
#include "model/objects/gameplay/QVModelObjectTrail.h"
#include "model/objects/screens/QVBaseModelLevelSection.h"
#include "model/objects/screens/QVBaseModelScene.h"
#include "model/objects/screens/QVBaseModelScreen.h"
#include "model/objects/screens/QVBaseModelScreenScene.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelRandomNode.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenScene.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/objects/screens/QVNode.h"
#include "model/objects/screens/QVNodeScene.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/objects/screens/QVNodeUIStart.h"
#include "model/resources/QVBaseModelAnimation.h"
#include "model/resources/QVBaseModelBrainEvent.h"
#include "model/resources/QVBaseModelObjectButton.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/QVModelBrainEvent.h"
#include "model/resources/QVModelComponent.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelCompound.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/QVModelSdk.h"
#include "model/resources/QVModelSubScene.h"
#include "model/resources/assets/QVBaseModelAssetCharacter.h"
#include "model/resources/assets/QVBaseModelAssetObstacle.h"
#include "model/resources/assets/QVBaseModelAssetPowerup.h"
#include "model/resources/assets/QVBaseModelAssetUnitActor.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"
#include "model/resources/assets/QVModelAssetUnitActorUi.h"
#include "model/resources/media/QVBaseModelAtlas.h"
#include "model/resources/media/QVBaseModelFont.h"
#include "model/resources/media/QVBaseModelKeyframeAnimation.h"
#include "model/resources/media/QVBaseModelMesh.h"
#include "model/resources/media/QVBaseModelSkeleton.h"
#include "model/resources/media/QVBaseModelSound.h"
#include "model/resources/media/QVBaseModelSprite.h"
#include "model/resources/media/QVBaseModelSpriteContainer.h"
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
#include "support/ControllerTest.h"

namespace {

// One row of the class table as a test sees it: the class, its direct base and
// the nearest ancestor with an identity of its own, whose kind test it extends.
struct ClassRow {
    // Compared with strcmp-style checks against both the table and each created model's
    // className(), so only its characters matter, not its address.
    const char* className;
    // Name a freshly created model must carry; many rows expect the empty name, and rows listed in
    // kSelfNaming are not checked against it at all.
    const char* defaultName;
    // A function rather than a stored id, so each id is read only when a test runs and not while
    // kRows itself is being initialized.
    QVTypeId (*typeId)();
    // The id that the created model must report as a kind of, and that must differ from its own
    // id.
    QVTypeId (*ancestorTypeId)();
};

// Builds one row from three template types; only X and Ancestor reach the row, while DirectBase
// serves just the compile-time check below.
template <class X, class DirectBase, class Ancestor>
ClassRow row(const char* defaultName) {
    // Stops the build if the stated direct base is not a base of X; is_base_of also holds for a
    // type and itself, so this checks ancestry, not that the base is the immediate one.
    static_assert(std::is_base_of_v<DirectBase, X>);
    // Same check for the ancestor, which may equal DirectBase, as it does in most rows.
    static_assert(std::is_base_of_v<Ancestor, X>);
    // Taking the address as a plain function pointer needs staticTypeId to be a static member of
    // both X and Ancestor, possibly inherited.
    return {X::kClassName, defaultName, &X::staticTypeId, &Ancestor::staticTypeId};
}

// Expected contents of the class table in its exact order; FactoryHoldsEveryClassOnce compares
// this order index by index, so a new class must be added here at the same position it takes in
// the table.
const ClassRow kRows[] = {
    row<QVModelGeneralSettings, QVBaseModelGeneralSettings, QVModel>(""),
    row<QVModelSprite, QVBaseModelSprite, QVModel>(""),
    row<QVModelSound, QVBaseModelSound, QVModel>(""),
    row<QVModelFont, QVBaseModelFont, QVModel>("Default Font"),
    row<QVModelPolygon, QVModel, QVModel>(""),
    row<QVModelCircle, QVModelPolygon, QVModelPolygon>(""),
    row<QVModelSpriteContainer, QVBaseModelSpriteContainer, QVModel>(""),
    row<QVModelAnimation, QVBaseModelAnimation, QVModel>(""),
    row<QVModelAtlas, QVBaseModelAtlas, QVModel>(""),
    row<QVModelSdk, QVModel, QVModel>(""),
    row<QVModelAsset, QVModelCompound, QVModelCompound>(""),
    row<QVModelAssetCharacter, QVBaseModelAssetCharacter, QVModelAsset>(""),
    row<QVModelAssetObstacle, QVBaseModelAssetObstacle, QVModelAsset>("Obstacle"),
    row<QVModelAssetPowerup, QVBaseModelAssetPowerup, QVModelAsset>("Powerup"),
    row<QVModelLinker, QVBaseModelLinker, QVModel>(""),
    row<QVModelObject, QVBaseModelObject, QVModelCompound>("Untitled"),
    row<QVModelObjectAccelerometer, QVModelObjectManipulator, QVModelObjectManipulator>(""),
    row<QVModelObjectAsset, QVModelObject, QVModelObject>(""),
    row<QVModelObjectAssetCharacter, QVModelObjectAsset, QVModelObjectAsset>(""),
    row<QVModelObjectAssetPowerup, QVModelObjectAsset, QVModelObjectAsset>(""),
    row<QVModelObjectAssetUnit, QVBaseModelObjectAssetUnit, QVModelObjectAsset>(""),
    row<QVModelObjectEntityProxy, QVModelObjectAsset, QVModelObjectAsset>(""),
    row<QVModelObjectBackground, QVModelObject, QVModelObject>("Untitled"),
    row<QVModelObjectButton, QVBaseModelObjectButton, QVModelObjectImage>("Navigation Button"),
    row<QVModelObjectButtonCharacterUnlock, QVBaseModelObjectButtonCharacterUnlock, QVModelObjectButton>("Single Unlock"),
    row<QVModelObjectButtonControl, QVModelObjectButton, QVModelObjectButton>("Control Button"),
    row<QVModelObjectButtonFacebook, QVModelObjectButtonUrl, QVModelObjectButton>("Facebook Button"),
    row<QVModelObjectButtonPowerup, QVBaseModelObjectButtonPowerup, QVModelObjectButton>("Action Button"),
    row<QVModelObjectButtonPurchase, QVBaseModelObjectButtonPurchase, QVModelObjectButton>("Purchase Button"),
    row<QVModelObjectButtonRevokeConsent, QVModelObjectButton, QVModelObjectButton>("Revoke Consent Button"),
    row<QVModelObjectButtonSoundControl, QVModelObjectButton, QVModelObjectButton>("Audio Button"),
    row<QVModelObjectButtonSwitch, QVModelObjectButton, QVModelObjectButton>("Switch Button"),
    row<QVModelObjectButtonUrl, QVModelObjectButton, QVModelObjectButton>("URL Button"),
    row<QVModelObjectCharacterSelector, QVBaseModelObjectCharacterSelector, QVModelObject>(""),
    row<QVModelObjectEventObserver, QVBaseModelObjectEventObserver, QVModelObject>("Event Observer"),
    row<QVModelObjectFlag, QVModelObjectAsset, QVModelObjectAsset>("Flag"),
    row<QVModelObjectGatekeeper, QVModelObjectAsset, QVModelObjectAsset>("Gatekeeper"),
    row<QVModelObjectGroup, QVBaseModelObjectGroup, QVModelObject>("My Group Layer"),
    row<QVModelObjectImage, QVBaseModelObjectImage, QVModelObject>("Image"),
    row<QVModelObjectInstance, QVBaseModelObjectInstance, QVModelObject>(""),
    row<QVModelObjectLight, QVBaseModelObjectLight, QVModelObjectAsset>("Light"),
    row<QVModelObjectLoadingBar, QVModelObject, QVModelObject>("Loading Bar"),
    row<QVModelObjectLockButton, QVBaseModelObjectLockButton, QVModelObjectButton>("Lock Button"),
    row<QVModelObjectLogic, QVBaseModelObjectLogic, QVModelObjectAsset>("Transform"),
    row<QVModelObjectManipulator, QVModelObject, QVModelObject>(""),
    row<QVModelObjectMirror, QVModelObjectAsset, QVModelObjectAsset>("Mirror"),
    row<QVModelObjectParticles, QVBaseModelObjectParticles, QVModelObjectAsset>("Particle"),
    row<QVModelObjectParticlesEmitter, QVModelObjectAsset, QVModelObjectAsset>(""),
    row<QVModelObjectPath, QVBaseModelObjectPath, QVModelObjectAsset>("Path"),
    row<QVModelObjectScreenJump, QVModelObjectAsset, QVModelObjectAsset>("Menu Jump"),
    row<QVModelObjectSwipeControl, QVModelObject, QVModelObject>(""),
    row<QVModelObjectTeleport, QVModelObjectAsset, QVModelObjectAsset>("Portal"),
    row<QVModelObjectTrail, QVModelObjectAsset, QVModelObjectAsset>("Trail"),
    row<QVModelObjectUnlocker, QVBaseModelObjectUnlocker, QVModelObject>("Unlock"),
    row<QVModelObjectLabel, QVBaseModelObjectLabel, QVModelObject>("Untitled"),
    row<QVModelLevelSection, QVBaseModelLevelSection, QVModel>(""),
    row<QVModelScreen, QVBaseModelScreen, QVModelCompound>(""),
    row<QVModelScreenStart, QVModelScreen, QVModelScreen>("Start"),
    row<QVModelScreenScene, QVBaseModelScreenScene, QVModelScreen>(""),
    row<QVNodeScene, QVNode, QVNode>(""),
    row<QVNodeUI, QVNode, QVNode>(""),
    row<QVNodeUIStart, QVNodeUI, QVNodeUI>(""),
    row<QVModelComponentCharacterGameplaySettings, QVBaseModelComponentCharacterGameplaySettings, QVModelComponent>("Character Gameplay Settings"),
    row<QVModelComponentCharacterIcon, QVModelComponent, QVModelComponent>("Character Icon"),
    row<QVModelComponentDamage, QVModelComponent, QVModelComponent>("Damage"),
    row<QVModelComponentDeletionThreshold, QVModelComponent, QVModelComponent>("Object Deletion Threshold"),
    row<QVModelComponentForcedMovement, QVModelComponent, QVModelComponent>("Forced Movement"),
    row<QVModelComponentHealth, QVModelComponent, QVModelComponent>("Health"),
    row<QVModelComponentIsoJump, QVBaseModelComponentIsoJump, QVModelComponent>("Ghost Jump"),
    row<QVModelComponentMotor, QVBaseModelComponentMotor, QVModelComponent>("Motor"),
    row<QVModelComponentMove, QVBaseModelComponentMove, QVModelComponent>("Advanced Move"),
    row<QVModelComponentRotationMapper, QVModelComponent, QVModelComponent>("Rotation Mapper"),
    row<QVModelComponentSlide, QVModelComponent, QVModelComponent>("Slide"),
    row<QVModelComponentSpawner, QVModelComponent, QVModelComponent>("Spawner"),
    row<QVModelComponentWakeup, QVModelComponent, QVModelComponent>("Wake Up"),
    row<QVModelComponentScore, QVModelComponent, QVModelComponent>("Score"),
    row<QVModelComponentAnimation3D, QVModelComponent, QVModelComponent>("3D Model"),
    row<QVModelComponentAnimation, QVModelComponent, QVModelComponent>("Animation"),
    row<QVModelComponentPhysics3D, QVModelComponentShape, QVModelComponentShape>("Physics"),
    row<QVModelComponentPhysics3DMove, QVModelComponent, QVModelComponent>("Move"),
    row<QVModelComponentMove3D, QVModelComponent, QVModelComponent>("Move"),
    row<QVModelAssetUnitActor, QVBaseModelAssetUnitActor, QVModelAsset>("Unit"),
    row<QVModelAssetUnitActorUi, QVModelAssetUnitActor, QVModelAssetUnitActor>(""),
    row<QVModelAssetActor, QVModelAsset, QVModelAsset>("Actor"),
    row<QVModelEntityAsset, QVModelEntity, QVModelEntity>(""),
    row<QVModelLightSun, QVBaseModelEntityLight, QVBaseModelEntityLight>("Sun"),
    row<QVModelScene, QVBaseModelScene, QVModelCompound>(""),
    row<QVModelCamera, QVModelEntity, QVModelEntity>(""),
    row<QVModelMesh, QVBaseModelMesh, QVModel>(""),
    row<QVModelComponentConverter, QVModelComponent, QVModelComponent>("Converter"),
    row<QVModelComponentJoystick, QVModelComponent, QVModelComponent>("Touch Move"),
    row<QVModelComponentTimer, QVModelComponent, QVModelComponent>("Timer"),
    row<QVModelComponentAnimationCurve, QVModelComponent, QVModelComponent>("Animation Curve"),
    row<QVModelComponentMath, QVModelComponent, QVModelComponent>("Math"),
    row<QVModelLevelBorder, QVModelEntity, QVModelEntity>(""),
    row<QVModelComponentLevelPath, QVModelComponent, QVModelComponent>("Move Path"),
    row<QVModelComponentDistance, QVModelComponent, QVModelComponent>("Distance"),
    row<QVModelComponentFollow, QVModelComponent, QVModelComponent>("Follow"),
    row<QVModelComponentTrail, QVModelComponent, QVModelComponent>("Trail"),
    row<QVModelComponentCollision, QVModelComponentShape, QVModelComponentShape>("If Collide"),
    row<QVModelComponentState, QVModelComponent, QVModelComponent>("State"),
    row<QVModelComponentDelay, QVModelComponent, QVModelComponent>("Delay"),
    row<QVModelComponentRemove, QVModelComponent, QVModelComponent>("Remove"),
    row<QVModelComponentAttraction, QVModelComponent, QVModelComponent>("Attraction"),
    row<QVModelComponentTouch, QVModelComponent, QVModelComponent>("Touch"),
    row<QVModelComponentShape, QVModelComponent, QVModelComponent>("Shape"),
    row<QVModelComponentLinker, QVModelComponent, QVModelComponent>("Linker"),
    row<QVModelComponentScript, QVModelComponent, QVModelComponent>("Script"),
    row<QVModelComponentLabel, QVModelComponent, QVModelComponent>("Label"),
    row<QVModelComponentEvent, QVModelComponent, QVModelComponent>("Event"),
    row<QVModelComponentSound, QVModelComponent, QVModelComponent>("Sound"),
    row<QVModelComponentKeyButton, QVModelComponent, QVModelComponent>("Keyboard Button"),
    row<QVModelComponentKeyMove, QVModelComponent, QVModelComponent>("Keyboard Move"),
    row<QVModelComponentParticles, QVBaseModelComponentParticles, QVBaseModelComponentParticles>("Particles"),
    row<QVModelComponentUIButton, QVBaseModelComponentUIButton, QVModelComponent>("UI Button"),
    row<QVModelEntityLabel, QVModelEntity, QVModelEntity>(""),
    row<QVModelComponentMouseButton, QVModelComponent, QVModelComponent>("Mouse Button"),
    row<QVModelComponentMouseMove, QVModelComponent, QVModelComponent>("Mouse Move"),
    row<QVModelComponentMouseScroll, QVModelComponent, QVModelComponent>("Mouse Scroll"),
    row<QVModelEntityLinker, QVModelEntity, QVModelEntity>("Linker"),
    row<QVModelLevelPath, QVModelEntity, QVModelEntity>(""),
    row<QVModelEntityPointLight, QVBaseModelEntityLight, QVBaseModelEntityLight>("Point Light"),
    row<QVModelEntitySpotLight, QVBaseModelEntityLight, QVBaseModelEntityLight>("Spot Light"),
    row<QVModelEntityGround, QVModelEntity, QVModelEntity>("Ground"),
    row<QVModelRandomNode, QVModelNode, QVModelNode>("Random"),
    row<QVModelComponentBillboardIcon, QVModelComponent, QVModelComponent>("Billboard Icon"),
    row<QVModelComponentGroup, QVBaseModelComponentGroup, QVModelComponent>(""),
    row<QVModelComponentPostEffects, QVModelComponent, QVModelComponent>("Post Effects"),
    row<QVModelComponentSimpleEffects, QVModelComponent, QVModelComponent>("Simple Effects"),
    row<QVModelComponentGaussianBlurEffect, QVModelComponent, QVModelComponent>("Gaussian Blur"),
    row<QVModelKeyframeAnimation, QVBaseModelKeyframeAnimation, QVModel>(""),
    row<QVModelComponentSubScene, QVModelComponent, QVModelComponent>("Sub Scene"),
    row<QVModelSkeleton, QVBaseModelSkeleton, QVModel>(""),
    row<QVModelSubScene, QVModel, QVModel>("Sub Scene"),
    row<QVModelComponentKeyframeAnimation, QVModelComponent, QVModelComponent>("Keyframe Animation"),
    row<QVModelComponentTriggerBrainEvent, QVModelComponent, QVModelComponent>("Trigger Brainevent"),
    row<QVModelComponentGotoEvent, QVModelComponentTriggerBrainEvent, QVModelComponentTriggerBrainEvent>("Goto Event"),
    row<QVModelComponentBrainEvent, QVModelComponent, QVModelComponent>(""),
    row<QVModelBrainEvent, QVBaseModelBrainEvent, QVModel>(""),
    row<QVModelComponentScriptedGenerator, QVModelComponentScript, QVModelComponentScript>("Generator"),
    row<QVModelComponentGraphicsSettings, QVModelComponent, QVModelComponent>("Graphics Settings"),
    row<QVModelComponentTileSheet, QVBaseModelComponentTileSheet, QVModelComponent>(""),
    row<QVModelComponentTileMap, QVModelComponentTileSheet, QVModelComponentTileSheet>(""),
};

// Classes whose constructors choose a name of their own when given the empty one.
const std::set<std::string> kSelfNaming = {"QVNodeScene", "QVNodeUI", "QVNodeUIStart"};

// Every test below reaches the model controller through the controller member that ControllerTest
// supplies.
class ModelClassTable : public ControllerTest {};

}  // namespace

// The count 143 appears in three places: the size of kRows, the size of the factory here, and the
// factory size after clean further down, so all three change together.
TEST_F(ModelClassTable, FactoryHoldsEveryClassOnce) {
    // ASSERT stops the test at once if kRows itself has the wrong length, before its rows are
    // compared with anything.
    ASSERT_EQ(std::size(kRows), 143u);
    // The factory holds one entry per name, so this count matching kRows means no class was
    // dropped or registered under an extra name.
    EXPECT_EQ(controller->classFactory().size(), 143u);
    // ASSERT keeps the loop below from indexing past the end of the shorter of the two tables.
    ASSERT_EQ(modelClassTable().size(), std::size(kRows));
    // Compares names position by position, so two classes swapped in either list fail here even
    // though both sets of names are equal.
    for (std::size_t i = 0; i < std::size(kRows); ++i) EXPECT_STREQ(modelClassTable()[i].className, kRows[i].className);
}

// Runs every row through createModel by name; SCOPED_TRACE labels each failure with the class
// whose row failed.
TEST_F(ModelClassTable, EveryClassIsCreatedByItsNameWithItsDefaultName) {
    for (const ClassRow& row : kRows) {
        SCOPED_TRACE(row.className);
        // A null result means the name found no factory entry; the ASSERT ends the test at that
        // row instead of dereferencing null below.
        std::shared_ptr<QVModel> made = controller->createModel(row.className);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->className(), row.className);
        EXPECT_EQ(made->typeId(), row.typeId());
        // shared_ptr equality compares the stored pointers, so the model's own sharedPtr() must
        // refer to this very object, not to a copy.
        EXPECT_EQ(made->sharedPtr(), made);
        // Classes in kSelfNaming pick a numbered name when given the empty one, so their result
        // depends on registered nodes and the table's empty name cannot be expected.
        if (!kSelfNaming.count(row.className)) {
            EXPECT_EQ(made->name(), row.defaultName);
        }
    }
}

// For each class, checks kind tests against its own id, the row's ancestor id and the root QVModel
// id, and checks that its own id differs from the ancestor's.
TEST_F(ModelClassTable, EveryClassIsAKindOfItsAncestorsButNotTheOtherWayRound) {
    for (const ClassRow& row : kRows) {
        SCOPED_TRACE(row.className);
        std::shared_ptr<QVModel> made = controller->createModel(row.className);
        EXPECT_TRUE(made->isKindOf(row.typeId()));
        EXPECT_TRUE(made->isKindOf(row.ancestorTypeId()));
        EXPECT_TRUE(made->isKindOf(QVModel::staticTypeId()));
        // No row may use its own class as the ancestor; this equality would catch a row written as
        // row<X, X, X>.
        EXPECT_NE(made->typeId(), row.ancestorTypeId());
    }
}

// Inserting into a set drops duplicates, so the set's size equals the row count only if no two
// classes report the same id.
TEST_F(ModelClassTable, TypeIdsAreDistinctPerClass) {
    std::set<QVTypeId> ids;
    for (const ClassRow& row : kRows) ids.insert(row.typeId());
    EXPECT_EQ(ids.size(), std::size(kRows));
}

// Only QVModelGeneralSettings comes back from getModelById after creation; every other class must
// stay unregistered until something adds it.
TEST_F(ModelClassTable, NewModelsAreNotRegisteredExceptTheGeneralSettings) {
    for (const ClassRow& row : kRows) {
        SCOPED_TRACE(row.className);
        std::shared_ptr<QVModel> made = controller->createModel(row.className);
        // Equality of shared pointers means the controller holds this exact object under its id,
        // not merely some model with that id.
        bool registered = controller->getModelById(made->id()) == made;
        // Expected value is true only for the general-settings row, so any other class that
        // registers itself, or general settings failing to, fails here.
        EXPECT_EQ(registered, std::string(row.className) == "QVModelGeneralSettings");
    }
}

// Each name below must yield null: wrong letter case, a leading or trailing space, base and
// abstract class names that are not rows of the table, and the empty name.
TEST_F(ModelClassTable, NamesOutsideTheTableFindNoClass) {
    // QVModel, QVModelCompound, QVModelComponent, QVModelEntity, QVModelNode and QVNode appear
    // only as ancestors in kRows, and the two QVBase names only as direct bases, so none of them
    // may be creatable by name.
    for (const char* name : {"qvmodelsprite", "QVModelSprite ", " QVModelSprite", "QVModel", "QVModelCompound",
                             "QVModelComponent", "QVModelEntity", "QVModelNode", "QVNode", "QVBaseModelSprite",
                             "QVBaseModelComponentParticles", ""}) {
        // Traces the candidate name so a failure reports which one wrongly produced a model.
        SCOPED_TRACE(name);
        EXPECT_EQ(controller->createModel(name), nullptr);
    }
}

// Loose files load class by class in the factory's order: looking classes up
// by view must keep the order a map of standard strings has.
TEST_F(ModelClassTable, FactoryListsClassesInTheOrderOfAMapOfStrings) {
    // A std::unordered_map keyed by std::string, filled in table order, gives the reference
    // iteration order; the mapped int is never read.
    std::unordered_map<std::string, int> standard;
    for (const QVModelClassRow& row : modelClassTable()) standard.emplace(row.className, 0);
    std::vector<std::string> expected, listed;
    // Order of iteration of an unordered_map depends on hashing and bucket history, so expected is
    // built exactly as the factory is filled: same names, same insertion order.
    for (const auto& entry : standard) expected.push_back(entry.first);
    // Each factory key converts to std::string here whatever key type the factory uses, so the two
    // vectors can be compared element by element.
    for (const auto& entry : controller->classFactory()) listed.push_back(entry.first);
    // Vector equality checks both the names and their order; a factory that looks names up some
    // other way but iterates differently fails here.
    EXPECT_EQ(listed, expected);
}

// A record's class name is a view into the file's bytes, with more after it.
TEST_F(ModelClassTable, AClassIsFoundByAViewIntoLongerText) {
    // Two class names run together with no separator, so a lookup that read past the view to a
    // terminator would see the whole 24-character text.
    const std::string text = "QVModelFontQVModelSprite";
    // The first 11 characters are exactly QVModelFont; the lookup must stop at the view's length
    // and ignore the QVModelSprite that follows in the same buffer.
    std::shared_ptr<QVModel> font = controller->createModel(std::string_view(text).substr(0, 11));
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->className(), "QVModelFont");
    // Ten characters give QVModelFon, which is no class, so matching only a prefix of a stored
    // name must not count as a hit.
    EXPECT_EQ(controller->createModel(std::string_view(text).substr(0, 10)), nullptr);
}

// Registering QVModelSprite under the name QVModelFont must leave the earlier entry in place;
// creating QVModelFont still gives a font with the font's default name.
TEST_F(ModelClassTable, ASecondRegistrationUnderATakenNameChangesNothing) {
    controller->registerClass<QVModelSprite>("QVModelFont");
    std::shared_ptr<QVModel> font = controller->createModel("QVModelFont");
    // Both the class name and the Default Font name below confirm the font's own factory entry
    // answered, not the sprite's.
    EXPECT_STREQ(font->className(), "QVModelFont");
    EXPECT_EQ(font->name(), "Default Font");
}

// Calls create() on the class directly rather than through the controller; each call takes the
// next id in turn.
TEST_F(ModelClassTable, EachCreationTakesTheNextId) {
    std::shared_ptr<QVModel> first = QVModelObject::create();
    std::shared_ptr<QVModel> second = QVModelObject::create();
    EXPECT_NE(first, second);
    // Consecutive creations differ by exactly one, e.g. if first has id 5 then second has id 6,
    // with nothing else created between them.
    EXPECT_EQ(second->id(), first->id() + 1);
    EXPECT_EQ(first->name(), "Untitled");
    EXPECT_EQ(second->name(), "Untitled");
    EXPECT_EQ(first->sharedPtr(), first);
}

// A registered sprite is added and then cleaned away; the factory must survive clean with all 143
// entries and still create classes by name.
TEST_F(ModelClassTable, CleaningKeepsTheFactory) {
    controller->addModel(QVModelSprite::create());
    controller->clean();
    EXPECT_EQ(controller->classFactory().size(), 143u);
    std::shared_ptr<QVModel> sprite = controller->createModel("QVModelSprite");
    ASSERT_NE(sprite, nullptr);
    // The first model created after clean gets id 1, so clean restarts the id counter as well as
    // dropping registered models.
    EXPECT_EQ(sprite->id(), 1u);
    // The empty name is the sprite's default from kRows, not a numbered name, so clean does not
    // make sprites self-naming.
    EXPECT_EQ(sprite->name(), "");
}

// QVModelComponentPhysics3DMove and QVModelComponentMove3D both default to Move; equal names must
// not make them the same class or share a type id.
TEST_F(ModelClassTable, TwoClassesShareADefaultNameButNotAClass) {
    std::shared_ptr<QVModel> physicsMove = controller->createModel("QVModelComponentPhysics3DMove");
    std::shared_ptr<QVModel> move = controller->createModel("QVModelComponentMove3D");
    EXPECT_EQ(physicsMove->name(), "Move");
    EXPECT_EQ(move->name(), "Move");
    EXPECT_NE(physicsMove->typeId(), move->typeId());
}

// Unnamed QVNodeScene and QVNodeUI models take their prefix plus the lowest number not used by a
// registered model of that kind.
TEST_F(ModelClassTable, UnnamedNodesTakeTheFirstFreeNumber) {
    // Nothing is registered yet, so numbering starts at 1; the model created here is not
    // registered and so does not reserve New World 1.
    EXPECT_EQ(QVNodeScene::create()->name(), "New World 1");
    // makeModel with an explicit name keeps that name; both models are then registered, leaving 2
    // as the only gap below 3.
    for (const char* name : {"New World 1", "New World 3"}) controller->addModel(QVModel::makeModel<QVNodeScene>(name));
    // Lowest free number wins over one past the highest: with 1 and 3 taken the result is New
    // World 2, not New World 4.
    EXPECT_EQ(QVNodeScene::create()->name(), "New World 2");
    // UI nodes number separately with their own prefix, so registered New World names do not
    // affect them and the count starts at 1.
    EXPECT_EQ(QVNodeUI::create()->name(), "New UI 1");
    // A non-empty name given to the constructor is kept as it is and gets no number.
    EXPECT_EQ(QVModel::makeModel<QVNodeScene>("Level")->name(), "Level");
}

// QVNodeUIStart numbers its name against registered QVNodeUI models only; a registered start node
// holding a name does not take it.
TEST_F(ModelClassTable, StartNodesCountOnlyTheRegisteredUINodes) {
    controller->addModel(QVModel::makeModel<QVNodeUIStart>("New UI 1"));
    // Only a QVNodeUIStart holds New UI 1 at this point, so the name is still free for another
    // start node.
    EXPECT_EQ(QVNodeUIStart::create()->name(), "New UI 1");
    controller->addModel(QVModel::makeModel<QVNodeUI>("New UI 1"));
    // A plain QVNodeUI now holds New UI 1, so the next start node moves on to New UI 2.
    EXPECT_EQ(QVNodeUIStart::create()->name(), "New UI 2");
}

// Names that constructors give to attributes their bases create. Where a base does
// not create the attribute yet, only the absence of the old name can be checked.
TEST_F(ModelClassTable, ConstructorsRenameInheritedAttributes) {
    // Each case names a derived class, a class to compare it with, the attribute name that class
    // has and the name the derived class must use instead.
    const struct {
        const char* className;
        const char* baseClassName;
        const char* oldName;
        const char* newName;
    } cases[] = {
        {"QVModelObjectButtonPowerup", "QVModelObjectButton", "Action", "Powerup Selection"},
        {"QVModelObjectButtonPurchase", "QVModelObjectButton", "Action", "Powerup Selection"},
        {"QVModelObjectButtonSoundControl", "QVModelObjectButton", "Image", "Sound is ON"},
        {"QVModelObjectButtonSoundControl", "QVModelObjectButton", "Image Selected", "Sound is OFF"},
        {"QVModelObjectButtonFacebook", "QVModelObjectButtonUrl", "URL", "Facebook URL"},
        {"QVModelLightSun", "QVModelEntityPointLight", "Color", "Light Color"},
        {"QVNodeUIStart", "QVNodeUI", "Load", "---"},
    };
    // The class compared with is the one named in each case, which is not always the derived
    // class's direct base in kRows; the Sun case uses QVModelEntityPointLight.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.newName);
        std::shared_ptr<QVModel> base = controller->createModel(c.baseClassName);
        std::shared_ptr<QVModel> made = controller->createModel(c.className);
        // Ties the two sides together: if the compared class has the old attribute, the derived
        // class must have the new one; if it lacks it, the derived class must lack the new one
        // too.
        EXPECT_EQ(made->hasAttribute(c.newName), base->hasAttribute(c.oldName));
        // The start node is skipped here because it ends up with an attribute named Load again, as
        // the next-but-one test expects, so absence of the old name cannot be checked for it.
        if (std::string(c.oldName) != "Load") {
            EXPECT_FALSE(made->hasAttribute(c.oldName));
        }
    }
}

// The Facebook button adds an attribute of its own, Facebook ID, as a string attribute with an
// empty default value.
TEST_F(ModelClassTable, SocialPageButtonsAddTheirPageId) {
    std::shared_ptr<QVModel> button = controller->createModel("QVModelObjectButtonFacebook");
    // ASSERT ends the test if the attribute is missing or not a string attribute, before value()
    // is called through a null pointer.
    ASSERT_NE(button->attributeAsString("Facebook ID"), nullptr);
    EXPECT_EQ(button->attributeAsString("Facebook ID")->value(), "");
}

// The start node's Load attribute must be an output port; if the renamed --- attribute is present,
// it carries no port and comes before Load.
TEST_F(ModelClassTable, TheStartNodeLeadsOutThroughLoad) {
    std::shared_ptr<QVModel> start = controller->createModel("QVNodeUIStart");
    ASSERT_TRUE(start->hasAttribute("Load"));
    // Only the connection type of Load is checked here, not what the port leads to.
    EXPECT_EQ(start->attribute("Load")->connectionType(), QVBaseAttribute::kOutputPort);
    // attribute() returning null leaves the --- checks out, so the test also passes where the
    // inherited attribute was never created.
    if (QVBaseAttribute* former = start->attribute("---")) {
        EXPECT_EQ(former->connectionType(), QVBaseAttribute::kNoPort);
        // Order by index shows Load was appended after the attribute that took the name ---,
        // rather than the old attribute simply keeping its name.
        EXPECT_LT(start->indexOfAttribute(former), start->indexOfAttribute(start->attribute("Load")));
    }
}
