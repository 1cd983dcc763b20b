#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color4F.h"
#include "engine/math/Mat4.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/platform/InputScript.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

enum class MATRIX_STACK_TYPE { MATRIX_STACK_MODELVIEW, MATRIX_STACK_PROJECTION, MATRIX_STACK_TEXTURE };

// Runs the current scene: owns the scheduler and the renderer, switches scenes
// between frames and drives one frame per `mainLoop` call.
//
// Environment settings serve headless test runs and change nothing else:
// QV_EXIT_AFTER_FRAMES=N ends the run after N drawn frames,
// QV_SCREENSHOT=path writes the last drawn frame to that PNG file,
// QV_INPUT_SCRIPT=path plays scripted input and screenshots (InputScript), and
// QV_FIXED_FRAME_TIME=seconds gives every frame that delta time, so that
// animation clocks repeat from run to run.
class Director {
public:
    enum class Projection { _2D, _3D };

    static Director* getInstance();
    // Ends the running scene and frees the director; the next getInstance
    // starts afresh.
    static void destroyInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    Scheduler* getScheduler() const { return scheduler_; }
    Renderer* getRenderer() const { return renderer_; }
    // Window input reaches it through the view's event callback.
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    // Stepped by the scheduler every frame, before other updates.
    ActionManager* getActionManager() const { return actionManager_; }

    // Scene changes take effect in the next frame, after the scheduler: the
    // old scene gets onExit and cleanup and is released.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    // Sizes in points are design-resolution units.
    Size getWinSize() const;
    Size getWinSizeInPixels() const { return getWinSize(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return 1.0f; }

    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // A stopped director only dispatches input; nothing updates or draws.
    void startAnimation();
    void stopAnimation() { invalid_ = true; }
    bool isAnimating() const { return !invalid_; }
    // A paused director draws but does not run the scheduler.
    void pause() { paused_ = true; }
    void resume();
    bool isPaused() const { return paused_; }

    float getDeltaTime() const { return deltaTime_; }
    unsigned int getTotalFrames() const { return totalFrames_; }

    // Ends the run: the next mainLoop tears everything down and the
    // application's loop returns.
    void end() { purgeNextLoop_ = true; }
    bool isEnding() const { return purgeNextLoop_; }

    // One frame: input, main-thread work, scheduler, scene switch, autorelease
    // pool, drawing and buffer swap.
    void mainLoop();

    void setClearColor(const Color4F& color);
    void setProjection(Projection projection);
    Projection getProjection() const { return projection_; }
    // Distance of the default eye from the z = 0 plane, where one unit is one
    // point.
    float getZEye() const;
    void setViewport();
    // Called by the view when its frame or design size changes.
    void onViewResized();

    void pushMatrix(MATRIX_STACK_TYPE type);
    void popMatrix(MATRIX_STACK_TYPE type);
    void loadIdentityMatrix(MATRIX_STACK_TYPE type);
    void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix);
    void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& matrix);
    const Mat4& getMatrix(MATRIX_STACK_TYPE type) const;
    void resetMatrixStack();

private:
    Director();
    ~Director();

    void calculateDeltaTime();
    void scheduleActionManager();
    void setNextScene();
    void drawScene(const std::vector<std::string>& screenshots);
    std::vector<std::string> screenshotsOfFrame(bool lastFrame) const;
    void purgeDirector();
    std::vector<Mat4>& stack(MATRIX_STACK_TYPE type);

    GLView* view_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    Renderer* renderer_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Size winSizeInPoints_;
    Projection projection_ = Projection::_3D;
    std::vector<Mat4> matrixStacks_[3];

    float animationInterval_ = 1.0f / 60.0f;
    float deltaTime_ = 0.0f;
    bool nextDeltaTimeZero_ = true;
    std::chrono::steady_clock::time_point lastUpdate_;
    unsigned int totalFrames_ = 0;
    bool invalid_ = false;
    bool paused_ = false;
    bool purgeNextLoop_ = false;

    unsigned int exitAfterFrames_ = 0;
    std::string screenshotPath_;
    bool screenshotWritten_ = false;
    std::optional<InputScript> inputScript_;
    float fixedFrameTime_ = 0.0f;
};

}  // namespace engine
