/*
 * Turns a parsed particle-script tree into the PUParticleEffect value types. fromScript takes the
 * first system block and reads each technique child; readTechnique reads its quota, material and
 * sizes, then builds emitters and affectors from children whose first name is a known kind. Values
 * that are missing or do not read as finite numbers leave the struct defaults in place, and most
 * values that do read are clamped to fixed bounds. materialFromScript separately looks up one
 * material block by name for its texture and blend.
 */
#include "engine/3d/PUParticleEffect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/3d/ParticleScript.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using Block = ParticleScriptBlock;
using Values = std::vector<std::string>;

// A whole word as a finite number, or nothing.
bool toFloat(const std::string& word, float* out) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Rejects trailing text, infinities and NaN, so every value later passed to std::clamp is
    // finite.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

// The property's first `count` values as numbers; false (the output kept)
// when the property is missing or a value does not read.
bool readFloats(const Block& block, const std::string& name, float* out, size_t count) {
    const Values* values = block.find(name);
    if (!values || values->size() < count) return false;
    // Values are read into a buffer first, so one bad value leaves *out wholly unchanged. count
    // must be at most 4, the size of this buffer.
    float read[4];
    for (size_t i = 0; i < count; ++i)
        if (!toFloat((*values)[i], &read[i])) return false;
    std::copy(read, read + count, out);
    return true;
}

void readBounded(const Block& block, const std::string& name, float low, float high, float* out) {
    // A missing or unreadable value keeps *out, which holds the caller's default. A value that
    // reads is clamped; for example, a velocity of 5e6 becomes 1e6.
    float value = *out;
    if (readFloats(block, name, &value, 1)) *out = std::clamp(value, low, high);
}

void readVec3(const Block& block, const std::string& name, Vec3* out) {
    float v[3];
    // Vectors are not bounded; all three values must read, or *out keeps its default.
    if (readFloats(block, name, v, 3)) *out = Vec3(v[0], v[1], v[2]);
}

Color4F clampedColour(const float* c) {
    // Reads four floats from c and pins each channel to 0..1.
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return Color4F(unit(c[0]), unit(c[1]), unit(c[2]), unit(c[3]));
}

constexpr float kMaxExtent = 1e6f;
constexpr float kMaxSeconds = 1e4f;

const std::map<std::string, PUParticleEffect::EmitterShape> kEmitterShapes = {
    {"Point", PUParticleEffect::EmitterShape::Point},
    {"Box", PUParticleEffect::EmitterShape::Box},
    {"Sphere", PUParticleEffect::EmitterShape::Sphere},
};

const std::map<std::string, PUParticleEffect::AffectorKind> kAffectorKinds = {
    {"LinearForce", PUParticleEffect::AffectorKind::LinearForce},
    {"Colour", PUParticleEffect::AffectorKind::Colour},
    {"Scaler", PUParticleEffect::AffectorKind::Scaler},
};

const std::map<std::string, BlendFunc> kSceneBlends = {
    {"add", BlendFunc::ADDITIVE},
    {"alpha_blend", BlendFunc::ALPHA_NON_PREMULTIPLIED},
    {"premultiplied", BlendFunc::ALPHA_PREMULTIPLIED},
    {"replace", BlendFunc::DISABLE},
};

PUParticleEffect::Emitter readEmitter(const Block& block, PUParticleEffect::EmitterShape shape) {
    PUParticleEffect::Emitter emitter;
    emitter.shape = shape;
    readVec3(block, "position", &emitter.position);
    // Each box axis defaults to zero on its own when its property is missing.
    float box[3] = {0, 0, 0};
    readBounded(block, "box_width", 0.0f, kMaxExtent, &box[0]);
    readBounded(block, "box_height", 0.0f, kMaxExtent, &box[1]);
    readBounded(block, "box_depth", 0.0f, kMaxExtent, &box[2]);
    emitter.boxSize = Vec3(box[0], box[1], box[2]);
    readBounded(block, "radius", 0.0f, kMaxExtent, &emitter.radius);
    readBounded(block, "emission_rate", 0.0f, PUParticleEffect::kMaxRate, &emitter.rate);
    readBounded(block, "time_to_live", 0.0f, kMaxSeconds, &emitter.timeToLive);
    readBounded(block, "velocity", -kMaxExtent, kMaxExtent, &emitter.velocity);
    readVec3(block, "direction", &emitter.direction);
    // A zero direction is left as zero. spreadDirection then returns it unchanged, so this
    // emitter's particles start with no velocity.
    if (emitter.direction.lengthSquared() > 0.0f) emitter.direction.normalize();
    readBounded(block, "angle", 0.0f, 180.0f, &emitter.angle);
    float colour[4];
    // All four channels must read, or the default white is kept. Three values are not enough.
    if (readFloats(block, "colour", colour, 4)) emitter.colour = clampedColour(colour);
    return emitter;
}

