#pragma once

#include <string>

namespace engine {

// The program's application object: the engine calls it when the window is
// ready and when the window goes to the background and comes back. One exists
// per process.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    static Application* getInstance();

    // Called once from `run`, before the first frame; false ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised / restored.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The window's drawable changed its size (in window pixels); the view's
    // frame follows it already.
    virtual void applicationScreenSizeChanged(int /*width*/, int /*height*/) {}

    virtual void setAnimationInterval(float seconds);
    // Lets the application choose the context attributes before a window opens.
    virtual void initGLContextAttrs() {}
    // Two-letter code of the user's preferred language ("en" when unknown).
    virtual std::string getCurrentLanguageCode() const;
    virtual bool openURL(const std::string& url);

    // Launches the application and runs frames at the director's animation
    // interval until the director ends or the window closes. Returns the exit
    // code: the one set, or 1 when the launch fails or no view was set.
    int run();
    // The code `run` returns when the loop ends (0 unless set).
    void setExitCode(int code) { exitCode_ = code; }

private:
    int exitCode_ = 0;
};

}  // namespace engine
