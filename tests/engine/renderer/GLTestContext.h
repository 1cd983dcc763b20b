/*
 * Opens a hidden SDL window with a compatibility-profile GL context (24-bit depth, 8-bit stencil),
 * initialises GLEW and sets the viewport, so tests can call GL directly and read pixels back. Each
 * setup step that fails stores SDL's error text or a GLEW message and returns early, leaving ok()
 * false; callers check ok() before drawing. The destructor deletes only what was created, context
 * before window, then quits the video subsystem.
 */
#pragma once

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/renderer/GLState.h"

// A hidden window with a compatibility-profile GL context for tests that need
// GL but no director (under Xvfb with Mesa's software renderer).
class GLTestContext {
public:
    GLTestContext(int width = 64, int height = 64) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error_ = SDL_GetError();
            return;
        }
        glewExperimental = GL_TRUE;
        GLenum status = glewInit();
        // GLEW_ERROR_NO_GLX_DISPLAY is let through as well as GLEW_OK, so only other GLEW statuses
        // stop the setup.
        if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
            error_ = "glewInit failed";
            return;
        }
        // Reading the error flag here clears any error left by the setup calls, so a test's own
        // glGetError checks see only what the test caused.
        glGetError();
        // Makes the engine's cached GL state stop counting as matching the GL state, so engine
        // calls made against this new context are not skipped as already set.
        engine::gl::invalidateStateCache();
        glViewport(0, 0, width, height);
        ok_ = true;
    }

    ~GLTestContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // RGBA of one pixel of the back buffer, y from the bottom.
    std::vector<unsigned char> pixel(int x, int y) const {
        // Reads from the current read buffer, which for this double-buffered window is the back
        // buffer; the result always has four bytes.
        std::vector<unsigned char> rgba(4);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
    bool ok_ = false;
};