PUParticleEffect::Affector readAffector(const Block& block, PUParticleEffect::AffectorKind kind) {
    PUParticleEffect::Affector affector;
    affector.kind = kind;
    readVec3(block, "force_vector", &affector.force);
    readBounded(block, "rate", -kMaxExtent, kMaxExtent, &affector.rate);
    // Walks every property, so each time_colour line adds its own key. A line with fewer than five
    // values, or with one that does not read, adds nothing. The key's time is pinned to 0..1.
    for (const auto& [name, values] : block.properties) {
        float key[5];
        if (name != "time_colour" || values.size() < 5) continue;
        bool read = true;
        for (size_t i = 0; i < 5 && read; ++i) read = toFloat(values[i], &key[i]);
        if (read) affector.colours.push_back({std::clamp(key[0], 0.0f, 1.0f), clampedColour(key + 1)});
    }
    // colourAt needs keys in ascending time. stable_sort keeps the script order among keys that
    // share a time.
    std::stable_sort(affector.colours.begin(), affector.colours.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return affector;
}

template <typename Kind>
bool kindOf(const std::map<std::string, Kind>& kinds, const Block& block, Kind* kind) {
    // The kind comes from the block's first name. A nameless block, or one of an unknown kind,
    // returns false and readTechnique skips it.
    if (block.names.empty()) return false;
    auto it = kinds.find(block.names.front());
    if (it == kinds.end()) return false;
    *kind = it->second;
    return true;
}

// A quota beyond what a system may hold is cut to the most it may, and said so.
unsigned int readQuota(const Block& block, const std::string& systemName, unsigned int quota) {
    float asked = static_cast<float>(quota);
    if (!readFloats(block, "quota", &asked, 1)) return quota;
    // For example, a quota of 250000 is kept as 100000 and logged, and -5 becomes 0 without a log,
    // since only a cut downward is reported. NaN cannot reach here because toFloat refuses it.
    const float kept = std::clamp(asked, 0.0f, static_cast<float>(PUParticleEffect::kMaxQuota));
    if (kept < asked)
        log("PUParticleEffect: system %s asks for a quota of %.0f particles; %u at most are kept", systemName.c_str(),
            static_cast<double>(asked), PUParticleEffect::kMaxQuota);
    return static_cast<unsigned int>(kept);
}

PUParticleEffect::Technique readTechnique(const Block& block, const std::string& systemName) {
    PUParticleEffect::Technique technique;
    technique.quota = readQuota(block, systemName, technique.quota);
    // The material name is the first value. When it is absent, the name stays empty.
    if (const Values* material = block.find("material"); material && !material->empty())
        technique.material = material->front();
    readBounded(block, "default_particle_width", 0.0f, kMaxExtent, &technique.particleWidth);
    readBounded(block, "default_particle_height", 0.0f, kMaxExtent, &technique.particleHeight);
    // Only emitter and affector children of a known kind are read, in script order. Other child
    // blocks are ignored.
    for (const Block& child : block.children) {
        PUParticleEffect::EmitterShape shape;
        PUParticleEffect::AffectorKind kind;
        if (child.type == "emitter" && kindOf(kEmitterShapes, child, &shape))
            technique.emitters.push_back(readEmitter(child, shape));
        else if (child.type == "affector" && kindOf(kAffectorKinds, child, &kind))
            technique.affectors.push_back(readAffector(child, kind));
    }
    return technique;
}

}  // namespace

bool PUParticleEffect::fromScript(const ParticleScriptBlock& root, PUParticleEffect* effect) {
    // Only the first system block is used. Any later one is ignored.
    auto system = std::find_if(root.children.begin(), root.children.end(),
                               [](const Block& block) { return block.type == "system"; });
    if (system == root.children.end()) return false;
    *effect = PUParticleEffect{};
    // An unnamed system leaves the name empty, which readQuota's log then shows.
    if (!system->names.empty()) effect->name = system->names.front();
    for (const Block& child : system->children)
        if (child.type == "technique") effect->techniques.push_back(readTechnique(child, effect->name));
    return true;
}

bool PUParticleEffect::materialFromScript(const ParticleScriptBlock& root, const std::string& name,
                                          Material* material) {
    for (const Block& block : root.children) {
        // The first material block whose first name matches is used. The reset below keeps values
        // from an earlier call out of *material.
        if (block.type != "material" || block.names.empty() || block.names.front() != name) continue;
        *material = Material{};
        if (const Values* texture = block.findDeep("texture"); texture && !texture->empty())
            material->texture = texture->front();
        if (const Values* blend = block.findDeep("scene_blend"); blend && !blend->empty()) {
            auto it = kSceneBlends.find(blend->front());
            // An unknown blend name keeps the default ALPHA_NON_PREMULTIPLIED.
            if (it != kSceneBlends.end()) material->blend = it->second;
        }
        return true;
    }
    return false;
}

}  // namespace engine
