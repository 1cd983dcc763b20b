/*
 * Exposes the running `QVScreenScene3D`, taken from each call's `self`, to scripts. Entity lookups
 * and creation return script twins of the natives, and transforms are rebuilt with `place` so a
 * node keeps its world pose when it moves under a new parent. Queries convert between script units
 * and node units with `QVEntityCc::kWorldScale`. Score natives are produced from templates over
 * small rule tables: each change is applied to the scene's named record and then to the global
 * record. Zero-argument getters share `withScene`, which checks the count and resolves the scene
 * before running the given work.
 */
#include "script/api/QVScriptApiClasses.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/QVScoreRecord.h"
#include "engine/math/Color3B.h"
#include "engine/math/Color4F.h"
#include "engine/math/Ray.h"
#include "engine/base/Director.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Camera.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAsset.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"
#include "script/api/QVScenePathClass.h"
#include "script/api/QVSoundLevelSectorClasses.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/entities/QVEntityLinkerCc.h"
#include "world3d/path/QVScenePath.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

// The running 3D world: its entities, queries, level sections, scores and settings.
// Scores change the world's record, then the global record the same way.

namespace {

constexpr QVScriptClassId kScene = QVScriptClassId::Scene;
constexpr QVScriptClassId kEntity = QVScriptClassId::Entity;
// Script positions are multiplied by this to get node units, and node positions are divided by it
// on the way back.
constexpr float kScale = QVEntityCc::kWorldScale;

QVScreenScene3D* selfScene(const QVNativeCall& call) { return call.self<QVScreenScene3D>(kScene); }

template <class Work>
bool withScene(JSContext* cx, unsigned argc, JS::Value* vp, const Work& work) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVScreenScene3D* scene = selfScene(call);
    // A null scene returns false without a message here; any report comes from `self`.
    return scene && work(call, *scene);
}

// The name of the scene's score record.
std::string worldName(const QVScreenScene3D& scene) { return scene.getModel() ? scene.getModel()->name() : std::string(); }

// Twins in order; natives without one are left out.
template <class T>
bool returnTwins(const QVNativeCall& call, const std::vector<T*>& items) {
    const std::vector<const QVJsObject*> twinned = withTwins(items);
    return call.returnObject(newTwinArray(call.cx(), twinned.size(), twinned));
}

// --- entities ---

bool findEntities(const QVNativeCall& call, QVScreenScene3D*& scene) {
    if (!call.expectCount(1, "Expecting 1 argument - string name")) return false;
    if (!call.isString(0)) return call.fail("expecting string name");
    scene = selfScene(call);
    return scene != nullptr;
}

bool find(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    QVScreenScene3D* scene = nullptr;
    // `findEntities` sets `scene` only on success, and `&&` keeps it from being used otherwise.
    return findEntities(call, scene) && returnTwins(call, scene->findEntitiesByAssetName(call.string(0)));
}

bool findFirst(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    QVScreenScene3D* scene = nullptr;
    if (!findEntities(call, scene)) return false;
    const std::vector<QVEntityCc*> found = scene->findEntitiesByAssetName(call.string(0));
    // Only the first match is twinned; with no match the result is a null object.
    return call.returnObject(found.empty() ? nullptr : twinOf(found.front()));
}

bool characters(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return returnTwins(call, scene.characters());
    });
}

bool entities(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        // The scene's container is copied into a vector because `returnTwins` takes only vectors.
        const std::vector<QVEntityCc*> list(scene.entities().begin(), scene.entities().end());
        return returnTwins(call, list);
    });
}

// Gives the node its place relative to the new parent: the local matrix decomposed.
void place(engine::Node& node, const engine::Mat4& local) {
    engine::Vec3 scale, translation;
    engine::Quaternion rotation;
    // Example: a local matrix with translation (2,0,0) and a uniform scale of 3 gives position
    // (2,0,0) and a scale of 3 on each axis.
    local.decompose(&scale, &rotation, &translation);
    node.setPosition3D(translation);
    node.setRotationQuat(rotation);
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
    node.setScaleZ(scale.z);
}

