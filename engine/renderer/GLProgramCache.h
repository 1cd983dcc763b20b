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
