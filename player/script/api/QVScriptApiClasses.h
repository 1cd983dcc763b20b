#pragma once

#include "script/QVScriptClassDefinition.h"

// Whether objects of the class hold a QVComponent in their slot.
bool holdsComponent(QVScriptClassId id);
// "name" of every class whose objects hold a component: its model's name.
bool componentNameNative(JSContext* cx, unsigned argc, JS::Value* vp);
// "name" of keyframe-animation and asset model handles.
bool modelNameNative(JSContext* cx, unsigned argc, JS::Value* vp);
// "globalDepth" and "setGlobalDepth" of the visual components: the depth they take in an essential 2D scene.
bool globalDepthNative(JSContext* cx, unsigned argc, JS::Value* vp);
bool setGlobalDepthNative(JSContext* cx, unsigned argc, JS::Value* vp);
// "isRemoved" of nine classes: whether the object's native is gone; never "null reference".
bool isRemovedNative(JSContext* cx, unsigned argc, JS::Value* vp);
// "parentEntity" of the collision and rigid-body components: their entity's object.
bool parentEntityNative(JSContext* cx, unsigned argc, JS::Value* vp);

// The registration data of each script class, defined beside its natives.
extern const QVScriptClassDefinition kComponentClass;
extern const QVScriptClassDefinition kEntityClass;
extern const QVScriptClassDefinition kSceneClass;
extern const QVScriptClassDefinition kComponentScriptClass;
extern const QVScriptClassDefinition kMat4Class;
extern const QVScriptClassDefinition kQuaternionClass;
extern const QVScriptClassDefinition kComponentPhysics3DClass;
extern const QVScriptClassDefinition kModel3DClass;
extern const QVScriptClassDefinition kComponentLabelClass;
extern const QVScriptClassDefinition kComponentTrailClass;
extern const QVScriptClassDefinition kComponentCollisionClass;
extern const QVScriptClassDefinition kNodeClass;
extern const QVScriptClassDefinition kCameraClass;
extern const QVScriptClassDefinition kScenePathClass;
extern const QVScriptClassDefinition kAnimationClass;
extern const QVScriptClassDefinition kAnimationModelClass;
extern const QVScriptClassDefinition kSystemClass;
extern const QVScriptClassDefinition kAdsClass;
extern const QVScriptClassDefinition kButtonClass;
extern const QVScriptClassDefinition kImageClass;
extern const QVScriptClassDefinition kUiClass;
extern const QVScriptClassDefinition kLinkerClass;
extern const QVScriptClassDefinition kPhysicsWorldClass;
extern const QVScriptClassDefinition kMeshModelClass;
extern const QVScriptClassDefinition kAnimationComponentClass;
extern const QVScriptClassDefinition kAssetModelClass;
extern const QVScriptClassDefinition kLabelClass;
extern const QVScriptClassDefinition kSunClass;
extern const QVScriptClassDefinition kPointLightClass;
extern const QVScriptClassDefinition kSpotLightClass;
extern const QVScriptClassDefinition kInputClass;
extern const QVScriptClassDefinition kKeyframeAnimationModelClass;
extern const QVScriptClassDefinition kKeyframeAnimationClass;
extern const QVScriptClassDefinition kSubSceneClass;
extern const QVScriptClassDefinition kComponentSoundClass;
extern const QVScriptClassDefinition kLevelSectorClass;
extern const QVScriptClassDefinition kSpriteModelClass;
extern const QVScriptClassDefinition kTileSheetModelClass;
extern const QVScriptClassDefinition kPerlinNoiseClass;
extern const QVScriptClassDefinition kSoundModelClass;
extern const QVScriptClassDefinition kBackgroundMusicClass;
extern const QVScriptClassDefinition kEntityModelClass;
