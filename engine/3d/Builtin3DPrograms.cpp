#include "engine/3d/Builtin3DPrograms.h"

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"

namespace engine {

namespace {

const char* kPositionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* kPositionNormalTextureVert = R"(
attribute vec4 a_position;
attribute vec3 a_normal;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform mat3 u_NormalMatrix;
varying vec2 v_texCoord;
varying vec3 v_normal;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_normal = u_NormalMatrix * a_normal;
}
)";

// Three rows of a bone's skinning matrix per bone.
const char* kSkinning = R"(
const int SKINNING_JOINT_COUNT = 60;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
vec3 boneRows(float bone, vec4 v) {
    int first = int(bone) * 3;
    return vec3(dot(v, u_matrixPalette[first]), dot(v, u_matrixPalette[first + 1]), dot(v, u_matrixPalette[first + 2]));
}
vec3 skin(vec4 v) {
    return boneRows(a_blendIndex.x, v) * a_blendWeight.x + boneRows(a_blendIndex.y, v) * a_blendWeight.y +
           boneRows(a_blendIndex.z, v) * a_blendWeight.z + boneRows(a_blendIndex.w, v) * a_blendWeight.w;
}
)";

const char* kSkinPositionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * vec4(skin(a_position), 1.0);
    v_texCoord = a_texCoord;
}
)";

const char* kSkinPositionNormalTextureVert = R"(
attribute vec4 a_position;
attribute vec3 a_normal;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform mat3 u_NormalMatrix;
varying vec2 v_texCoord;
varying vec3 v_normal;
void main() {
    gl_Position = u_MVPMatrix * vec4(skin(a_position), 1.0);
    v_texCoord = a_texCoord;
    v_normal = u_NormalMatrix * skin(vec4(a_normal, 0.0));
}
)";

const char* kTextureColorFrag = R"(
uniform sampler2D u_texture0;
uniform vec4 u_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture0, v_texCoord) * u_color;
}
)";

struct Builtin3DProgram {
    const char* name;
    bool skinned;
    const char* vertex;
};

const Builtin3DProgram kPrograms[] = {
    {GLProgram::SHADER_3D_POSITION_TEXTURE, false, kPositionTextureVert},
    {GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE, false, kPositionNormalTextureVert},
    {GLProgram::SHADER_3D_SKINPOSITION_TEXTURE, true, kSkinPositionTextureVert},
    {GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE, true, kSkinPositionNormalTextureVert},
};

}  // namespace

GLProgram* getBuiltin3DProgram(const std::string& name) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    if (GLProgram* program = cache->getGLProgram(name)) return program;
    for (const Builtin3DProgram& p : kPrograms) {
        if (name != p.name) continue;
        std::string vertex = p.skinned ? std::string(kSkinning) + p.vertex : p.vertex;
        GLProgram* program = GLProgram::createWithByteArrays(vertex.c_str(), kTextureColorFrag);
        if (program) cache->addGLProgram(program, name);
        return program;
    }
    return nullptr;
}

bool isBuiltin3DProgram(const GLProgram* program) {
    if (!program) return false;
    for (const Builtin3DProgram& p : kPrograms)
        if (GLProgramCache::getInstance()->getGLProgram(p.name) == program) return true;
    return false;
}

}  // namespace engine
