/*
 * Keeps one process-wide table of GL programs by name, filled on first access with five built-in
 * 2D programs compiled from the source texts here. Each built-in pairs a vertex shader and a
 * fragment shader written against the engine's attribute and uniform names. The textured
 * uniform-colour program reuses the plain textured vertex shader. Callers add, look up and remove
 * programs by key. destroyInstance drops the table, so the next getInstance builds a fresh one and
 * compiles the built-ins again.
 */
#include "engine/renderer/GLProgramCache.h"

#include "engine/renderer/GLProgram.h"

namespace engine {

namespace {

// Created by getInstance and reset to null by destroyInstance.
GLProgramCache* instance = nullptr;

const char* kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kPositionTextureColorFrag = R"(
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture0, v_texCoord);
}
)";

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

const char* kPositionTextureFrag = R"(
uniform sampler2D u_texture0;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture0, v_texCoord);
}
)";

const char* kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

const char* kPositionColorFrag = R"(
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// u_pointSize feeds gl_PointSize; the point-drawing helpers set it on every draw.
const char* kPositionUColorVert = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform float u_pointSize;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
}
)";

const char* kPositionUColorFrag = R"(
uniform vec4 u_color;
void main() {
    gl_FragColor = u_color;
}
)";

const char* kPositionTextureUColorFrag = R"(
uniform sampler2D u_texture0;
uniform vec4 u_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = u_color * texture2D(u_texture0, v_texCoord);
}
)";

struct BuiltinProgram {
    const char* key;
    const char* vertex;
    const char* fragment;
};

// Holds the key and sources for each built-in, compiled in this order by loadDefaultGLPrograms.
const BuiltinProgram kBuiltinPrograms[] = {
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, kPositionTextureColorVert, kPositionTextureColorFrag},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE, kPositionTextureVert, kPositionTextureFrag},
    {GLProgram::SHADER_NAME_POSITION_COLOR, kPositionColorVert, kPositionColorFrag},
    {GLProgram::SHADER_NAME_POSITION_U_COLOR, kPositionUColorVert, kPositionUColorFrag},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR, kPositionTextureVert, kPositionTextureUColorFrag},
};

}  // namespace

const char* GLProgramCache::positionTextureColorVertexSource() { return kPositionTextureColorVert; }

GLProgramCache* GLProgramCache::getInstance() {
    if (!instance) {
        instance = new GLProgramCache();
        // Compiling here needs a current GL context by the first call.
        instance->loadDefaultGLPrograms();
    }
    return instance;
}

void GLProgramCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

GLProgramCache::~GLProgramCache() = default;

void GLProgramCache::loadDefaultGLPrograms() {
    for (const BuiltinProgram& p : kBuiltinPrograms) {
        // A built-in that fails to build is logged by GLProgram and left out, so getGLProgram
        // returns null for its key. The created program is autoreleased, so the table's retain is
        // what keeps it.
        GLProgram* program = GLProgram::createWithByteArrays(p.vertex, p.fragment);
        if (program) addGLProgram(program, p.key);
    }
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    programs_.insert(key, program);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    return programs_.get(key);
}

void GLProgramCache::removeGLProgram(const std::string& key) {
    programs_.erase(key);
}

}  // namespace engine
