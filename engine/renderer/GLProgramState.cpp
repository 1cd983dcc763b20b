#include "engine/renderer/GLProgramState.h"

#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

std::unordered_map<GLProgram*, GLProgramState*>& sharedStates() {
    static std::unordered_map<GLProgram*, GLProgramState*> states;
    return states;
}

}  // namespace

GLProgramState::GLProgramState(GLProgram* program) {
    setGLProgram(program);
}

GLProgramState::~GLProgramState() {
    for (auto& entry : uniforms_)
        if (entry.second.texture) entry.second.texture->release();
    if (program_) program_->release();
}

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) return nullptr;
    auto* state = new GLProgramState(program);
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    return getOrCreateWithGLProgram(GLProgramCache::getInstance()->getGLProgram(name));
}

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
    auto* copy = new GLProgramState(program_);
    copy->uniforms_ = uniforms_;
    copy->order_ = order_;
    copy->nextTextureUnit_ = nextTextureUnit_;
    for (auto& entry : copy->uniforms_)
        if (entry.second.texture) entry.second.texture->retain();
    copy->autorelease();
    return copy;
}

void GLProgramState::setGLProgram(GLProgram* program) {
    setRetained(program_, program);
}

GLProgramState::UniformValue* GLProgramState::valueFor(const std::string& name, Kind kind) {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) {
        order_.push_back(name);
        it = uniforms_.emplace(name, UniformValue()).first;
    }
    UniformValue& v = it->second;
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
    valueFor(name, Kind::Float)->floats = {value};
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    valueFor(name, Kind::Vec2)->floats = {value.x, value.y};
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
    valueFor(name, Kind::Vec3)->floats = {value.x, value.y, value.z};
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    valueFor(name, Kind::Vec4)->floats = {value.x, value.y, value.z, value.w};
}

void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    valueFor(name, Kind::Mat4)->floats.assign(value.m, value.m + 16);
}

void GLProgramState::setUniformFloatv(const std::string& name, size_t count, const float* values) {
    valueFor(name, Kind::Floats)->floats.assign(values, values + count);
}

void GLProgramState::setUniformVec3v(const std::string& name, size_t count, const Vec3* values) {
    UniformValue* v = valueFor(name, Kind::Vec3s);
    v->floats.clear();
    for (size_t i = 0; i < count; ++i) {
        v->floats.push_back(values[i].x);
        v->floats.push_back(values[i].y);
        v->floats.push_back(values[i].z);
    }
}

void GLProgramState::setUniformVec4v(const std::string& name, size_t count, const Vec4* values) {
    UniformValue* v = valueFor(name, Kind::Vec4s);
    v->floats.clear();
    for (size_t i = 0; i < count; ++i)
        v->floats.insert(v->floats.end(), {values[i].x, values[i].y, values[i].z, values[i].w});
}

void GLProgramState::setUniformCallback(const std::string& name, const UniformCallback& callback) {
    valueFor(name, Kind::Callback)->callback = callback;
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    bool known = uniforms_.count(name) && uniforms_[name].kind == Kind::Texture;
    UniformValue* v = valueFor(name, Kind::Texture);
    if (!known) v->textureUnit = name == GLProgram::UNIFORM_NAME_SAMPLER0 ? 0 : nextTextureUnit_++;
    setRetained(v->texture, texture);
    v->textureId = texture ? texture->getName() : 0;
}

void GLProgramState::setUniformTexture(const std::string& name, GLuint textureId) {
    bool known = uniforms_.count(name) && uniforms_[name].kind == Kind::Texture;
    UniformValue* v = valueFor(name, Kind::Texture);
    if (!known) v->textureUnit = name == GLProgram::UNIFORM_NAME_SAMPLER0 ? 0 : nextTextureUnit_++;
    setRetained(v->texture, static_cast<Texture2D*>(nullptr));
    v->textureId = textureId;
}

GLuint GLProgramState::getTextureUnit(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? 0 : it->second.textureUnit;
}

void GLProgramState::apply(const Mat4& projection, const Mat4& modelView) {
    applyGLProgram(projection, modelView);
    applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& projection, const Mat4& modelView) {
    if (!program_) return;
    program_->use();
    program_->setUniformsForBuiltins(projection, modelView);
}

void GLProgramState::applyUniforms() {
    if (!program_) return;
    program_->use();
    for (const std::string& name : order_) upload(name, uniforms_[name]);
}

void GLProgramState::upload(const std::string& name, UniformValue& v) {
    const GLProgram::Uniform* uniform = program_->getUniform(name);
    if (v.kind == Kind::Callback) {
        // Callbacks run even for uniforms the compiler dropped: they may bind
        // textures or keep state of their own.
        if (v.callback) v.callback(program_, uniform);
        // The callback may have bound textures or units with plain GL calls.
        gl::invalidateStateCache();
        program_->use();
        return;
    }
    if (!uniform) return;
    GLint loc = uniform->location;
    const float* f = v.floats.data();
    GLsizei n = static_cast<GLsizei>(v.floats.size());
    switch (v.kind) {
        case Kind::Int: glUniform1i(loc, v.intValue); break;
        case Kind::Float: glUniform1f(loc, f[0]); break;
        case Kind::Floats: glUniform1fv(loc, n, f); break;
        case Kind::Vec2: glUniform2fv(loc, 1, f); break;
        case Kind::Vec3: glUniform3fv(loc, 1, f); break;
        case Kind::Vec3s: glUniform3fv(loc, n / 3, f); break;
        case Kind::Vec4: glUniform4fv(loc, 1, f); break;
        case Kind::Vec4s: glUniform4fv(loc, n / 4, f); break;
        case Kind::Mat4: glUniformMatrix4fv(loc, 1, GL_FALSE, f); break;
        case Kind::Texture:
            glUniform1i(loc, static_cast<GLint>(v.textureUnit));
            gl::bindTexture2D(v.textureUnit, v.texture ? v.texture->getName() : v.textureId);
            break;
        case Kind::Callback: break;
    }
}

}  // namespace engine
