#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <GL/glew.h>

#include "engine/base/Ref.h"
#include "engine/math/Mat4.h"

namespace engine {

// One linked GLSL program with the engine's fixed attribute slots and the
// built-in matrix uniforms that every draw sets.
class GLProgram : public Ref {
public:
    // Vertex-attribute slots; mesh data and sprites rely on these numbers.
    enum VertexAttrib : GLuint {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2,
        VERTEX_ATTRIB_TEX_COORD1 = 3,
        VERTEX_ATTRIB_TEX_COORD2 = 4,
        VERTEX_ATTRIB_TEX_COORD3 = 5,
        VERTEX_ATTRIB_NORMAL = 6,
        VERTEX_ATTRIB_BLEND_WEIGHT = 7,
        VERTEX_ATTRIB_BLEND_INDEX = 8,
        VERTEX_ATTRIB_MAX
    };

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD1 = "a_texCoord1";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD2 = "a_texCoord2";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD3 = "a_texCoord3";
    static constexpr const char* ATTRIBUTE_NAME_NORMAL = "a_normal";
    static constexpr const char* ATTRIBUTE_NAME_BLEND_WEIGHT = "a_blendWeight";
    static constexpr const char* ATTRIBUTE_NAME_BLEND_INDEX = "a_blendIndex";

    static constexpr const char* UNIFORM_NAME_P_MATRIX = "u_PMatrix";
    static constexpr const char* UNIFORM_NAME_MV_MATRIX = "u_MVMatrix";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_NORMAL_MATRIX = "u_NormalMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "u_texture0";
    // Set by the mesh command on every draw: the node's displayed colour and
    // opacity, and the skin's bone rows (three vec4 per bone).
    static constexpr const char* UNIFORM_NAME_COLOR = "u_color";
    static constexpr const char* UNIFORM_NAME_MATRIX_PALETTE = "u_matrixPalette";

    // Names of the built-in programs in the program cache.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE = "ShaderPositionTexture";
    static constexpr const char* SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* SHADER_NAME_POSITION_U_COLOR = "ShaderPosition_uColor";
    // Textured vertices tinted by the uniform "u_color" (no vertex colours).
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_U_COLOR = "ShaderPositionTexture_uColor";
    // Built-in 3D programs, compiled on first use by the 3D layer.
    static constexpr const char* SHADER_3D_POSITION_TEXTURE = "Shader3DPositionTexture";
    static constexpr const char* SHADER_3D_POSITION_NORMAL_TEXTURE = "Shader3DPositionNormalTexture";
    static constexpr const char* SHADER_3D_SKINPOSITION_TEXTURE = "Shader3DSkinPositionTexture";
    static constexpr const char* SHADER_3D_SKINPOSITION_NORMAL_TEXTURE = "Shader3DSkinPositionNormalTexture";

    struct Uniform {
        GLint location = -1;
        GLint size = 0;
        GLenum type = 0;
        std::string name;
    };

    // Compiles and links; the header text goes in front of both sources, after
    // a "#version" line when a source starts with one. Null (logged) when
    // either stage fails to compile or the program fails to link.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                           const std::string& headerText = "",
                                           const std::string& compileTimeDefines = "");

    GLuint getProgram() const { return program_; }
    // Unique in the process: a program made later never repeats it, as its address may.
    std::uint64_t serial() const { return serial_; }

    // This program's sources compiled again with more header lines after its
    // own, for a variant of what it draws; made on first use and kept with
    // this program. Null (logged once) when the variant fails to build.
    GLProgram* getVariant(const std::string& extraHeader);
    bool hasVariant(const std::string& extraHeader) const { return variants_.count(extraHeader) != 0; }
    // Sources that can draw depth alone (shadow casters) name the header of
    // that variant; drawing depth only, every state of the program uses it.
    void setDepthOnlyHeader(const std::string& header);
    const std::string& getDepthOnlyHeader() const { return depthOnlyHeader_; }
    // The depth-only variant, made on first use; null without a header or
    // when it fails to build.
    GLProgram* getDepthOnlyVariant();
    GLint getUniformLocation(const std::string& name) const;
    GLint getAttribLocation(const std::string& name) const;
    const Uniform* getUniform(const std::string& name) const;
    const std::unordered_map<std::string, Uniform>& uniforms() const { return uniforms_; }

    void use() const;

    // Sets the built-in matrices (projection, model-view, their product and the
    // normal matrix) that the program declares.
    void setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView) const;
    // The same from the tops of the director's projection and model-view stacks (immediate drawing).
    void setUniformsForBuiltins() const;

    void setUniformLocationWith1i(GLint location, GLint value) const;
    void setUniformLocationWith1f(GLint location, GLfloat value) const;
    void setUniformLocationWith4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3) const;
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* values, GLsizei count) const;

    // Places the header after a leading "#version" line, else in front.
    static std::string composeSource(const std::string& source, const std::string& headerText);

    ~GLProgram() override;

private:
    GLProgram();
    bool link(const char* vertexSource, const char* fragmentSource, const std::string& header);
    void readActiveUniforms();

    GLuint program_ = 0;
    std::uint64_t serial_ = 0;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::string header_;
    std::unordered_map<std::string, GLProgram*> variants_;
    std::string depthOnlyHeader_;
    GLProgram* depthOnlyVariant_ = nullptr;  // one of variants_
    std::unordered_map<std::string, Uniform> uniforms_;
    GLint builtinP_ = -1;
    GLint builtinMV_ = -1;
    GLint builtinMVP_ = -1;
    GLint builtinNormal_ = -1;
    GLint builtinSampler0_ = -1;
};

}  // namespace engine
