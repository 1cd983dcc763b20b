#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// Handles of data models (see QVScriptModelHandle): sounds, sprite animations, meshes,
// assets, sprite containers, tile sheets and entity models.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kSoundModel = QVScriptClassId::SoundModel;

constexpr QVScriptClassId kAnimationModel = QVScriptClassId::AnimationModel;

constexpr QVScriptClassId kMeshModel = QVScriptClassId::MeshModel;

constexpr QVScriptClassId kAssetModel = QVScriptClassId::AssetModel;

const JSFunctionSpec kAssetModelMethods[] = {
    scriptStub<kAssetModel>("name", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kSpriteModel = QVScriptClassId::SpriteModel;

const JSFunctionSpec kSpriteModelMethods[] = {
    scriptStub<kSpriteModel>("size", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kTileSheetModel = QVScriptClassId::TileSheetModel;

const JSFunctionSpec kTileSheetModelMethods[] = {
    scriptStub<kTileSheetModel>("texture", 0),
    scriptStub<kTileSheetModel>("tileSize", 1),
    scriptStub<kTileSheetModel>("padding", 0),
    JS_FS_END,
};

constexpr QVScriptClassId kEntityModel = QVScriptClassId::EntityModel;

const JSFunctionSpec kEntityModelMethods[] = {
    scriptStub<kEntityModel>("id", 0),
    scriptStub<kEntityModel>("children", 0),
    scriptStub<kEntityModel>("parents", 0),
    scriptStub<kEntityModel>("position", 0),
    scriptStub<kEntityModel>("rotation", 0),
    scriptStub<kEntityModel>("scale", 0),
    scriptStub<kEntityModel>("setPosition", 3),
    scriptStub<kEntityModel>("setRotation", 3),
    scriptStub<kEntityModel>("setScale", 3),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kSoundModelClass{kSoundModel};
const QVScriptClassDefinition kAnimationModelClass{kAnimationModel};
const QVScriptClassDefinition kMeshModelClass{kMeshModel};
const QVScriptClassDefinition kAssetModelClass{kAssetModel, nullptr, kAssetModelMethods};
const QVScriptClassDefinition kSpriteModelClass{kSpriteModel, nullptr, kSpriteModelMethods};
const QVScriptClassDefinition kTileSheetModelClass{kTileSheetModel, nullptr, kTileSheetModelMethods};
const QVScriptClassDefinition kEntityModelClass{kEntityModel, nullptr, kEntityModelMethods};
