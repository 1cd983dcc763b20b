#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <GL/glew.h>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/renderer/GLProgram.h"

namespace engine {

class Texture2D;

// A program together with the uniform values one user wants it drawn with.
// Values are kept in the order they were first set and uploaded on every
// apply, so several states can share one program. Each value's uniform is
// looked up by name once per program the state is applied with, not per apply.
class GLProgramState : public Ref {
public:
    using UniformCallback = std::function<void(GLProgram*, const GLProgram::Uniform*)>;

    static GLProgramState* create(GLProgram* program);
    // One shared state per cached program: for users that set no uniforms.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // Drops the shared states (with the program cache they refer to).
    static void clearSharedStates();

    // A new state of the same program with copies of every value, callback
    // and texture.
    GLProgramState* clone() const;

    GLProgram* getGLProgram() const { return program_; }
    // Setting the program drops the variant.
    void setGLProgram(GLProgram* program);
    // Draws with a variant of the program (GLProgram::getVariant) instead of
    // the program itself until another is set; null draws with the program.
    void setVariant(GLProgram* variant);
    // The program the next apply uses: the variant, else the program.
    GLProgram* getProgramInUse() const { return variant_ ? variant_ : program_; }
    // The program in use, or for depth-only drawing the program's depth-only
    // variant where it has one (GLProgram::getDepthOnlyVariant).
    GLProgram* getProgramFor(bool depthOnly) const;

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformFloatv(const std::string& name, size_t count, const float* values);
    void setUniformVec3v(const std::string& name, size_t count, const Vec3* values);
    void setUniformVec4v(const std::string& name, size_t count, const Vec4* values);
    // A callback runs on every apply with the program in use.
    void setUniformCallback(const std::string& name, const UniformCallback& callback);
    // Textures get texture units: "u_texture0" unit 0, others from 1 in order of
    // first use. The texture is retained while it is set.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformTexture(const std::string& name, GLuint textureId);

    // Number of uniforms that hold a value or a callback.
    size_t getUniformCount() const { return values_.size(); }
    GLuint getTextureUnit(const std::string& name) const;

    // Uses the program in use, sets the built-in matrices and uploads every value.
    void apply(const Mat4& projection, const Mat4& modelView);
    // The same with another program, a variant of the state's (getProgramFor).
    void apply(GLProgram& program, const Mat4& projection, const Mat4& modelView);
    void applyGLProgram(const Mat4& projection, const Mat4& modelView);
    void applyUniforms();

    ~GLProgramState() override;

private:
    enum class Kind { Int, Float, Floats, Vec2, Vec3, Vec3s, Vec4, Vec4s, Mat4, Texture, Callback };

    struct UniformValue {
        std::string name;
        Kind kind = Kind::Float;
        std::vector<float> floats;
        int intValue = 0;
        GLuint textureUnit = 0;
        GLuint textureId = 0;
        Texture2D* texture = nullptr;
        UniformCallback callback;
    };

    // The uniforms of the values, by value index, in one program.
    struct ProgramUniforms {
        std::uint64_t programSerial = 0;
        std::vector<const GLProgram::Uniform*> uniforms;
    };

    explicit GLProgramState(GLProgram* program);
    UniformValue* valueFor(const std::string& name, Kind kind);
    const UniformValue* find(const std::string& name) const;
    const std::vector<const GLProgram::Uniform*>& uniformsIn(const GLProgram& program);
    void uploadAll(GLProgram& program);
    void upload(GLProgram& program, UniformValue& value, const GLProgram::Uniform* uniform);

    GLProgram* program_ = nullptr;
    GLProgram* variant_ = nullptr;
    std::vector<UniformValue> values_;
    std::unordered_map<std::string, std::size_t> indexOf_;
    // A few programs at most: the state's own and those it was applied with lately.
    std::vector<ProgramUniforms> programUniforms_;
    GLuint nextTextureUnit_ = 1;
};

}  // namespace engine