bool clone(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1 && call.count() != 2) return call.fail("expecting 1 or 2 arguments - entity and optional parent");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    if (!call.isInstance(0, kEntity)) return call.fail("1st argument - expecting entity to clone");
    QVEntityAssetCc* parent = nullptr;
    if (call.count() == 2) {
        if (!call.isInstance(1, kEntity)) return call.fail("2nd argument - expecting parent entity");
        parent = call.nativeArg<QVEntityAssetCc>(1, kEntity);
        // The optional parent is validated before the source is read, so a bad parent stops the
        // call before anything is cloned.
        if (!parent) return false;
    }
    JSObject* sourceObject = &call.arg(0).toObject();
    auto* source = static_cast<QVEntityAssetCc*>(scriptPrivate(sourceObject));
    if (!source) return false;
    QVEntityCc* made = scene->cloneEntity(source, parent);
    // A failed clone is answered with null, not with an error.
    if (!made) return call.returnObject(nullptr);
    engine::Mat4 local = source->getNodeToWorldTransform();
    // Re-expresses the source's world pose relative to the parent. A parent at world x = 10 and a
    // source at x = 12 give a local x of 2, so the clone appears where the source is.
    if (parent) local = parent->getNodeToWorldTransform().getInversed() * local;
    place(*made, local);
    // The clone also takes the source's draw order among siblings.
    made->setLocalZOrder(source->getLocalZOrder());
    return call.returnObject(twinOf(made));
}

// An entity, or for create a level section still on the path: its root node.
bool spawnParent(const QVNativeCall& call, const QVScreenScene3D& scene, bool global, engine::Node*& parent) {
    const std::optional<int> section =
        global || !call.isObject(1) ? std::nullopt : levelSectorIdOf(&call.arg(1).toObject());
    if (section) {
        const QVScenePath* path = scene.getScenePath();
        parent = path ? path->getSectionNode(*section) : nullptr;
        // A section id whose node cannot be found, or a scene with no path, is reported as a null
        // reference.
        return parent || call.fail("null reference");
    }
    if (!call.isInstance(1, kEntity))
        return call.fail(global ? "2nd argument - expecting parent entity"
                                : "2nd argument - expecting parent entity or level");
    parent = call.nativeArg<QVEntityAssetCc>(1, kEntity);
    return parent != nullptr;
}

// create and createGlobal: an asset by name or "Asset Model", under an entity, a level section or the root.
bool spawn(const QVNativeCall& call, bool global) {
    if (call.count() != 1 && call.count() != 2)
        return call.fail("expecting 1 or 2 arguments - Name of asset that can be created and optional parent");
    const bool byName = call.isString(0);
    if (!byName && !call.isInstance(0, QVScriptClassId::AssetModel))
        return call.fail("1st argument - expecting string asset name or Asset");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    engine::Node* parent = nullptr;
    // With one argument `parent` stays null and the scene picks the root.
    if (call.count() == 2 && !spawnParent(call, *scene, global, parent)) return false;
    QVEntityCc* made = nullptr;
    if (byName) {
        made = scene->spawnEntityByName(call.string(0), parent, global);
    } else {
        const auto asset = std::dynamic_pointer_cast<QVModelAsset>(call.modelArg(0, QVScriptClassId::AssetModel));
        // If the Asset cast fails, `made` stays null and no entity is spawned.
        if (asset) made = scene->spawnEntity(asset, parent, global);
    }
    return call.returnObject(twinOf(made));
}

bool create(JSContext* cx, unsigned argc, JS::Value* vp) { return spawn(QVNativeCall(cx, argc, vp), false); }
bool createGlobal(JSContext* cx, unsigned argc, JS::Value* vp) { return spawn(QVNativeCall(cx, argc, vp), true); }

bool createLinker(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return call.returnObject(twinOf(scene.createLinker()));
    });
}

bool camera(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return call.returnObject(twinOf(scene.getCameraEntity()));
    });
}

bool physicsWorld(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return call.returnObject(twinOf(scene.getPhysicsWorld()));
    });
}

bool path(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return call.returnObject(scenePathToJs(*call.context(), scene));
    });
}

bool addChild(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 arguments - child")) return false;
    if (!call.isInstance(0, kEntity)) return call.fail("expecting Entity");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    auto* child = static_cast<QVEntityAssetCc*>(scriptPrivate(&call.arg(0).toObject()));
    if (!child) return false;
    // The local matrix is taken before reparenting, while the child's world transform still
    // reflects its old parent.
    const engine::Mat4 local = scene->getNodeToWorldTransform().getInversed() * child->getNodeToWorldTransform();
    // Holds a reference across `removeFromParent`, so the child cannot be freed before the scene
    // takes it.
    child->retain();
    child->removeFromParent();
    scene->addChild(child);
    child->release();
    // Applied after `addChild`, so the child keeps the world pose it had under its old parent.
    place(*child, local);
    return call.returnNothing();
}

