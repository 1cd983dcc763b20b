#pragma once

#include <string>

namespace engine {

class GLProgram;

// The engine's own 3D programs (GLProgram::SHADER_3D_*), compiled on first use
// and kept in the program cache. They draw unlit, the texture on unit 0 times
// "u_color"; the skinned forms move each vertex by up to four bones of
// "u_matrixPalette". Null for any other name or when compiling fails (logged).
GLProgram* getBuiltin3DProgram(const std::string& name);
// Whether the program is one of those.
bool isBuiltin3DProgram(const GLProgram* program);

}  // namespace engine
