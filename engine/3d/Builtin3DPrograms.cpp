/*
 * Compiles the built-in 3D programs on demand from one shared pair of shader sources and caches
 * them by name in the program cache. The variants differ only in their define list.
 * isBuiltin3DProgram compares against what the cache holds under each built-in name, so a program
 * counts as built-in only while the cache maps one of those names to it. In the vertex source,
 * normals are skinned with w = 0, so the translation part of each bone's rows drops out. The
 * palette is 60 joints of three rows each, 180 vec4 uniforms.
 */
#include "engine/3d/Builtin3DPrograms.h"

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"

namespace engine {

namespace {

// One source for every form; USE_NORMAL and USE_SKINNING select the form.
const char* kVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
#ifdef USE_NORMAL
attribute vec3 a_normal;
uniform mat3 u_NormalMatrix;
varying vec3 v_normal;
#endif
#ifdef USE_SKINNING
// Three rows of a bone's skinning matrix per bone.
const int SKINNING_JOINT_COUNT = 60;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
vec3 boneRows(float bone, vec4 v) {
    int first = int(bone) * 3;
    return vec3(dot(v, u_matrixPalette[first]), dot(v, u_matrixPalette[first + 1]),
                dot(v, u_matrixPalette[first + 2]));
}
vec3 skin(vec4 v) {
    return boneRows(a_blendIndex.x, v) * a_blendWeight.x + boneRows(a_blendIndex.y, v) * a_blendWeight.y +
           boneRows(a_blendIndex.z, v) * a_blendWeight.z + boneRows(a_blendIndex.w, v) * a_blendWeight.w;
}
#endif
void main() {
#ifdef USE_SKINNING
    gl_Position = u_MVPMatrix * vec4(skin(a_position), 1.0);
#else
    gl_Position = u_MVPMatrix * a_position;
#endif
    v_texCoord = a_texCoord;
#if defined(USE_NORMAL) && defined(USE_SKINNING)
    v_normal = u_NormalMatrix * skin(vec4(a_normal, 0.0));
#elif defined(USE_NORMAL)
    v_normal = u_NormalMatrix * a_normal;
#endif
}
)";

const char* kFragment = R"(
uniform sampler2D u_texture0;
uniform vec4 u_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture0, v_texCoord) * u_color;
}
)";

// The defines are separated by semicolons, and an empty string means the plain form.
struct Builtin3DProgram {
    const char* name;
    const char* defines;
};

const Builtin3DProgram kPrograms[] = {
    {GLProgram::SHADER_3D_POSITION_TEXTURE, ""},
    {GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE, "USE_NORMAL"},
    {GLProgram::SHADER_3D_SKINPOSITION_TEXTURE, "USE_SKINNING"},
    {GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE, "USE_NORMAL;USE_SKINNING"},
};

}  // namespace

GLProgram* getBuiltin3DProgram(const std::string& name) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    // A program already cached under the name is returned without compiling.
    if (GLProgram* program = cache->getGLProgram(name)) return program;
    for (const Builtin3DProgram& p : kPrograms) {
        if (name != p.name) continue;
        GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment, "", p.defines);
        // Only a program that compiled is cached, so a failed name is tried again on the next
        // call.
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
