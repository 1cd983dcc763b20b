/*
 * Reads a keyframe animation file unpacked with msgpack into the engine's key lists and caches the
 * result under a key made from the file path, the model name and the target kind. create checks
 * the cache first; initWithModel reads the bytes, fills the keys through readAnimationData, takes
 * the total time from the model and then caches itself. Each node gets its own KeyTranslation, so
 * first-key state never crosses nodes. A Malformed or standard exception thrown while reading
 * turns into false.
 */
#include "world3d/QVAnimation3D.h"

#include <optional>

#include "engine/3d/Animation3DCache.h"
#include "engine/platform/FileUtils.h"
#include "model/resources/media/QVBaseModelKeyframeAnimation.h"
#include "world3d/QVPackFields.h"

namespace {

using namespace QVPackFields;
using engine::Quaternion;
using engine::Vec3;
using Data = engine::Animation3D::Animation3DData;

// Scene units to engine units.
constexpr float kUnitScale = 50.0f;

// The array must hold exactly count numbers; any other size throws Malformed, which
// readAnimationData catches.
std::vector<float> numbersOf(const msgpack::object& object, std::uint32_t count) {
    const msgpack::object_array& array = arrayOf(object);
    if (array.size != count) throw Malformed{};
    std::vector<float> numbers;
    for (std::uint32_t i = 0; i < count; ++i) numbers.push_back(numberOf(array.ptr[i]));
    return numbers;
}

Vec3 vec3Of(const msgpack::object& object) {
    std::vector<float> v = numbersOf(object, 3);
    return {v[0], v[1], v[2]};
}

Quaternion quaternionOf(const msgpack::object& object) {
    std::vector<float> v = numbersOf(object, 4);
    return {v[0], v[1], v[2], v[3]};
}

// A component of 0 in the first scale cannot divide: it is kept as read.
float relativeScale(float value, float first) { return first == 0.0f ? value : value / first; }

// How one node's keys become engine keys: the file's generation and the target.
class KeyTranslation {
public:
    // Keys are made relative only for legacy files on plain targets, while scaling applies to
    // every plain target; a legacy skinned file gets neither.
    KeyTranslation(bool legacy, bool skinned) : relative_(legacy && !skinned), scaled_(!skinned) {}

    Vec3 position(const Vec3& read) {
        Vec3 value = scaled_ ? read * kUnitScale : read;
        if (!relative_) return value;
        // The first position is stored after scaling, so it becomes zero: reads (1,2,3) then
        // (2,2,3) scale to (50,100,150) and (100,100,150), giving (0,0,0) and (50,0,0).
        if (!firstPosition_) firstPosition_ = value;
        return value - *firstPosition_;
    }
    Quaternion rotation(const Quaternion& read) {
        if (!relative_) return read;
        // The first rotation is stored and yields identity; every later key returns firstRotation_
        // * read.
        if (!firstRotation_) {
            firstRotation_ = read;
            return Quaternion::IDENTITY;
        }
        return *firstRotation_ * read;
    }
    Vec3 scale(const Vec3& read) {
        if (!relative_) return read;
        // The first scale becomes (1,1,1). With a first scale of (2,2,0), a read of (4,1,5) gives
        // (2,0.5,5), because z keeps its value.
        if (!firstScale_) {
            firstScale_ = read;
            return Vec3(1.0f, 1.0f, 1.0f);
        }
        const Vec3& first = *firstScale_;
        return {relativeScale(read.x, first.x), relativeScale(read.y, first.y), relativeScale(read.z, first.z)};
    }

private:
    bool relative_;
    bool scaled_;
    // Each channel fills its own slot on the first frame that carries that channel, so a node
    // whose first frame lacks a position takes its first position from a later frame.
    std::optional<Vec3> firstPosition_;
    std::optional<Quaternion> firstRotation_;
    std::optional<Vec3> firstScale_;
};

void readFrame(const msgpack::object_map& frame, const std::string& name, KeyTranslation& keys, Data* data) {
    // Each channel is optional per frame; present ones are appended under the node's name at this
    // frame's time.
    const float time = numberOf(get(frame, "time"));
    if (const msgpack::object* position = find(frame, "position"))
        data->translationKeys[name].push_back({time, keys.position(vec3Of(*position))});
    if (const msgpack::object* rotation = find(frame, "rotation"))
        data->rotationKeys[name].push_back({time, keys.rotation(quaternionOf(*rotation))});
    if (const msgpack::object* scale = find(frame, "scale"))
        data->scaleKeys[name].push_back({time, keys.scale(vec3Of(*scale))});
}

// Both generations share this layout; they differ in how keys translate.
void readNodes(const msgpack::object_map& file, bool legacy, bool skinned, Data* data) {
    const msgpack::object_array& nodes = arrayOf(get(file, "nodes"));
    for (std::uint32_t n = 0; n < nodes.size; ++n) {
        const msgpack::object_map& node = mapOf(nodes.ptr[n]);
        const std::string name(textOf(get(node, "name")));
        const msgpack::object_array& frames = arrayOf(get(node, "frames"));
        KeyTranslation keys(legacy, skinned);
        for (std::uint32_t f = 0; f < frames.size; ++f) readFrame(mapOf(frames.ptr[f]), name, keys, data);
    }
}

// Only a non-empty "version" text makes a file current; a missing or empty one marks it legacy.
bool isCurrentGeneration(const msgpack::object_map& file) {
    const msgpack::object* version = find(file, "version");
    return version && !textOf(*version).empty();
}

}  // namespace

std::string QVAnimation3D::cacheKey(const QVBaseModelKeyframeAnimation& model, bool skinned) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(model.animationPath());
    // One file gives separate entries for skinned and plain targets: a skinned model named Run
    // gets "<full path>#Run#skinned".
    return path + "#" + model.name() + (skinned ? "#skinned" : "#plain");
}

engine::Animation3D* QVAnimation3D::create(const std::shared_ptr<QVBaseModelKeyframeAnimation>& model,
                                           bool skinned) {
    if (!model) return nullptr;
    const std::string key = cacheKey(*model, skinned);
    // A cached animation is returned without reading the file again.
    if (engine::Animation3D* cached = engine::Animation3DCache::getInstance()->getAnimation(key)) return cached;
    auto* animation = new QVAnimation3D();
    if (!animation->initWithModel(*model, skinned)) {
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

bool QVAnimation3D::initWithModel(const QVBaseModelKeyframeAnimation& model, bool skinned) {
    const std::vector<std::uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(model.animationPath());
    Animation3DData data;
    if (!readAnimationData(bytes, skinned, &data)) return false;
    // The total time comes from the model rather than from the file.
    data.totalTime = model.getDuration();
    if (!init(data)) return false;
    // The animation is cached only after init succeeds.
    engine::Animation3DCache::getInstance()->addAnimation(cacheKey(model, skinned), this);
    return true;
}

bool QVAnimation3D::readAnimationData(const std::vector<std::uint8_t>& bytes, bool skinned, Animation3DData* data) {
    // An empty file is rejected before any unpacking.
    if (bytes.empty()) return false;
    try {
        msgpack::zone zone(kZoneChunk);
        const msgpack::object root = unpackFirstValue(zone, bytes);
        const msgpack::object_map& file = mapOf(root);
        if (file.size == 0) return false;
        // The keys go into a local map and are moved out only on success, so the caller's data
        // stays untouched on any failure.
        Animation3DData read;
        readNodes(file, !isCurrentGeneration(file), skinned, &read);
        *data = std::move(read);
        return true;
    } catch (const Malformed&) {
    } catch (const std::exception&) {
    }
    return false;
}
