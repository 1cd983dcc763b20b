/*
 * Runs the game frame by frame from a process-wide singleton. mainLoop polls input, advances time,
 * drains the main-thread queue, updates the scheduler, swaps in a pending scene, empties the
 * autorelease pool and draws. The director owns the scheduler, renderer, event dispatcher and
 * action manager, keeps projection and modelview matrix stacks, and reads test controls from the
 * environment: a frame count to exit after, a screenshot path, an input script and a fixed frame
 * time. purgeDirector tears the run down and marks the director invalid, after which mainLoop only
 * clears the pool.
 */
#include "engine/base/Director.h"

#include <GL/glew.h>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/2d/ActionManager.h"
#include "engine/2d/BMFontConfiguration.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/FixedFrameTime.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

Director*& directorInstance() {
    static Director* instance = nullptr;
    return instance;
}

unsigned int frameLimitFromEnvironment() {
    const char* text = std::getenv("QV_EXIT_AFTER_FRAMES");
    if (!text) return 0;
    // An unset, zero or negative value gives 0, meaning no limit; strtol stops at the first
    // non-digit, so "30x" counts as 30 and "x" as 0.
    long frames = std::strtol(text, nullptr, 10);
    return frames > 0 ? unsigned(frames) : 0;
}

std::string screenshotPathFromEnvironment() {
    const char* path = std::getenv("QV_SCREENSHOT");
    return path ? path : "";
}

// 0 (real frame times) unless a positive, finite number of seconds is set.
float fixedFrameTimeFromEnvironment() {
    const float seconds = fixedFrameTimeSetting();
    const char* text = std::getenv("QV_FIXED_FRAME_TIME");
    // A variable that is set but yields 0 is reported, because it falls back to real frame times.
    if (text && seconds == 0.0f) log("QV_FIXED_FRAME_TIME - not a positive number of seconds: %s", text);
    return seconds;
}

// Takes a scene off the stage: it hears that it leaves, stops, and is let go.
void leaveStage(Scene* scene) {
    // The order matters: the scene hears that it leaves before it stops, and cleanup runs before
    // the release that may destroy it.
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
    scene->release();
}

}  // namespace

Director* Director::getInstance() {
    Director*& instance = directorInstance();
    if (!instance) instance = new Director();
    return instance;
}

void Director::destroyInstance() {
    Director*& instance = directorInstance();
    if (!instance) return;
    instance->purgeDirector();
    delete instance;
    instance = nullptr;
}

Director::Director()
    : scheduler_(new Scheduler()),
      renderer_(new Renderer()),
      eventDispatcher_(new EventDispatcher()),
      actionManager_(new ActionManager()),
      exitAfterFrames_(frameLimitFromEnvironment()),
      screenshotPath_(screenshotPathFromEnvironment()),
      inputScript_(InputScript::fromEnvironment()),
      fixedFrameTime_(fixedFrameTimeFromEnvironment()) {
    // Each stack gets its single identity matrix before anything can push or read it.
    resetMatrixStack();
    scheduleActionManager();
}

Director::~Director() {
    actionManager_->release();
    eventDispatcher_->release();
    delete renderer_;
    scheduler_->release();
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    setRetained(view_, view);
    if (!view_) return;
    winSizeInPoints_ = view_->getDesignResolutionSize();
    EventDispatcher* dispatcher = eventDispatcher_;
    const bool scripted = inputScript_.has_value();
    // The lambda copies the dispatcher pointer and the scripted flag; under an input script,
    // events that InputScript::isDesktopMouseEvent accepts are dropped.
    view_->setEventCallback([dispatcher, scripted](const SDL_Event& event) {
        if (scripted && InputScript::isDesktopMouseEvent(event)) return;
        dispatcher->handleSDLEvent(event);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    gl::invalidateStateCache();
    setProjection(projection_);
}

void Director::scheduleActionManager() {
    // Before every other per-frame callback, as actions move what updates read.
    scheduler_->scheduleUpdate(actionManager_, std::numeric_limits<int>::min(), false);
}

// ---- Scenes ----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (runningScene_ || nextScene_) {
        log("Director::runWithScene - a scene already runs; replacing it");
    }
    // replaceScene only stores the scene; it enters the stage in the next mainLoop, after that
    // frame's scheduler update.
    replaceScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    // Null and the scene that is already pending are ignored.
    if (!scene || scene == nextScene_) return;
    // A scene replaced before it ever ran is simply dropped.
    setRetained(nextScene_, scene);
}