// Positions in node units. Equal ends give no direction, so nothing is hit.
bool rayTest(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments - Vec3 to and Vec3 from")) return false;
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    engine::Vec3 from, to;
    // A failed conversion has its pending exception cleared, so the call still returns an array
    // instead of throwing.
    if (!jsToVec3(*call.context(), call.arg(0), from) && JS_IsExceptionPending(cx)) JS_ClearPendingException(cx);
    if (!jsToVec3(*call.context(), call.arg(1), to) && JS_IsExceptionPending(cx)) JS_ClearPendingException(cx);
    std::vector<std::pair<QVEntityAssetCc*, engine::Vec3>> hits;
    if (from != to) hits = scene->rayTest(from, to);
    QVBaseScriptContext& context = *call.context();
    // Each hit becomes a record with `entity` and `hitPoint`; a failed record allocation stops the
    // array build.
    return call.returnObject(newScriptArray(cx, hits.size(), [&](std::size_t i, JS::MutableHandleValue v) {
        JS::RootedObject record(cx, JS_NewPlainObject(cx));
        if (!record) return false;
        JS::RootedValue entity(cx, JS::ObjectOrNullValue(twinOf(hits[i].first)));
        JS::RootedValue point(cx, JS::ObjectOrNullValue(vec3ToJs(context, hits[i].second)));
        defineRecordField(cx, record, "entity", entity);
        defineRecordField(cx, record, "hitPoint", point);
        v.setObject(*record);
        return true;
    }));
}

bool screenToWorld(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments - x, y")) return false;
    if (!call.allNumbers()) return call.fail("expecting two number arguments");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    const QVEntityCameraCc* camera = scene->getCameraEntity();
    const QVScenePath* path = scene->getScenePath();
    engine::Vec3 point;
    if (camera && path) {
        // A ray from the camera through the screen point is cut with the path's ground plane, and
        // the result is scaled back into script units.
        const engine::Ray ray = camera->screenPointToRay(engine::Vec2(call.floatNumber(0), call.floatNumber(1)), true);
        point = ray.intersects(path->getGroundPlane()) * (1.0f / kScale);
    }
    return call.returnObject(vec3ToJs(*call.context(), point));
}

bool worldToScreen(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z")) return false;
    if (!call.allNumbers()) return call.fail("expecting 3 number arguments");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    const QVEntityCameraCc* camera = scene->getCameraEntity();
    engine::Vec2 screen;
    if (camera && camera->camera()) {
        // Script units are scaled up to node units before projecting.
        const engine::Vec3 world(call.floatNumber(0) * kScale, call.floatNumber(1) * kScale, call.floatNumber(2) * kScale);
        screen = camera->camera()->projectGL(world);
        // Flips y against the window height: with a height of 720, a projected y of 100 becomes
        // 620.
        screen.y = engine::Director::getInstance()->getWinSize().height - screen.y;
    }
    return call.returnObject(vec2ToJs(*call.context(), screen));
}

// --- level sections and navigation ---

bool addLevel(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1 && call.count() != 2)
        return call.fail("expecting 1 argument - Name of Level Section (optional second argument boolean - schedule level)");
    if (!call.isString(0)) return call.fail("1st argument - expecting string name");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    if (call.count() == 2 && !call.isBool(1)) return call.fail("2nd argument - expecting boolean (false to skip queue)");
    // The second argument defaults to true when absent, so only an explicit false turns it off.
    scene->addLevel(call.string(0), call.count() == 1 || call.boolean(1));
    return call.returnNothing();
}

bool purgeLevel(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "Expecting 0 arguments")) return false;
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    // Without a path, purging does nothing and the call still succeeds.
    if (QVScenePath* path = scene->getScenePath()) path->purgeFirstSection();
    return call.returnNothing();
}

bool currentLevelName(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        const QVScenePath* path = scene.getScenePath();
        return call.returnString(path ? path->getCurrentSectionName() : std::string());
    });
}

bool pushNavigation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Name of button to press")) return false;
    if (!call.isString(0)) return call.fail("expecting string name");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    scene->pushNavigation(call.string(0));
    return call.returnNothing();
}

bool name(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return call.returnString(worldName(scene));
    });
}

bool restart(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        scene.requestRestart();
        return call.returnNothing();
    });
}

