#include "engine/platform/GLView.h"

#include <GL/glew.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

// SDL's "offscreen" and "dummy" drivers open windows nobody sees, and "evdev"
// is input only: a player's window needs a display.
bool showsWindows(const std::string& driver) { return driver != "offscreen" && driver != "dummy" && driver != "evdev"; }

// A window system that has nothing to connect to is not asked: it would only
// print its own complaint before failing.
bool mayConnect(const std::string& driver) {
    if (driver == "x11") return SDL_getenv("DISPLAY") != nullptr;
    if (driver == "wayland") return SDL_getenv("XDG_RUNTIME_DIR") != nullptr;
    return showsWindows(driver);
}

bool startDriver(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

// The video driver SDL_VIDEODRIVER names, else the first one that can show a
// window here. One line says so when there is none.
bool GLView::startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER"); asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        log("GLView - no usable video device: the video driver \"%s\" cannot start: %s", asked, SDL_GetError());
        return false;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (driver && mayConnect(driver) && startDriver(driver)) return true;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    log("GLView - no usable video device: there is no display to open a window on");
    return false;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

GLView* GLView::createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor, bool resizable) {
    auto* view = new GLView();
    if (!view->initWithRect(title, rect, frameZoomFactor, resizable)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GLView::initWithRect(const std::string& title, const Rect& rect, float frameZoomFactor, bool resizable) {
    if (!startVideo()) return false;
    // Game controllers are input of the window; the player plays without them when they cannot start.
    GameControllers::start();
    const GLContextAttrs& attrs = contextAttrs();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    frameZoomFactor_ = frameZoomFactor > 0.0f ? frameZoomFactor : 1.0f;
    frameSize_ = rect.size;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               int(frameSize_.width * frameZoomFactor_), int(frameSize_.height * frameZoomFactor_),
                               flags);
    if (!window_) {
        log("GLView - cannot open a window: %s", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log("GLView - cannot create an OpenGL context: %s", SDL_GetError());
        return false;
    }
    glewExperimental = GL_TRUE;
    GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        // Under a busy virtual display the new context is now and then not yet
        // current when GLEW asks for it; once more after making it current.
        SDL_GL_MakeCurrent(window_, context_);
        glewStatus = glewInit();
    }
    // GLEW checks the window system's extensions last, once every OpenGL entry
    // point is loaded; the engine calls none of them, so a missing one is no fault.
    if (glewStatus == GLEW_ERROR_NO_GLX_DISPLAY) glewStatus = GLEW_OK;
    if (glewStatus != GLEW_OK) {
        log("GLView - cannot load OpenGL: %s (%u)", reinterpret_cast<const char*>(glewGetErrorString(glewStatus)),
            static_cast<unsigned>(glewStatus));
        return false;
    }
    // The application paces frames itself; waiting for vertical sync as well
    // would halve the frame rate whenever the two fall out of step.
    SDL_GL_SetSwapInterval(0);
    requestedDesignSize_ = designResolutionSize_ = frameSize_;
    viewPortRect_ = Rect(0.0f, 0.0f, frameSize_.width, frameSize_.height);
    return true;
}

GLView::~GLView() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// ---- Window modes ----------------------------------------------------------

void GLView::setFullscreen() {
    if (!window_) return;
    // Without a window manager nobody resizes the window for full screen, and
    // its drawable would keep the old size: the window covers the display
    // first, and the window manager, where there is one, takes it from there.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0 && display.w > 0 && display.h > 0) {
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    followWindowSize();
}

void GLView::setWindowed(int width, int height) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    followWindowSize();
}

void GLView::followWindowSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    windowResized(width, height);
}

void GLView::windowResized(int width, int height) {
    if (width <= 0 || height <= 0) return;
    const Size frame(width / frameZoomFactor_, height / frameZoomFactor_);
    if (frame.equals(frameSize_)) return;
    frameSize_ = frame;
    updateDesignResolutionSize();
    if (Application* application = Application::getInstance()) application->applicationScreenSizeChanged(width, height);
}

bool GLView::isFullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN); }

void GLView::applyWindowSize() {
    // A full-screen window keeps the display's size; the frame size only
    // changes how the design resolution maps onto it.
    if (!window_ || isFullscreen()) return;
    SDL_SetWindowSize(window_, int(frameSize_.width * frameZoomFactor_), int(frameSize_.height * frameZoomFactor_));
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    applyWindowSize();
    updateDesignResolutionSize();
}

void GLView::setFrameZoomFactor(float zoom) {
    if (zoom <= 0.0f) return;
    frameZoomFactor_ = zoom;
    applyWindowSize();
    updateDesignResolutionSize();
}

