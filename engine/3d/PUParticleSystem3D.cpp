/*
 * A scene node that runs one particle effect on the CPU and draws it as camera-facing quads. init
 * reads the effect script into effect_ and builds one pool per technique, each pointing at its
 * technique; applyMaterials then gives each pool a blend and texture from a material script. Each
 * update ages, affects and moves a pool's live particles, then emits new ones from each emitter's
 * owed fraction. draw rebuilds each pool's vertices in world space and queues one render command
 * per non-empty pool.
 */
#include "engine/3d/PUParticleSystem3D.h"

#include <algorithm>
#include <cmath>

#include "engine/3d/ParticleScript.h"
#include "engine/base/RandomHelper.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Camera.h"

namespace engine {

namespace {

// Converts an emitter's angle in degrees into radians for the quaternion below.
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// Keeps the trailing slash: "fx/fire.pu" gives "fx/", and a path with no slash gives an empty
// string, so the result can be prefixed directly.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Logs the reason and returns false when the path is empty, the file is missing, or the script
// fails to parse.
bool readScript(const std::string& path, ParticleScriptBlock* root) {
    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        log("PUParticleSystem3D: no file %s", path.c_str());
        return false;
    }
    std::string error;
    if (!ParticleScript::parse(files->getStringFromFile(path), root, &error)) {
        log("PUParticleSystem3D: %s, %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// A unit vector at most `degrees` off the direction, spread evenly around it.
Vec3 spreadDirection(const Vec3& direction, float degrees) {
    // Returns the direction unchanged for a zero angle or a zero direction.
    if (degrees <= 0.0f || direction.lengthSquared() == 0.0f) return direction;
    // The side vector is picked so it is far from parallel to a unit direction, which keeps the
    // cross product away from zero.
    Vec3 side = std::fabs(direction.x) < 0.9f ? Vec3::UNIT_X : Vec3::UNIT_Y;
    Vec3 axis = direction.cross(side).getNormalized();
    // Turns the perpendicular axis by a random angle around the direction, then tilts the
    // direction around that axis by a random amount up to the limit.
    Quaternion around(direction, RandomHelper::random_real(0.0f, 2.0f * 3.14159265f));
    Quaternion off(around * axis, RandomHelper::random_real(0.0f, degrees * kDegreesToRadians));
    return off * direction;
}

// Each axis is drawn uniformly across the box centred on the emitter. A box width of 2 gives x in
// [-1, 1].
Vec3 randomInBox(const Vec3& size) {
    return Vec3(RandomHelper::random_real(-0.5f, 0.5f) * size.x, RandomHelper::random_real(-0.5f, 0.5f) * size.y,
                RandomHelper::random_real(-0.5f, 0.5f) * size.z);
}

// A random cube point is normalised, so particles start on the sphere's surface, not inside it. A
// near-zero sample is swapped for UNIT_Y so normalising never divides by zero.
Vec3 randomOnSphere(float radius) {
    Vec3 v(RandomHelper::random_real(-1.0f, 1.0f), RandomHelper::random_real(-1.0f, 1.0f),
           RandomHelper::random_real(-1.0f, 1.0f));
    if (v.lengthSquared() < 1e-8f) v = Vec3::UNIT_Y;
    return v.getNormalized() * radius;
}

Vec3 emitterOffset(const PUParticleEffect::Emitter& emitter) {
    switch (emitter.shape) {
        case PUParticleEffect::EmitterShape::Box: return emitter.position + randomInBox(emitter.boxSize);
        case PUParticleEffect::EmitterShape::Sphere: return emitter.position + randomOnSphere(emitter.radius);
        case PUParticleEffect::EmitterShape::Point: break;
    }
    return emitter.position;
}

// Needs at least one key, sorted by time; affect checks for emptiness first. With keys at 0 (red)
// and 0.5 (blue), time 0.25 gives t = 0.5, the halfway colour.
Color4F colourAt(const std::vector<PUParticleEffect::ColourKey>& keys, float time) {
    if (time <= keys.front().time) return keys.front().colour;
    if (time >= keys.back().time) return keys.back().colour;
    // Past the two early returns, front.time < time < back.time. So next exists, it is not the
    // first key, and prev->time <= time < next->time keeps the divisor positive.
    auto next = std::find_if(keys.begin(), keys.end(), [time](const auto& key) { return key.time > time; });
    auto prev = next - 1;
    float t = (time - prev->time) / (next->time - prev->time);
    const Color4F& a = prev->colour;
    const Color4F& b = next->colour;
    return Color4F(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// The node's scale multiplies force and size rate, matching the scaled spawn sizes and velocities.
// The colour time is age / timeToLive, which age() keeps in [0, 1) because it removes expired
// particles first.
void affect(const PUParticleEffect::Affector& affector, PUParticleSystem3D::Particle& particle, float scale,
            float dt) {
    switch (affector.kind) {
        case PUParticleEffect::AffectorKind::LinearForce: particle.velocity += affector.force * (scale * dt); break;
        case PUParticleEffect::AffectorKind::Colour:
            if (!affector.colours.empty())
                particle.colour = colourAt(affector.colours, particle.age / particle.timeToLive);
            break;
        case PUParticleEffect::AffectorKind::Scaler:
            // Sizes stop at zero, so a negative scaler rate cannot flip a quad.
            particle.width = std::max(particle.width + affector.rate * scale * dt, 0.0f);
            particle.height = std::max(particle.height + affector.rate * scale * dt, 0.0f);
            break;
    }
}

Color4B toBytes(const Color4F& c, float opacity) {
    // The + 0.5 rounds to the nearest byte: 0.5 gives 128. Only alpha is scaled by the node's
    // opacity.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a * opacity));
}

}  // namespace

// A failed init deletes the object and returns null. On success the object is autoreleased, so the
// caller must retain it or add it to a scene to keep it.
PUParticleSystem3D* PUParticleSystem3D::create(const std::string& effectPath, const std::string& materialPath) {
    auto* system = new PUParticleSystem3D();
    if (!system->init(effectPath, materialPath)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool PUParticleSystem3D::init(const std::string& effectPath, const std::string& materialPath) {
    Node::init();
    ParticleScriptBlock root;
    if (!readScript(effectPath, &root)) return false;
    if (!PUParticleEffect::fromScript(root, &effect_)) {
        log("PUParticleSystem3D: %s has no particle system", effectPath.c_str());
        return false;
    }
    // Each pool keeps a pointer into effect_.techniques. These pointers stay valid only while
    // effect_ is not reassigned after this point.
    pools_.resize(effect_.techniques.size());
    for (size_t i = 0; i < pools_.size(); ++i) {
        pools_[i].technique = &effect_.techniques[i];
        // Keeps one owed-particle fraction per emitter, in the same order as technique.emitters.
        pools_[i].owed.assign(effect_.techniques[i].emitters.size(), 0.0f);
    }
    applyMaterials(effectPath, materialPath);
    return true;
}

void PUParticleSystem3D::applyMaterials(const std::string& effectPath, const std::string& materialPath) {
    FileUtils* files = FileUtils::getInstance();
    // Looks for the material script beside the effect script first, then at the path as given.
    std::string path = folderOf(effectPath) + materialPath;
    if (!files->isFileExist(path)) path = materialPath;
    ParticleScriptBlock root;
    if (!readScript(path, &root)) return;
    for (Pool& pool : pools_) {
        PUParticleEffect::Material material;
        // A technique whose material is missing keeps the default blend and no texture; the other
        // pools still get theirs.
        if (!PUParticleEffect::materialFromScript(root, pool.technique->material, &material)) {
            log("PUParticleSystem3D: %s has no material '%s'", path.c_str(), pool.technique->material.c_str());
            continue;
        }
        pool.blend = material.blend;
        if (material.texture.empty()) continue;
        // Texture paths are relative to the material script's folder. A texture that fails to load
        // is logged and leaves the pool's texture null.
        Texture2D* texture = TextureCache::getInstance()->addImage(folderOf(path) + material.texture);
        if (!texture) log("PUParticleSystem3D: no texture %s for '%s'", material.texture.c_str(),
                          pool.technique->material.c_str());
        setRetained(pool.texture, texture);
    }
}

PUParticleSystem3D::~PUParticleSystem3D() {
    for (Pool& pool : pools_)
        if (pool.texture) pool.texture->release();
}

void PUParticleSystem3D::startParticleSystem() {
    // A repeated start does nothing. A real start clears the owed fractions, so nothing left over
    // from before bursts out on the first frame.
    if (state_ == State::RUNNING) return;
    state_ = State::RUNNING;
    for (Pool& pool : pools_) std::fill(pool.owed.begin(), pool.owed.end(), 0.0f);
}

void PUParticleSystem3D::stopParticleSystem() {
    state_ = State::STOP;
    // Stopping drops every live particle at once. Pausing keeps them frozen, because update
    // returns early in both states.
    for (Pool& pool : pools_) pool.particles.clear();
}

void PUParticleSystem3D::pauseParticleSystem() {
    if (state_ == State::RUNNING) state_ = State::PAUSE;
}

void PUParticleSystem3D::resumeParticleSystem() {
    if (state_ == State::PAUSE) state_ = State::RUNNING;
}

size_t PUParticleSystem3D::getAliveParticleCount() const {
    size_t count = 0;
    for (const Pool& pool : pools_) count += pool.particles.size();
    return count;
}

void PUParticleSystem3D::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void PUParticleSystem3D::update(float dt) {
    // !(dt > 0) also rejects a NaN step.
    if (state_ != State::RUNNING || !(dt > 0.0f)) return;
    const Mat4 world = getNodeToWorldTransform();
    // The length of the world x axis serves as the node's scale for forces, size rates and spawn
    // sizes.
    const float scale = world.getRightVector().length();
    for (Pool& pool : pools_) {
        age(pool, scale, dt);
        emit(pool, world, dt);
    }
}

void PUParticleSystem3D::age(Pool& pool, float scale, float dt) {
    auto& particles = pool.particles;
    // Particles are aged and expired particles removed before affectors run, so affectors only see
    // age < timeToLive. Survivors then move with their updated velocity.
    for (Particle& particle : particles) particle.age += dt;
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.timeToLive; }),
                    particles.end());
    for (Particle& particle : particles) {
        for (const auto& affector : pool.technique->affectors) affect(affector, particle, scale, dt);
        particle.position += particle.velocity * dt;
    }
}

void PUParticleSystem3D::emit(Pool& pool, const Mat4& world, float dt) {
    const auto& technique = *pool.technique;
    for (size_t i = 0; i < technique.emitters.size(); ++i) {
        const auto& emitter = technique.emitters[i];
        // At a rate of 10 and dt of 0.016, owed grows by 0.16 a frame. After seven frames it
        // reaches 1.12, so one particle spawns and 0.12 carries over.
        pool.owed[i] += emitter.rate * dt;
        // Whole particles only; a quota that is full drops what is owed.
        while (pool.owed[i] >= 1.0f) {
            pool.owed[i] -= 1.0f;
            // owed is still paid down here, so particles that do not fit are dropped, not delayed.
            // An emitter with no lifetime never adds any.
            if (pool.particles.size() >= technique.quota || emitter.timeToLive <= 0.0f) continue;
            pool.particles.push_back(spawn(technique, emitter, world));
        }
    }
}

PUParticleSystem3D::Particle PUParticleSystem3D::spawn(const PUParticleEffect::Technique& technique,
                                                       const PUParticleEffect::Emitter& emitter,
                                                       const Mat4& world) const {
    const float scale = world.getRightVector().length();
    Particle particle;
    // Particles start in world space, so moving the node later does not drag particles already
    // emitted.
    particle.position = world.transformPoint(emitterOffset(emitter));
    particle.velocity = world.transformVector(spreadDirection(emitter.direction, emitter.angle) * emitter.velocity);
    particle.colour = emitter.colour;
    particle.width = technique.particleWidth * scale;
    particle.height = technique.particleHeight * scale;
    particle.timeToLive = emitter.timeToLive;
    return particle;
}

void PUParticleSystem3D::buildQuads(Pool& pool, const Vec3& right, const Vec3& up) const {
    pool.drawn.clear();
    // Six vertices per particle, two triangles sharing corners 0 and 2, with no index buffer.
    pool.drawn.reserve(pool.particles.size() * 6);
    const float opacity = getDisplayedOpacity() / 255.0f;
    for (const Particle& p : pool.particles) {
        const Vec3 x = right * (p.width * 0.5f);
        const Vec3 y = up * (p.height * 0.5f);
        const Color4B c = toBytes(p.colour, opacity);
        // The v coordinate runs top to bottom, so the bottom corners get v = 1.
        const TexturedVertex corners[4] = {{p.position - x - y, c, Vec2(0, 1)},
                                           {p.position + x - y, c, Vec2(1, 1)},
                                           {p.position + x + y, c, Vec2(1, 0)},
                                           {p.position - x + y, c, Vec2(0, 0)}};
        for (int corner : {0, 1, 2, 0, 2, 3}) pool.drawn.push_back(corners[corner]);
    }
}

void PUParticleSystem3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    Camera* camera = Camera::getVisitingCamera();
    // With no visiting camera, the identity view gives quads that face along the world axes.
    const Mat4 view = camera ? camera->getNodeToWorldTransform() : Mat4::IDENTITY;
    const Vec3 right = view.getRightVector().getNormalized();
    const Vec3 up = view.getUpVector().getNormalized();
    for (Pool& pool : pools_) {
        if (pool.particles.empty()) continue;
        buildQuads(pool, right, up);
        pool.command.init(getGlobalZOrder(), transform, flags);
        pool.command.set3D(true);
        pool.command.setTransparent(true);
        TexturedDraw how;
        how.texture = pool.texture;
        how.blend = pool.blend;
        // Particles are in world space; the projection holds the camera's view.
        how.transform = Mat4::IDENTITY;
        // The command reads drawing->drawn only when the renderer runs it. The pool's vertices
        // must stay in place until then, so pools_ must not be resized between draw and rendering.
        Pool* drawing = &pool;
        pool.command.func = [how, drawing] { drawTexturedVertices(how, drawing->drawn); };
        renderer->addCommand(&pool.command);
    }
}

}  // namespace engine
