#pragma once

#include <string>

#include "engine/base/RetainedMap.h"

namespace engine {

class GLProgram;

// Process-wide programs by key. The built-in 2D programs are compiled on first
// use of the cache (a GL context must exist by then).
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // The vertex shader of the position-texture-colour program, for fragment
    // shaders that games bring (tools/ writes them against this contract):
    // it feeds the fragment stage "varying vec4 v_color" (the vertex colour)
    // and "varying vec2 v_texCoord"; the texture is "uniform sampler2D
    // u_texture0" on unit 0. Its attributes are a_position, a_color and
    // a_texCoord in the program's fixed slots.
    static const char* positionTextureColorVertexSource();

    // Retains the program; a program already under the key is released.
    void addGLProgram(GLProgram* program, const std::string& key);
    GLProgram* getGLProgram(const std::string& key) const;
    void removeGLProgram(const std::string& key);

    ~GLProgramCache();

private:
    GLProgramCache() = default;
    void loadDefaultGLPrograms();

    RetainedMap<GLProgram> programs_;
};

}  // namespace engine
