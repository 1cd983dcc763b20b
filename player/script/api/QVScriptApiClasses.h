#pragma once

#include "script/QVScriptClassSpec.h"

// The registration data of each script class, defined beside its natives.
extern const QVScriptClassSpec kComponentClass;
extern const QVScriptClassSpec kEntityClass;
extern const QVScriptClassSpec kSceneClass;
extern const QVScriptClassSpec kComponentScriptClass;
extern const QVScriptClassSpec kMat4Class;
extern const QVScriptClassSpec kQuaternionClass;
extern const QVScriptClassSpec kComponentPhysics3DClass;
extern const QVScriptClassSpec kModel3DClass;
extern const QVScriptClassSpec kComponentLabelClass;
extern const QVScriptClassSpec kComponentTrailClass;
extern const QVScriptClassSpec kComponentCollisionClass;
extern const QVScriptClassSpec kNodeClass;
extern const QVScriptClassSpec kCameraClass;
extern const QVScriptClassSpec kScenePathClass;
extern const QVScriptClassSpec kAnimationClass;
extern const QVScriptClassSpec kAnimationModelClass;
extern const QVScriptClassSpec kSystemClass;
extern const QVScriptClassSpec kAdsClass;
extern const QVScriptClassSpec kButtonClass;
extern const QVScriptClassSpec kImageClass;
extern const QVScriptClassSpec kUiClass;
extern const QVScriptClassSpec kLinkerClass;
extern const QVScriptClassSpec kPhysicsWorldClass;
extern const QVScriptClassSpec kMeshModelClass;
extern const QVScriptClassSpec kAnimationComponentClass;
extern const QVScriptClassSpec kAssetModelClass;
extern const QVScriptClassSpec kLabelClass;
extern const QVScriptClassSpec kSunClass;
extern const QVScriptClassSpec kPointLightClass;
extern const QVScriptClassSpec kSpotLightClass;
extern const QVScriptClassSpec kInputClass;
extern const QVScriptClassSpec kKeyframeAnimationModelClass;
extern const QVScriptClassSpec kKeyframeAnimationClass;
extern const QVScriptClassSpec kSubSceneClass;
extern const QVScriptClassSpec kComponentSoundClass;
extern const QVScriptClassSpec kLevelSectorClass;
extern const QVScriptClassSpec kSpriteModelClass;
extern const QVScriptClassSpec kTileSheetModelClass;
extern const QVScriptClassSpec kPerlinNoiseClass;
extern const QVScriptClassSpec kSoundModelClass;
extern const QVScriptClassSpec kBackgroundMusicClass;
extern const QVScriptClassSpec kEntityModelClass;
