/*
 * Builds the list of script class definitions once and gives it to each new application script
 * context. The list is a function-local static, created on the first call and shared by every
 * later caller and context.
 */
#include "script/api/QVScriptClassTable.h"

#include "script/QVScriptContext.h"
#include "script/api/QVScriptApiClasses.h"

const QVScriptClassTable& scriptClassTable() {
    // C++ initialises this static only once, even when the first calls come from several threads;
    // its order is the order in which the classes are registered.
    static const QVScriptClassTable table = {
        kComponentClass,          kEntityClass,
        kSceneClass,              kComponentScriptClass,
        kMat4Class,               kQuaternionClass,
        kComponentPhysics3DClass, kModel3DClass,
        kComponentLabelClass,     kComponentTrailClass,
        kComponentCollisionClass, kNodeClass,
        kCameraClass,             kScenePathClass,
        kAnimationClass,          kAnimationModelClass,
        kSystemClass,             kAdsClass,
        kButtonClass,             kImageClass,
        kUiClass,                 kLinkerClass,
        kPhysicsWorldClass,       kMeshModelClass,
        kAnimationComponentClass, kAssetModelClass,
        kLabelClass,              kSunClass,
        kPointLightClass,         kSpotLightClass,
        kInputClass,              kKeyframeAnimationModelClass,
        kKeyframeAnimationClass,  kSubSceneClass,
        kComponentSoundClass,     kLevelSectorClass,
        kSpriteModelClass,        kTileSheetModelClass,
        kPerlinNoiseClass,        kSoundModelClass,
        kBackgroundMusicClass,    kEntityModelClass,
    };
    return table;
}

std::unique_ptr<QVScriptContext> createApplicationScriptContext() {
    // Each call creates a separate context, but all of them use the same table.
    return std::make_unique<QVScriptContext>(scriptClassTable());
}
