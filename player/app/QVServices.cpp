/*
 * Implements the desktop platform services as one never-destroyed instance. Scores come from the
 * score table: world types sum every world's current values, while global types read the global
 * record's best. Questions and messages go to a replacement callback when one is set, and
 * otherwise to SDL message boxes, which answerOfTheRun suppresses for unattended runs. Listeners
 * are kept in the order they were added, and every broadcast walks them in that order.
 */
#include "app/QVServices.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/QVModelSettingsGameData.h"
#include "app/QVScoreRecord.h"
#include "base/debugLog.h"

namespace {

// Asks the run loop to end, as closing the window does.
void postClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    if (SDL_PushEvent(&event) < 0) debugLog("[QVServices] close not posted: %s", SDL_GetError());
}

std::optional<std::int64_t> currentScore() {
    return QVServices::scoreOfType(QVModelSettingsGameData::generalSettingsText("Score Type"));
}

// A headless run answers every dialog itself (QV_DIALOG_ANSWER "yes" or "no"),
// and a run that ends itself after a number of frames (QV_EXIT_AFTER_FRAMES)
// has nobody to close one and answers no: none is shown, as it would hold the
// run forever.
std::optional<bool> answerOfTheRun() {
    // Any nonempty QV_DIALOG_ANSWER other than exactly "yes" answers no; it is checked before
    // QV_EXIT_AFTER_FRAMES, whose count must parse to above 0.
    if (const char* answer = std::getenv("QV_DIALOG_ANSWER"); answer && *answer) return std::string(answer) == "yes";
    if (const char* frames = std::getenv("QV_EXIT_AFTER_FRAMES"); frames && std::strtol(frames, nullptr, 10) > 0)
        return false;
    return std::nullopt;
}

}  // namespace

QVServices* QVServices::getInstance() {
    // Allocated once and never freed, so no destructor runs at exit.
    static QVServices* services = new QVServices();
    return services;
}

void QVServices::exitGame() {
    debugLog("Exit");
    std::printf("Doing exit...\n");
    std::fflush(stdout);
    postClose();
}

// World types sum current values over every world record, while global types read the global
// record's best; distances are rounded to the nearest whole number.
std::optional<std::int64_t> QVServices::scoreOfType(const std::string& scoreType) {
    const QVScoreRecord& global = scoreRecord("");
    if (scoreType == "Distance") return std::llround(sumWorldDistance());
    if (scoreType == "Coins Collected") return sumWorldCoins();
    if (scoreType == "Points Collected") return sumWorldPoints();
    if (scoreType == "Global Distance") return std::llround(global.distance.best);
    if (scoreType == "Global Coins") return global.coins.best;
    if (scoreType == "Global Points") return global.points.best;
    return std::nullopt;
}

void QVServices::submitScore() { (void)currentScore(); }

void QVServices::shareScreenshot() { (void)currentScore(); }

void QVServices::onSceneEnter(const std::string& name) { debugLog("[QVServices] Scene On Enter: %s", name.c_str()); }
void QVServices::onSceneExit(const std::string& name) { debugLog("[QVServices] Scene On Exit: %s", name.c_str()); }
void QVServices::onScreenEnter(const std::string& name) {
    debugLog("[QVServices] Screen On Enter: %s", name.c_str());
}
void QVServices::onScreenExit(const std::string& name) { debugLog("[QVServices] Screen On Exit: %s", name.c_str()); }

void QVServices::sendHapticFeedback(int) { debugLog("Perform haptic feedback"); }

void QVServices::sendGlobalEvent(const std::string& key, const std::string& value) {
    // Listeners added while the event goes round hear the next one.
    std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Each listener is copied before it runs, so a listener that adds another, and so grows
        // the vector, does not destroy the function being called.
        Listener listener = listeners_[i];
        listener(std::string(key), std::string(value));
    }
}

void QVServices::setFullscreen(bool fullscreen) { sendGlobalEvent("QV_Fullscreen", fullscreen ? "true" : "false"); }

void QVServices::addListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void QVServices::setResponder(const std::string& message, Responder callback) {
    responder_ = std::move(callback);
    if (!responder_) return;
    // A set asker replaces the dialog entirely, and the answer is produced before the callback
    // runs.
    bool answer = asker_ ? asker_(message) : askWithDialog(message);
    // The callback runs from a copy, so it may call setResponder again and replace responder_
    // without destroying the function that is still running.
    Responder responder = responder_;
    responder(answer);
}

void QVServices::setQuestionAsker(QuestionAsker asker) { asker_ = std::move(asker); }

void QVServices::tellPlayer(const std::string& message) {
    debugLog("[QVServices] told the player: %s", message.c_str());
    if (teller_)
        teller_(message);
    else
        showMessageBox(message);
}

void QVServices::setMessageTeller(MessageTeller teller) { teller_ = std::move(teller); }

// Shown only where a window system runs and a player is there to close it.
void QVServices::showMessageBox(const std::string& message) {
    // An optional holding any answer counts as set here, so a run that answers no suppresses the
    // box as well.
    if (answerOfTheRun() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // Without a current GL window, the box has an empty title and no parent.
    const char* title = window ? SDL_GetWindowTitle(window) : "";
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), window) < 0)
        debugLog("[QVServices] no message box for the player: %s", SDL_GetError());
}

bool QVServices::askWithDialog(const std::string& message) {
    if (const std::optional<bool> answer = answerOfTheRun()) return *answer;
    // Button ids double as the answer: Escape picks No and Return picks Yes.
    enum { kNo = 0, kYes = 1 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "";
    box.message = message.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    // Any id other than kYes, including this initial -1, answers no.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) < 0) {
        debugLog("[QVServices] no dialog for the question, answered no: %s", SDL_GetError());
        return false;
    }
    return pressed == kYes;
}