bool setPause(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - bool")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean argument");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    scene->setPaused(call.boolean(0));
    return call.returnNothing();
}

bool isPaused(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return call.returnBool(scene.isPaused());
    });
}

// --- scores ---

// The runtime's integer rule on the amount narrowed to a float.
std::int32_t amountOf(const QVNativeCall& call) {
    // The number passes through float first, so large amounts lose precision: 16777217 becomes
    // 16777216 before the integer conversion.
    return saturatingCast<std::int32_t>(static_cast<double>(call.floatNumber(0)));
}

// Sums saturate instead of overflowing the signed counter.
std::int32_t saturatedSum(std::int32_t a, std::int64_t b) {
    // Adds in 64 bits and clamps: 2147483600 + 100 = 2147483700 gives 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

void addTo(QVCountCounter& counter, std::int32_t amount) {
    counter.current = saturatedSum(counter.current, amount);
    counter.total = saturatedSum(counter.total, amount);
    // Best follows the highest current value ever reached through this path.
    counter.best = std::max(counter.best, counter.current);
}

void setTo(QVCountCounter& counter, std::int32_t amount) {
    // Current is set outright, while total and best are only ever raised: setting 5 on a total of
    // 20 leaves the total at 20.
    counter.current = amount;
    counter.total = std::max(counter.total, amount);
    counter.best = std::max(counter.best, amount);
}

void decreaseCurrent(QVCountCounter& counter, std::int32_t amount) {
    // The negation happens in 64 bits before the clamp, and the result is floored at zero: a
    // current of 5 minus 8 gives 0.
    counter.current = std::max(0, saturatedSum(counter.current, -static_cast<std::int64_t>(amount)));
}

void decreaseTotal(QVCountCounter& counter, std::int32_t amount) {
    counter.total = std::max(0, saturatedSum(counter.total, -static_cast<std::int64_t>(amount)));
    // Current may never exceed total: a total of 10 with current 7, decreased by 5, gives 5 and 5.
    counter.current = std::min(counter.current, counter.total);
}

QVCountCounter& pointsOf(QVScoreRecord& record) { return record.points; }
QVCountCounter& coinsOf(QVScoreRecord& record) { return record.coins; }

using CounterOf = QVCountCounter& (*)(QVScoreRecord&);
using Change = void (*)(QVCountCounter&, std::int32_t);

// One row per score native: which counter, how it changes, the count message, and whether the
// amount must be positive.
struct ScoreChange {
    CounterOf counter;
    Change change;
    const char* countText;
    bool positiveOnly;
};

// The rule is a reference to a constexpr object at namespace scope, so each table row instantiates
// its own native.
template <const ScoreChange& Rule>
bool changeScore(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, Rule.countText)) return false;
    if (!call.isNumber(0)) return call.fail("1st argument - expecting number");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    const std::int32_t amount = amountOf(call);
    // The positive check applies to the converted integer amount, not to the raw number.
    if (Rule.positiveOnly && amount <= 0) return call.fail("amount must be greater than 0");
    const std::string world = worldName(*scene);
    // The scene's record changes first, then the global record, by the same rule and amount.
    Rule.change(Rule.counter(scoreRecord(world)), amount);
    Rule.change(Rule.counter(scoreRecord("")), amount);
    return call.returnNothing();
}

constexpr ScoreChange kAddPoints{pointsOf, addTo, "expecting 1 argument - amount ", false};
constexpr ScoreChange kSetPoints{pointsOf, setTo, "expecting 1 argument - amount ", false};
constexpr ScoreChange kAddCoins{coinsOf, addTo, "expecting 1 argument - amount", false};
constexpr ScoreChange kDecreaseCurrentPoints{pointsOf, decreaseCurrent, "expecting 1 argument - amount", true};
constexpr ScoreChange kDecreaseTotalPoints{pointsOf, decreaseTotal, "expecting 1 argument - amount", true};
constexpr ScoreChange kDecreaseCoins{coinsOf, decreaseTotal, "expecting 1 argument - amount", true};

enum class Value { Current, Best, Total };

std::int32_t valueOf(const QVCountCounter& counter, Value value) {
    switch (value) {
        case Value::Current: return counter.current;
        case Value::Best: return counter.best;
        case Value::Total: return counter.total;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

// Counters read as unsigned 32-bit numbers.
bool returnCounter(const QVNativeCall& call, const QVCountCounter& counter, Value value) {
    // Example: a stored -1 would read as 4294967295.
    return call.returnNumber(static_cast<double>(static_cast<std::uint32_t>(valueOf(counter, value))));
}

// Template arguments fix which counter and which of its values a getter returns.
template <CounterOf Counter, Value Which>
bool worldCounter(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        const std::string world = worldName(scene);
        return returnCounter(call, Counter(scoreRecord(world)), Which);
    });
}

