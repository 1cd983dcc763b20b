/*
 * Holds the uniform values a draw needs for a GL program and uploads them on demand. Values are
 * stored by name in the order they were first set, each tagged with its kind. For each program a
 * state is used with, the matching GL uniforms are looked up once and cached by program serial, so
 * a state can switch between a program and its variants without repeating name lookups. apply
 * binds the program, sets the built-in matrices and uploads every value. Textures get a unit when
 * first set and are bound at upload.
 */
#include "engine/renderer/GLProgramState.h"

#include <algorithm>

#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// Function-local, so the map is built on first use. Its entries hold the reference from new and
// are released only by clearSharedStates.
std::unordered_map<GLProgram*, GLProgramState*>& sharedStates() {
    static std::unordered_map<GLProgram*, GLProgramState*> states;
    return states;
}

}  // namespace

GLProgramState::GLProgramState(GLProgram* program) {
    setGLProgram(program);
}

GLProgramState::~GLProgramState() {
    // Releases what setUniformTexture, setVariant and setGLProgram retained.
    for (UniformValue& value : values_)
        if (value.texture) value.texture->release();
    if (variant_) variant_->release();
    if (program_) program_->release();
}

// Unlike getOrCreateWithGLProgram, this returns a new autoreleased state that nothing else shares.
GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) return nullptr;
    auto* state = new GLProgramState(program);
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    return getOrCreateWithGLProgram(GLProgramCache::getInstance()->getGLProgram(name));
}

// Returns the same state for every call with one program, so values set through it are seen by
// every user; a null program gives null.
GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    if (!program) return nullptr;
    auto it = sharedStates().find(program);
    if (it != sharedStates().end()) return it->second;
    auto* state = new GLProgramState(program);
    sharedStates()[program] = state;
    return state;
}

void GLProgramState::clearSharedStates() {
    for (auto& entry : sharedStates()) entry.second->release();
    sharedStates().clear();
}

GLProgramState* GLProgramState::clone() const {
    // The copy starts with the same program and variant, then takes the values, their index, the
    // cached lookups and the next texture unit, so its textures keep their units.
    auto* copy = new GLProgramState(program_);
    copy->setVariant(variant_);
    copy->values_ = values_;
    copy->indexOf_ = indexOf_;
    copy->programUniforms_ = programUniforms_;
    copy->nextTextureUnit_ = nextTextureUnit_;
    // values_ was copied pointer by pointer, so each texture needs an extra retain to match the
    // release in the copy's destructor.
    for (UniformValue& value : copy->values_)
        if (value.texture) value.texture->retain();
    copy->autorelease();
    return copy;
}

void GLProgramState::setGLProgram(GLProgram* program) {
    setRetained(program_, program);
    // A variant belongs to one program, so changing the program drops it.
    setVariant(nullptr);
}

GLProgram* GLProgramState::getProgramFor(bool depthOnly) const {
    // The depth-only variant comes from the base program, not from any variant set on this state;
    // without one, the usual program is used.
    GLProgram* depth = depthOnly && program_ ? program_->getDepthOnlyVariant() : nullptr;
    return depth ? depth : getProgramInUse();
}

void GLProgramState::setVariant(GLProgram* variant) { setRetained(variant_, variant); }

const GLProgramState::UniformValue* GLProgramState::find(const std::string& name) const {
    auto it = indexOf_.find(name);
    return it == indexOf_.end() ? nullptr : &values_[it->second];
}

GLProgramState::UniformValue* GLProgramState::valueFor(const std::string& name, Kind kind) {
    // New names are appended and never removed. An index therefore stays valid for the life of the
    // state, and the cached lookup vectors can grow in the same order.
    auto [it, added] = indexOf_.try_emplace(name, values_.size());
    if (added) values_.emplace_back().name = name;
    UniformValue& v = values_[it->second];
    // A value that stops being a texture gives up its retained texture at once.
    if (v.kind == Kind::Texture && kind != Kind::Texture && v.texture) {
        v.texture->release();
        v.texture = nullptr;
    }
    v.kind = kind;
    return &v;
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    valueFor(name, Kind::Int)->intValue = value;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    valueFor(name, Kind::Float)->floats.assign(1, value);
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    valueFor(name, Kind::Vec2)->floats.assign({value.x, value.y});
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
    valueFor(name, Kind::Vec3)->floats.assign({value.x, value.y, value.z});
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    valueFor(name, Kind::Vec4)->floats.assign({value.x, value.y, value.z, value.w});
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    valueFor(name, Kind::Mat4)->floats.assign(value.m, value.m + 16);
}

// Copies count floats from values, which must hold at least that many.
void GLProgramState::setUniformFloatv(const std::string& name, size_t count, const float* values) {
    valueFor(name, Kind::Floats)->floats.assign(values, values + count);
}

void GLProgramState::setUniformVec3v(const std::string& name, size_t count, const Vec3* values) {
    UniformValue* v = valueFor(name, Kind::Vec3s);
    // Stores the vectors flat, three floats each: 2 vectors give 6 floats, and upload sends 6 / 3
    // = 2.
    v->floats.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        v->floats[i * 3] = values[i].x;
        v->floats[i * 3 + 1] = values[i].y;
        v->floats[i * 3 + 2] = values[i].z;
    }
}

void GLProgramState::setUniformVec4v(const std::string& name, size_t count, const Vec4* values) {
    UniformValue* v = valueFor(name, Kind::Vec4s);
    v->floats.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        v->floats[i * 4] = values[i].x;
        v->floats[i * 4 + 1] = values[i].y;
        v->floats[i * 4 + 2] = values[i].z;
        v->floats[i * 4 + 3] = values[i].w;
    }
}