void Director::setNextScene() {
    Scene* previous = runningScene_;
    runningScene_ = nextScene_;
    nextScene_ = nullptr;
    // The old scene leaves before the new one enters, so their exit and enter callbacks never
    // interleave.
    if (previous) leaveStage(previous);
    if (runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

// ---- Sizes -----------------------------------------------------------------

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : winSizeInPoints_; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

// ---- Frame -----------------------------------------------------------------

void Director::startAnimation() {
    invalid_ = false;
    // The first frame after starting gets a delta of 0, so the time spent before it is not fed to
    // updates.
    nextDeltaTimeZero_ = true;
}

void Director::resume() {
    paused_ = false;
    nextDeltaTimeZero_ = true;
}

void Director::calculateDeltaTime() {
    auto now = std::chrono::steady_clock::now();
    // A fixed frame time wins over everything, and it also consumes the zero delta that was
    // requested after a start or resume.
    if (fixedFrameTime_ > 0.0f) {
        deltaTime_ = fixedFrameTime_;
        nextDeltaTimeZero_ = false;
    } else if (nextDeltaTimeZero_) {
        deltaTime_ = 0.0f;
        nextDeltaTimeZero_ = false;
    } else {
        // max guards against a negative difference; lastUpdate_ is set on every call, so the next
        // delta is measured from this frame.
        deltaTime_ = std::max(0.0f, std::chrono::duration<float>(now - lastUpdate_).count());
    }
    lastUpdate_ = now;
}

void Director::mainLoop() {
    if (purgeNextLoop_) {
        purgeDirector();
        return;
    }
    if (view_) {
        // The frame's scripted input joins the window's own events.
        if (inputScript_) inputScript_->injectInput(totalFrames_ + 1, *view_, *eventDispatcher_);
        view_->pollEvents();
        // A closed window ends the run before another frame is made.
        if (view_->windowShouldClose()) return;
    }
    if (invalid_) {
        // An invalid director still empties the pool, so autoreleased objects do not pile up.
        PoolManager::getInstance()->getCurrentPool()->clear();
        return;
    }
    calculateDeltaTime();
    // Queued work, such as audio finish callbacks, runs before the scheduler update of the same
    // frame.
    MainThreadQueue::drain();
    if (!paused_) scheduler_->update(deltaTime_);
    if (nextScene_) setNextScene();
    PoolManager::getInstance()->getCurrentPool()->clear();

    ++totalFrames_;
    // With QV_EXIT_AFTER_FRAMES=3, frames 1 and 2 draw normally, and frame 3 is drawn, captured
    // and then followed by end().
    bool lastFrame = exitAfterFrames_ > 0 && totalFrames_ >= exitAfterFrames_;
    drawScene(screenshotsOfFrame(lastFrame));
    if (lastFrame) end();
}

std::vector<std::string> Director::screenshotsOfFrame(bool lastFrame) const {
    std::vector<std::string> paths;
    if (inputScript_) paths = inputScript_->screenshotsOf(totalFrames_);
    if (lastFrame && !screenshotPath_.empty()) paths.push_back(screenshotPath_);
    return paths;
}

void Director::drawScene(const std::vector<std::string>& screenshots) {
    if (!view_) return;
    renderer_->clear();
    if (runningScene_) {
        // The scene renders under a pushed copy of the modelview matrix, so whatever it loads
        // there is undone by the pop.
        pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        runningScene_->render(renderer_, Mat4::IDENTITY);
        popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }
    for (const std::string& path : screenshots) {
        view_->saveFrameBuffer(path);
        // Marks the final screenshot as written, so purgeDirector does not draw it again.
        if (path == screenshotPath_) screenshotWritten_ = true;
    }
    view_->swapBuffers();
}

void Director::purgeDirector() {
    purgeNextLoop_ = false;
    // A run that ends another way (window closed, end()) still leaves its
    // requested screenshot: the current scene is drawn once more for it.
    if (!screenshotPath_.empty() && !screenshotWritten_ && view_) drawScene({screenshotPath_});
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        leaveStage(runningScene_);
        runningScene_ = nullptr;
    }
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The shared states hold their programs; nothing draws with them after the end.
    GLProgramState::clearSharedStates();
    // The font cache is the last owner of fonts no label holds; they would
    // otherwise outlive the run.
    BMFontConfiguration::purgeCachedData();
    if (view_) view_->setEventCallback(nullptr);
    setRetained(view_, static_cast<GLView*>(nullptr));
    // invalid_ stays set until startAnimation, so mainLoop draws nothing in the meantime.
    invalid_ = true;
}

void Director::setClearColor(const Color4F& color) { renderer_->setClearColor(color); }

// ---- Projection ------------------------------------------------------------

float Director::getZEye() const { return getWinSize().height / 1.154700538379252f; }  // h/2 / tan(30°)

void Director::setViewport() {
    if (!view_) return;
    Size size = getWinSize();
    view_->setViewPortInPoints(0.0f, 0.0f, size.width, size.height);
}

void Director::onViewResized() {
    if (view_) setProjection(projection_);
}

void Director::setProjection(Projection projection) {
    projection_ = projection;
    Size size = getWinSize();
    // With a zero or negative size, only projection_ is kept; setOpenGLView or onViewResized
    // applies it later.
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    setViewport();
    Mat4 matrix;
    if (projection == Projection::_2D) {
        // The 2D projection maps points directly: x from 0 to width, y from 0 to height, and depth
        // from -1024 to 1024.
        matrix = Mat4::createOrthographicOffCenter(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f);
    } else {
        float zEye = getZEye();
        // From zEye, a 60° field of view spans exactly the window height at z = 0, so points in
        // that plane match 2D coordinates. For a height of 640, zEye is about 554 and the far
        // plane is at 874.
        Mat4 perspective = Mat4::createPerspective(60.0f, size.width / size.height, 10.0f, zEye + size.height / 2.0f);
        Vec3 eye(size.width / 2.0f, size.height / 2.0f, zEye);
        Vec3 center(size.width / 2.0f, size.height / 2.0f, 0.0f);
        matrix = perspective * Mat4::createLookAt(eye, center, Vec3(0.0f, 1.0f, 0.0f));
    }
    loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, matrix);
    loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// ---- Matrix stacks ---------------------------------------------------------

std::vector<Mat4>& Director::stack(MATRIX_STACK_TYPE type) { return matrixStacks_[int(type)]; }

void Director::pushMatrix(MATRIX_STACK_TYPE type) {
    auto& s = stack(type);
    // The new top starts as a copy, so later changes alter only this level.
    s.push_back(s.back());
}

void Director::popMatrix(MATRIX_STACK_TYPE type) {
    auto& s = stack(type);
    // The bottom matrix stays, so an unbalanced pop cannot empty the stack.
    if (s.size() > 1) s.pop_back();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type) { stack(type).back() = Mat4::IDENTITY; }

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix) { stack(type).back() = matrix; }

void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix) { stack(type).back() *= matrix; }

const Mat4& Director::getMatrix(MATRIX_STACK_TYPE type) const { return matrixStacks_[int(type)].back(); }

void Director::resetMatrixStack() {
    for (auto& s : matrixStacks_) s.assign(1, Mat4::IDENTITY);
}

}  // namespace engine
