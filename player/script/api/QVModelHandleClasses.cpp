/*
 * Defines the script classes for handles of data models. Each native resolves `this` to its model
 * through selfModel and casts it with modelKindCast to the type it needs. Getters take the shape
 * of handleGetter, which rejects arguments, resolves the model and then runs a lambda. Lists of
 * related models become script arrays of newly created handles through handleArray. Sound,
 * animation and mesh handles have no methods here, sprite and asset handles one each, tile sheets
 * three, and entity models read and write their position, rotation and scale.
 */
#include "script/api/QVScriptApiClasses.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "model/components/QVModelComponentTileSheet.h"
#include "model/components/entities/QVModelEntity.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"

// Handles of data models (see QVScriptModelHandle): sounds, sprite animations, meshes,
// assets, sprite containers, tile sheets and entity models.

namespace {

constexpr QVScriptClassId kSoundModel = QVScriptClassId::SoundModel;
constexpr QVScriptClassId kAnimationModel = QVScriptClassId::AnimationModel;
constexpr QVScriptClassId kMeshModel = QVScriptClassId::MeshModel;
constexpr QVScriptClassId kAssetModel = QVScriptClassId::AssetModel;
constexpr QVScriptClassId kSpriteModel = QVScriptClassId::SpriteModel;
constexpr QVScriptClassId kTileSheetModel = QVScriptClassId::TileSheetModel;
constexpr QVScriptClassId kEntityModel = QVScriptClassId::EntityModel;

// The model of a handle of the class as a T (a kind of it); null after "null reference".
template <class T>
std::shared_ptr<T> selfModelAs(const QVNativeCall& call, QVScriptClassId id) {
    // When the handle has no model, null is returned without a message. A model of the wrong kind
    // fails with "null reference".
    std::shared_ptr<QVModel> model = call.selfModel(id);
    if (!model) return nullptr;
    std::shared_ptr<T> typed = modelKindCast<T>(model);
    if (!typed) call.fail("null reference");
    return typed;
}

// The shape of a handle's getters: no arguments, then the model.
template <class T, QVScriptClassId Id, class Work>
bool handleGetter(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    std::shared_ptr<T> model = selfModelAs<T>(call, Id);
    // Thanks to the short-circuit, work runs only when the model was resolved.
    return model && work(call, *model);
}

// A new array of new handles of the class.
template <class T>
JSObject* handleArray(const QVNativeCall& call, QVScriptClassId id, const std::vector<std::shared_ptr<T>>& models) {
    // One handle per model, in vector order. When creating a handle fails, the callback returns
    // false.
    return newScriptArray(call.cx(), models.size(), [&](std::size_t i, JS::MutableHandleValue value) {
        JSObject* handle = modelHandleToJs(*call.context(), id, models[i]);
        if (!handle) return false;
        value.setObject(*handle);
        return true;
    });
}

// --- SpriteModel ---

bool spriteSize(JSContext* cx, unsigned argc, JS::Value* vp) {
    return handleGetter<QVBaseModelSpriteContainer, kSpriteModel>(
        cx, argc, vp, [](const QVNativeCall& call, QVBaseModelSpriteContainer& sprite) {
            // The size is that of the frame at time 0, returned as a Vec2 of width and height.
            const engine::Size size = sprite.getFrameSizeAt(0.0f);
            return call.returnObject(vec2ToJs(*call.context(), engine::Vec2(size.width, size.height)));
        });
}

// --- TileSheetModel ---

bool tileSheetTexture(JSContext* cx, unsigned argc, JS::Value* vp) {
    return handleGetter<QVBaseModelComponentTileSheet, kTileSheetModel>(
        cx, argc, vp, [](const QVNativeCall& call, QVBaseModelComponentTileSheet& sheet) {
            // The tile sheet's texture is returned as a SpriteModel handle.
            return call.returnObject(modelHandleToJs(*call.context(), kSpriteModel, sheet.texture()));
        });
}

bool tileSheetPadding(JSContext* cx, unsigned argc, JS::Value* vp) {
    return handleGetter<QVBaseModelComponentTileSheet, kTileSheetModel>(
        cx, argc, vp, [](const QVNativeCall& call, QVBaseModelComponentTileSheet& sheet) {
            return call.returnNumber(sheet.padding());
        });
}

// The index is truncated and taken as unsigned, so a negative one is out of range.
bool tileSize(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1 || !call.isNumber(0)) return call.fail("expecting 1 argument - index");
    auto sheet = selfModelAs<QVBaseModelComponentTileSheet>(call, kTileSheetModel);
    if (!sheet) return false;
    // An index outside the list, negative or not below the count, returns null instead of failing.
    // For example, with 3 tiles, index 3 gives null.
    const std::int64_t index = call.integer<std::int64_t>(0);
    const std::vector<engine::Vec2> sizes = sheet->tileSizes();
    if (index < 0 || index >= static_cast<std::int64_t>(sizes.size())) return call.returnObject(nullptr);
    return call.returnObject(vec2ToJs(*call.context(), sizes[static_cast<std::size_t>(index)]));
}