// The global record needs no scene.
template <CounterOf Counter, Value Which>
bool globalCounter(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    // Only the count is checked; no scene is resolved.
    return returnCounter(call, Counter(scoreRecord("")), Which);
}

// The optional flag: the scene must be there even where it is not used.
bool readReset(const QVNativeCall& call, QVScreenScene3D*& scene, bool& all) {
    if (call.count() > 1) return call.fail("expecting 0 or 1 argument - bool:optional");
    scene = selfScene(call);
    if (!scene) return false;
    if (call.count() == 1 && !call.isBool(0)) return call.fail("expecting boolean argument");
    // `all` is true only when the flag is given and is true.
    all = call.count() == 1 && call.boolean(0);
    return true;
}

template <CounterOf Counter>
bool resetWorld(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    QVScreenScene3D* scene = nullptr;
    bool all = false;
    if (!readReset(call, scene, all)) return false;
    const std::string world = worldName(*scene);
    // Only the scene's record is reset; the global record is left alone.
    QVScoreRecord::resetCounter(Counter(scoreRecord(world)), all);
    return call.returnNothing();
}

// Every record: each world's and the global one.
template <bool Points>
bool resetGlobal(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    QVScreenScene3D* scene = nullptr;
    bool all = false;
    if (!readReset(call, scene, all)) return false;
    // The two counter flags are always opposite, so each native selects exactly one of points or
    // coins.
    resetGlobalScores(false, Points, !Points, all);
    return call.returnNothing();
}

// --- world settings ---

bool setSpeed(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - Speed")) return false;
    if (!call.isNumber(0)) return call.fail("expecting number argument");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    // The value is passed on as given; no range is enforced here.
    scene->setSpeed(call.floatNumber(0));
    return call.returnNothing();
}

bool speed(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return call.returnNumber(scene.getSpeed());
    });
}

bool setShadowsEnabled(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - on or off")) return false;
    if (!call.isBool(0)) return call.fail("expecting boolean");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    scene->setShadowsEnabled(call.boolean(0));
    return call.returnNothing();
}

bool shadowsEnabled(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        return call.returnBool(scene.isShadowsEnabled());
    });
}

// Gravity crosses unscaled: it is the physics world's own vector.
bool setGravity(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments - x,y,z ")) return false;
    if (!call.allNumbers()) return call.fail("expecting 3 numbers");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    if (QVDiscreteDynamicsWorld* world = scene->getPhysicsWorld())
        world->setGravity(btVector3(call.floatNumber(0), call.floatNumber(1), call.floatNumber(2)));
    return call.returnNothing();
}

bool gravity(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        engine::Vec3 value;
        if (const QVDiscreteDynamicsWorld* world = scene.getPhysicsWorld()) {
            const btVector3 g = world->getGravity();
            // Without a physics world the default vector is returned.
            value = engine::Vec3(g.x(), g.y(), g.z());
        }
        return call.returnObject(vec3ToJs(*call.context(), value));
    });
}

bool setBackgroundColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(3, "expecting 3 arguments, RGB")) return false;
    if (!call.allNumbers()) return call.fail("expecting 3 numbers");
    QVScreenScene3D* scene = selfScene(call);
    if (!scene) return false;
    // Script channels are 0 to 255 and are divided into the 0 to 1 range, with alpha fixed at 1:
    // (255, 128, 0) becomes (1, about 0.502, 0).
    scene->setBackgroundColor(engine::Color4F(call.floatNumber(0) / 255.0f, call.floatNumber(1) / 255.0f,
                                              call.floatNumber(2) / 255.0f, 1.0f));
    return call.returnNothing();
}

bool backgroundColor(JSContext* cx, unsigned argc, JS::Value* vp) {
    return withScene(cx, argc, vp, [](const QVNativeCall& call, QVScreenScene3D& scene) {
        const engine::Color4F& c = scene.backgroundColor();
        // Each float channel is scaled back by 255 before being made a byte.
        const engine::Color3B bytes(channelByte(c.r * 255.0f), channelByte(c.g * 255.0f), channelByte(c.b * 255.0f));
        return call.returnObject(color3ToJs(*call.context(), bytes));
    });
}

