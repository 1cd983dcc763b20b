#pragma once

#include <cstddef>
#include <optional>

class JSObject;
struct JSClass;

// The script classes, in the order the application's context registers them.
enum class QVScriptClassId : unsigned char {
    Component,
    Entity,
    Scene,
    ComponentScript,
    Mat4,
    Quaternion,
    ComponentPhysics3D,
    Model3D,
    ComponentLabel,
    ComponentTrail,
    ComponentCollision,
    Node,
    Camera,
    ScenePath,
    Animation,
    AnimationModel,
    System,
    Ads,
    Button,
    Image,
    Ui,
    Linker,
    PhysicsWorld,
    MeshModel,
    AnimationComponent,
    AssetModel,
    Label,
    Sun,
    PointLight,
    SpotLight,
    Input,
    KeyframeAnimationModel,
    KeyframeAnimation,
    SubScene,
    ComponentSound,
    LevelSector,
    SpriteModel,
    TileSheetModel,
    PerlinNoise,
    SoundModel,
    BackgroundMusic,
    EntityModel,
};

inline constexpr std::size_t kScriptClassCount = 42;

inline constexpr std::size_t scriptClassIndex(QVScriptClassId id) { return static_cast<std::size_t>(id); }

// What the reserved slot of an object of the class holds.
enum class QVScriptPrivate {
    NativeObject,  // a plain pointer to the native object the object is the twin of
    Mat4,          // an engine::Mat4 the object owns
    Quaternion,    // an engine::Quaternion the object owns
    ModelHandle,   // a weak reference to a model, owned by the object
    SceneTwin,     // the object value of a 3D scene's twin, which outlives the scene harmlessly
    SectionId,     // a level-section id as an integer value
};

// The engine's record of each script class, one for the whole process: its name
// (which may hold spaces), one reserved slot and the finalizer its private kind needs.
const JSClass* scriptJsClass(QVScriptClassId id);
const char* scriptClassName(QVScriptClassId id);
QVScriptPrivate scriptClassPrivate(QVScriptClassId id);

// Which of the script classes the object belongs to, none for any other object.
std::optional<QVScriptClassId> scriptClassOf(JSObject* object);