// ---- Design resolution -----------------------------------------------------

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;
    requestedDesignSize_ = Size(width, height);
    resolutionPolicy_ = policy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
    if (frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) return;
    if (requestedDesignSize_.width <= 0.0f || requestedDesignSize_.height <= 0.0f) return;
    designResolutionSize_ = requestedDesignSize_;
    scaleX_ = frameSize_.width / designResolutionSize_.width;
    scaleY_ = frameSize_.height / designResolutionSize_.height;
    switch (resolutionPolicy_) {
        case ResolutionPolicy::NO_BORDER:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            designResolutionSize_.width = std::ceil(frameSize_.width / scaleX_);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            designResolutionSize_.height = std::ceil(frameSize_.height / scaleY_);
            break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
    float viewPortWidth = designResolutionSize_.width * scaleX_;
    float viewPortHeight = designResolutionSize_.height * scaleY_;
    viewPortRect_ = Rect((frameSize_.width - viewPortWidth) / 2.0f, (frameSize_.height - viewPortHeight) / 2.0f,
                         viewPortWidth, viewPortHeight);
    Director* director = Director::getInstance();
    if (director->getOpenGLView() == this) director->onViewResized();
}

Size GLView::getVisibleSize() const {
    if (resolutionPolicy_ != ResolutionPolicy::NO_BORDER) return designResolutionSize_;
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
}

Vec2 GLView::getVisibleOrigin() const {
    if (resolutionPolicy_ != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    Size visible = getVisibleSize();
    return Vec2((designResolutionSize_.width - visible.width) / 2.0f,
                (designResolutionSize_.height - visible.height) / 2.0f);
}

void GLView::setViewPortInPoints(float x, float y, float width, float height) {
    // The drawable may be denser than the window on high-density displays.
    float density = 1.0f;
    if (window_) {
        int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
        if (windowWidth > 0 && drawableWidth > 0) density = float(drawableWidth) / float(windowWidth);
    }
    float pixels = frameZoomFactor_ * density;
    glViewport(GLint(x * scaleX_ * pixels + viewPortRect_.origin.x * pixels),
               GLint(y * scaleY_ * pixels + viewPortRect_.origin.y * pixels), GLsizei(width * scaleX_ * pixels),
               GLsizei(height * scaleY_ * pixels));
}

Vec2 GLView::convertToPoints(float windowX, float windowY) const {
    float frameX = windowX / frameZoomFactor_;
    float frameYUp = frameSize_.height - windowY / frameZoomFactor_;
    return Vec2((frameX - viewPortRect_.origin.x) / scaleX_, (frameYUp - viewPortRect_.origin.y) / scaleY_);
}

Vec2 GLView::convertToWindow(const Vec2& designPoint) const {
    float frameX = designPoint.x * scaleX_ + viewPortRect_.origin.x;
    float frameYUp = designPoint.y * scaleY_ + viewPortRect_.origin.y;
    return Vec2(frameX * frameZoomFactor_, (frameSize_.height - frameYUp) * frameZoomFactor_);
}

// ---- Events and frames -----------------------------------------------------

void GLView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) shouldClose_ = true;
        if (event.type == SDL_WINDOWEVENT && window_ && event.window.windowID == SDL_GetWindowID(window_))
            handleWindowEvent(event.window);
        if (eventCallback_) eventCallback_(event);
    }
}

void GLView::handleWindowEvent(const SDL_WindowEvent& event) {
    Application* application = Application::getInstance();
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            shouldClose_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (minimized_) break;
            minimized_ = true;
            if (application) application->applicationDidEnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!minimized_) break;
            minimized_ = false;
            if (application) application->applicationWillEnterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            windowResized(event.data1, event.data2);
            break;
        default:
            break;
    }
}

void GLView::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool GLView::saveFrameBuffer(const std::string& path) const {
    if (!window_ || !context_) return false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return false;
    const size_t rowBytes = size_t(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * size_t(height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; the image's run top-down. The window shows the
    // frame opaque, so the image is opaque too.
    std::vector<unsigned char> image(pixels.size());
    for (int row = 0; row < height; ++row) {
        std::copy_n(&pixels[size_t(height - 1 - row) * rowBytes], rowBytes, &image[size_t(row) * rowBytes]);
    }
    for (size_t i = 3; i < image.size(); i += 4) image[i] = 255;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.data(), width, height, 32, int(rowBytes), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) log("GLView - cannot write %s: %s", path.c_str(), SDL_GetError());
    return saved;
}

}  // namespace engine
