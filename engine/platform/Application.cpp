/*
 * Tracks the live Application, hands locale and URL requests to SDL, and drives the frame loop:
 * after launch it paces Director::mainLoop to the animation interval, sleeping between frames, and
 * retains the view for the whole run.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
Application* currentApplication = nullptr;
}  // namespace

Application::Application() { currentApplication = this; }

Application::~Application() {
    // Only the registered object clears the pointer, so destroying another one leaves it intact.
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

void Application::setAnimationInterval(float seconds) { Director::getInstance()->setAnimationInterval(seconds); }

std::string Application::getCurrentLanguageCode() const {
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The first preferred locale's language wins; the list is freed either way.
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}

bool Application::openURL(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) return 1;
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        log("Application::run - no OpenGL view was set");
        return 1;
    }
    view->retain();
    using Clock = std::chrono::steady_clock;
    // Starting an hour back makes the first frame due at once.
    auto lastFrame = Clock::now() - std::chrono::hours(1);
    while (!view->windowShouldClose() && !director->isEnding()) {
        auto interval = std::chrono::duration<double>(director->getAnimationInterval());
        auto now = Clock::now();
        if (now - lastFrame < interval) {
            // Sleeps off the rest of the interval, then rechecks the exit conditions.
            std::this_thread::sleep_for(lastFrame + interval - now);
            continue;
        }
        lastFrame = now;
        director->mainLoop();
    }
    director->end();
    director->mainLoop();
    view->release();
    return exitCode_;
}

}  // namespace engine