// `coins` is bound to the same instance as `totalGlobalCoins`, so the two names behave
// identically.
const JSFunctionSpec kSceneMethods[] = {
    scriptFunction<find>("find", 1),
    scriptFunction<findFirst>("findFirst", 1),
    scriptFunction<characters>("characters", 0),
    scriptFunction<entities>("entities", 0),
    scriptFunction<clone>("clone", 1),
    scriptFunction<create>("create", 2),
    scriptFunction<createGlobal>("createGlobal", 2),
    scriptFunction<createLinker>("createLinker", 0),
    scriptFunction<camera>("camera", 0),
    scriptFunction<physicsWorld>("physicsWorld", 0),
    scriptFunction<addChild>("addChild", 1),
    scriptFunction<rayTest>("rayTest", 2),
    scriptFunction<screenToWorld>("screenToWorld", 2),
    scriptFunction<worldToScreen>("worldToScreen", 3),
    scriptFunction<path>("path", 0),
    scriptFunction<addLevel>("addLevel", 1),
    scriptFunction<purgeLevel>("purgeLevel", 0),
    scriptFunction<currentLevelName>("currentLevelName", 0),
    scriptFunction<pushNavigation>("pushNavigation", 1),
    scriptFunction<name>("name", 0),
    scriptFunction<restart>("restart", 0),
    scriptFunction<setPause>("setPause", 1),
    scriptFunction<isPaused>("isPaused", 0),
    scriptFunction<changeScore<kAddPoints>>("addScorePoint", 1),
    scriptFunction<changeScore<kSetPoints>>("setScorePoint", 1),
    scriptFunction<changeScore<kAddCoins>>("addScoreCoin", 1),
    scriptFunction<changeScore<kDecreaseCurrentPoints>>("decreaseCurrentPoints", 1),
    scriptFunction<changeScore<kDecreaseTotalPoints>>("decreaseTotalPoints", 1),
    scriptFunction<changeScore<kDecreaseCoins>>("decreaseCoins", 1),
    scriptFunction<worldCounter<pointsOf, Value::Current>>("currentPoints", 0),
    scriptFunction<worldCounter<pointsOf, Value::Best>>("bestPoints", 0),
    scriptFunction<worldCounter<pointsOf, Value::Total>>("totalPoints", 0),
    scriptFunction<worldCounter<coinsOf, Value::Current>>("currentCoins", 0),
    scriptFunction<worldCounter<coinsOf, Value::Best>>("bestCoins", 0),
    scriptFunction<worldCounter<coinsOf, Value::Total>>("totalCoins", 0),
    scriptFunction<globalCounter<pointsOf, Value::Current>>("currentGlobalPoints", 0),
    scriptFunction<globalCounter<pointsOf, Value::Best>>("bestGlobalPoints", 0),
    scriptFunction<globalCounter<pointsOf, Value::Total>>("totalGlobalPoints", 0),
    scriptFunction<globalCounter<coinsOf, Value::Current>>("currentGlobalCoins", 0),
    scriptFunction<globalCounter<coinsOf, Value::Best>>("bestGlobalCoins", 0),
    scriptFunction<globalCounter<coinsOf, Value::Total>>("totalGlobalCoins", 0),
    scriptFunction<globalCounter<coinsOf, Value::Total>>("coins", 0),
    scriptFunction<resetWorld<pointsOf>>("resetPoints", 1),
    scriptFunction<resetWorld<coinsOf>>("resetCoins", 1),
    scriptFunction<resetGlobal<true>>("resetGlobalPoints", 1),
    scriptFunction<resetGlobal<false>>("resetGlobalCoins", 1),
    scriptFunction<setSpeed>("setSpeed", 1),
    scriptFunction<speed>("speed", 0),
    scriptFunction<setShadowsEnabled>("setShadowsEnabled", 1),
    scriptFunction<shadowsEnabled>("shadowsEnabled", 0),
    scriptFunction<setGravity>("setGravity", 3),
    scriptFunction<gravity>("gravity", 0),
    scriptFunction<setBackgroundColor>("setBackgroundColor", 3),
    scriptFunction<backgroundColor>("backgroundColor", 0),
    JS_FS_END,
};

}  // namespace

// The instance method table is passed in the third slot, as for the physics world.
const QVScriptClassDefinition kSceneClass{kScene, nullptr, kSceneMethods};