void GLProgramState::setUniformCallback(const std::string& name, const UniformCallback& callback) {
    valueFor(name, Kind::Callback)->callback = callback;
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    const UniformValue* known = find(name);
    const bool hasUnit = known && known->kind == Kind::Texture;
    UniformValue* v = valueFor(name, Kind::Texture);
    // Chooses a unit only when the name first becomes a texture: u_texture0 always gets unit 0,
    // and any other name takes the next free unit. Setting the same name again keeps its unit.
    if (!hasUnit) v->textureUnit = name == GLProgram::UNIFORM_NAME_SAMPLER0 ? 0 : nextTextureUnit_++;
    setRetained(v->texture, texture);
    v->textureId = texture ? texture->getName() : 0;
}

void GLProgramState::setUniformTexture(const std::string& name, GLuint textureId) {
    const UniformValue* known = find(name);
    const bool hasUnit = known && known->kind == Kind::Texture;
    UniformValue* v = valueFor(name, Kind::Texture);
    if (!hasUnit) v->textureUnit = name == GLProgram::UNIFORM_NAME_SAMPLER0 ? 0 : nextTextureUnit_++;
    // Drops any Texture2D set before, so upload binds the raw id.
    setRetained(v->texture, static_cast<Texture2D*>(nullptr));
    v->textureId = textureId;
}

GLuint GLProgramState::getTextureUnit(const std::string& name) const {
    // Unknown names give 0, the same unit as u_texture0.
    const UniformValue* value = find(name);
    return value ? value->textureUnit : 0;
}

void GLProgramState::apply(const Mat4& projection, const Mat4& modelView) {
    if (GLProgram* program = getProgramInUse()) apply(*program, projection, modelView);
}

void GLProgramState::apply(GLProgram& program, const Mat4& projection, const Mat4& modelView) {
    program.use();
    program.setUniformsForBuiltins(projection, modelView);
    uploadAll(program);
}

// Binds the program and sets only the matrices; applyUniforms uploads the values.
void GLProgramState::applyGLProgram(const Mat4& projection, const Mat4& modelView) {
    GLProgram* program = getProgramInUse();
    if (!program) return;
    program->use();
    program->setUniformsForBuiltins(projection, modelView);
}

void GLProgramState::applyUniforms() {
    GLProgram* program = getProgramInUse();
    if (!program) return;
    program->use();
    uploadAll(*program);
}

// After uniformsIn the lookup vector has at least one entry per value, so index i pairs each value
// with its uniform or with null.
void GLProgramState::uploadAll(GLProgram& program) {
    const std::vector<const GLProgram::Uniform*>& uniforms = uniformsIn(program);
    for (size_t i = 0; i < values_.size(); ++i) upload(program, values_[i], uniforms[i]);
}

// Names are looked up once per program; values set since then are looked up
// when they are first uploaded.
const std::vector<const GLProgram::Uniform*>& GLProgramState::uniformsIn(const GLProgram& program) {
    // Remembers up to four programs; a fifth evicts the one added earliest, and its lookups are
    // rebuilt if it comes back. Entries are keyed by serial rather than address, because a freed
    // program's address can be reused.
    constexpr size_t kProgramsKept = 4;
    auto it = std::find_if(programUniforms_.begin(), programUniforms_.end(),
                           [&](const ProgramUniforms& kept) { return kept.programSerial == program.serial(); });
    if (it == programUniforms_.end()) {
        if (programUniforms_.size() >= kProgramsKept) programUniforms_.erase(programUniforms_.begin());
        programUniforms_.push_back({program.serial(), {}});
        it = programUniforms_.end() - 1;
    }
    std::vector<const GLProgram::Uniform*>& uniforms = it->uniforms;
    // Looks up only the values added since the last call. A name the program lacks stores null,
    // and upload skips it.
    for (size_t i = uniforms.size(); i < values_.size(); ++i) uniforms.push_back(program.getUniform(values_[i].name));
    return uniforms;
}

void GLProgramState::upload(GLProgram& program, UniformValue& v, const GLProgram::Uniform* uniform) {
    if (v.kind == Kind::Callback) {
        // Callbacks run even for uniforms the compiler dropped: they may bind
        // textures or keep state of their own.
        if (v.callback) v.callback(&program, uniform);
        // The callback may have bound textures or units with plain GL calls.
        gl::invalidateStateCache();
        // Binds the program again in case the callback switched programs.
        program.use();
        return;
    }
    if (!uniform) return;
    GLint loc = uniform->location;
    const float* f = v.floats.data();
    GLsizei n = static_cast<GLsizei>(v.floats.size());
    switch (v.kind) {
        case Kind::Int: glUniform1i(loc, v.intValue); break;
        // f[0] is the single float stored by setUniformFloat.
        case Kind::Float: glUniform1f(loc, f[0]); break;
        case Kind::Floats: glUniform1fv(loc, n, f); break;
        case Kind::Vec2: glUniform2fv(loc, 1, f); break;
        case Kind::Vec3: glUniform3fv(loc, 1, f); break;
        case Kind::Vec3s: glUniform3fv(loc, n / 3, f); break;
        case Kind::Vec4: glUniform4fv(loc, 1, f); break;
        case Kind::Vec4s: glUniform4fv(loc, n / 4, f); break;
        case Kind::Mat4: glUniformMatrix4fv(loc, 1, GL_FALSE, f); break;
        case Kind::Texture:
            // Points the sampler at the value's unit and binds the texture to that unit. When a
            // Texture2D is held, its current name is used instead of the stored id.
            glUniform1i(loc, static_cast<GLint>(v.textureUnit));
            gl::bindTexture2D(v.textureUnit, v.texture ? v.texture->getName() : v.textureId);
            break;
        case Kind::Callback: break;
    }
}

}  // namespace engine