// --- EntityModel ---

bool entityId(JSContext* cx, unsigned argc, JS::Value* vp) {
    return handleGetter<QVModelEntity, kEntityModel>(
        cx, argc, vp, [](const QVNativeCall& call, QVModelEntity& entity) { return call.returnNumber(entity.id()); });
}

bool entityChildren(JSContext* cx, unsigned argc, JS::Value* vp) {
    return handleGetter<QVModelEntity, kEntityModel>(cx, argc, vp, [](const QVNativeCall& call, QVModelEntity& entity) {
        // Only children of kind QVModelEntity are included.
        return call.returnObject(handleArray(call, kEntityModel, entity.childrenOfKind<QVModelEntity>()));
    });
}

bool entityParents(JSContext* cx, unsigned argc, JS::Value* vp) {
    return handleGetter<QVModelEntity, kEntityModel>(cx, argc, vp, [](const QVNativeCall& call, QVModelEntity& entity) {
        std::vector<std::shared_ptr<QVModelEntity>> parents;
        // Parents that do not cast to QVModelEntity are skipped, so the array can be shorter than
        // parents().
        for (const auto& parent : entity.parents())
            if (auto typed = modelKindCast<QVModelEntity>(parent)) parents.push_back(std::move(typed));
        return call.returnObject(handleArray(call, kEntityModel, parents));
    });
}

// One getter per vector attribute, which reads through a pointer to a member function.
template <engine::Vec3 (QVModelEntity::*Read)() const>
bool entityVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    return handleGetter<QVModelEntity, kEntityModel>(cx, argc, vp, [](const QVNativeCall& call, QVModelEntity& entity) {
        return call.returnObject(vec3ToJs(*call.context(), (entity.*Read)()));
    });
}

// Each row pairs a model setter with its count message for setEntityVector.
struct EntityVectorSetter {
    void (QVModelEntity::*write)(const engine::Vec3&);
    const char* countText;
};

// The attribute clamps the value per axis and tells the model's observers of a change.
template <const EntityVectorSetter& Row>
bool setEntityVector(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The checks run in this order: count, numbers, then the handle's model.
    if (!call.expectCount(3, Row.countText)) return false;
    if (!call.allNumbers()) return call.fail("expecting 3 number arguments");
    auto entity = selfModelAs<QVModelEntity>(call, kEntityModel);
    if (!entity) return false;
    ((*entity).*Row.write)(engine::Vec3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)));
    return call.returnNothing();
}

// Rows used by the entity model's setPosition, setRotation and setScale.
constexpr EntityVectorSetter kSetPosition{&QVModelEntity::setPosition, "expecting 3 arguments - x,y,z position"};
constexpr EntityVectorSetter kSetRotation{&QVModelEntity::setRotation, "expecting 3 arguments - x,y,z rotation"};
constexpr EntityVectorSetter kSetScale{&QVModelEntity::setScale, "expecting 3 arguments - x,y,z scale"};

const JSFunctionSpec kAssetModelMethods[] = {
    scriptFunction<modelNameNative>("name", 0),
    JS_FS_END,
};

const JSFunctionSpec kSpriteModelMethods[] = {
    scriptFunction<spriteSize>("size", 0),
    JS_FS_END,
};

const JSFunctionSpec kTileSheetModelMethods[] = {
    scriptFunction<tileSheetTexture>("texture", 0),
    scriptFunction<tileSize>("tileSize", 1),
    scriptFunction<tileSheetPadding>("padding", 0),
    JS_FS_END,
};

const JSFunctionSpec kEntityModelMethods[] = {
    scriptFunction<entityId>("id", 0),
    scriptFunction<entityChildren>("children", 0),
    scriptFunction<entityParents>("parents", 0),
    scriptFunction<entityVector<&QVModelEntity::position>>("position", 0),
    scriptFunction<entityVector<&QVModelEntity::rotation>>("rotation", 0),
    scriptFunction<entityVector<&QVModelEntity::scale>>("scale", 0),
    scriptFunction<setEntityVector<kSetPosition>>("setPosition", 3),
    scriptFunction<setEntityVector<kSetRotation>>("setRotation", 3),
    scriptFunction<setEntityVector<kSetScale>>("setScale", 3),
    JS_FS_END,
};

}  // namespace

// These three handle classes define no methods.
const QVScriptClassDefinition kSoundModelClass{kSoundModel};
const QVScriptClassDefinition kAnimationModelClass{kAnimationModel};
const QVScriptClassDefinition kMeshModelClass{kMeshModel};
// The handle classes have no constructor native; the rest receive their method tables.
const QVScriptClassDefinition kAssetModelClass{kAssetModel, nullptr, kAssetModelMethods};
const QVScriptClassDefinition kSpriteModelClass{kSpriteModel, nullptr, kSpriteModelMethods};
const QVScriptClassDefinition kTileSheetModelClass{kTileSheetModel, nullptr, kTileSheetModelMethods};
const QVScriptClassDefinition kEntityModelClass{kEntityModel, nullptr, kEntityModelMethods};
