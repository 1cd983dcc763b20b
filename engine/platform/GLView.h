#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/platform/ResolutionPolicy.h"

namespace engine {

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The window and its OpenGL context (SDL2, compatibility profile), with the
// mapping from the design resolution to window pixels.
class GLView : public Ref {
public:
    // Applied to windows created afterwards.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // Starts the video driver that windows will open on; false, after one line
    // saying why, when there is no display. Windows created later start it themselves.
    static bool startVideo();

    // The rectangle's size is the frame size; the window is that size times
    // the zoom factor. Null when no window or context can be made.
    static GLView* createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor = 1.0f,
                                  bool resizable = false);
    ~GLView() override;

    SDL_Window* getWindow() const { return window_; }
    bool isOpenGLReady() const { return context_ != nullptr; }

    // Full screen covers the window's display at the desktop's resolution.
    // Both modes leave the frame at the window's new size.
    void setFullscreen();
    // Back to a window of the given size, centred on its display.
    void setWindowed(int width, int height);
    bool isFullscreen() const;

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameZoomFactor(float zoom);
    float getFrameZoomFactor() const { return frameZoomFactor_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size in effect: the fixed-height and fixed-width policies
    // widen the free axis to the frame's aspect.
    const Size& getDesignResolutionSize() const { return designResolutionSize_; }
    ResolutionPolicy getResolutionPolicy() const { return resolutionPolicy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // In frame pixels, relative to the frame's bottom-left corner.
    const Rect& getViewPortRect() const { return viewPortRect_; }
    void setViewPortInPoints(float x, float y, float width, float height);
    // A window position (pixels, y down) in design points (y up).
    Vec2 convertToPoints(float windowX, float windowY) const;
    // The way back: a point in design points (y up) as a window position (pixels, y down).
    Vec2 convertToWindow(const Vec2& designPoint) const;

    // Handles window events (close, minimise, restore, resize: the frame
    // follows the window's size and the application hears of it) and passes
    // every event to the event callback.
    void pollEvents();
    void setEventCallback(std::function<void(const SDL_Event&)> callback) { eventCallback_ = std::move(callback); }
    bool windowShouldClose() const { return shouldClose_; }
    void setWindowShouldClose() { shouldClose_ = true; }
    void swapBuffers();
    // Writes the current back buffer as a PNG; false when it cannot.
    bool saveFrameBuffer(const std::string& path) const;

private:
    GLView() = default;
    bool initWithRect(const std::string& title, const Rect& rect, float frameZoomFactor, bool resizable);
    void updateDesignResolutionSize();
    void applyWindowSize();
    void followWindowSize();
    void windowResized(int width, int height);
    void handleWindowEvent(const SDL_WindowEvent& event);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Size frameSize_;
    float frameZoomFactor_ = 1.0f;
    Size requestedDesignSize_;
    Size designResolutionSize_;
    ResolutionPolicy resolutionPolicy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Rect viewPortRect_;
    bool shouldClose_ = false;
    bool minimized_ = false;
    std::function<void(const SDL_Event&)> eventCallback_;
};

}  // namespace engine
