#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The player's door to the operating platform: language and device, quitting,
// the key/value event broadcast, questions to the player, leaderboards,
// sharing, reviews, links and screen notifications. On the desktop most of
// these log a line or do nothing. One instance, created on first use.
class QVServices {
public:
    using Listener = std::function<void(const std::string& key, const std::string& value)>;
    using Responder = std::function<void(bool answer)>;
    // Puts a yes/no question to the player and answers true only for yes.
    using QuestionAsker = std::function<bool(const std::string& message)>;
    // Tells the player something and returns once they have read it.
    using MessageTeller = std::function<void(const std::string& message)>;

    static QVServices* getInstance();

    std::string getLanguage() const { return "EN"; }
    std::string getDeviceName() const { return "Windows"; }
    std::string getStoreName() const { return "default"; }

    // Logs, tells standard output, and asks the run loop to end as closing the
    // window does.
    void exitGame();

    bool isGameServicesAvailable() const { return gameServicesAvailable_; }
    // Whether a new UI screen highlights its default button at once; the desktop's pointer needs no highlight.
    bool wantsInitialHighlight() const { return false; }
    // There is no leaderboard or share sheet here: the score is taken and dropped.
    void submitScore();
    void shareScreenshot();
    // The score the general settings' "Score Type" names, none for other types.
    static std::optional<std::int64_t> scoreOfType(const std::string& scoreType);

    void requestReview() {}
    void openUrl(const std::string&) {}
    void openFacebookPage(const std::string&, const std::string&) {}
    bool isCustomButtonAvailable(const std::string&) const { return true; }
    void onCustomButton(const std::string&) {}

    void onSceneEnter(const std::string& name);
    void onSceneExit(const std::string& name);
    void onScreenEnter(const std::string& name);
    void onScreenExit(const std::string& name);
    void sendHapticFeedback(int ignored);

    // Calls every listener, first added first, with copies of key and value.
    void sendGlobalEvent(const std::string& key, const std::string& value);
    // Broadcasts "QV_Fullscreen" with "true" or "false".
    void setFullscreen(bool fullscreen);
    void addListener(Listener listener);

    // Asks the player the question with a yes/no dialog and passes the answer
    // to the callback before returning. When no dialog can be shown the answer
    // is no. Without a callback nothing is asked.
    void setResponder(const std::string& message, Responder callback);
    // Replaces the dialog (tests answer for the player; null restores the dialog).
    void setQuestionAsker(QuestionAsker asker);
    // The desktop dialog itself: SDL's message box with Yes and No. A run
    // whose environment sets QV_DIALOG_ANSWER ("yes" or "no") shows none and
    // takes that answer; one that ends itself (QV_EXIT_AFTER_FRAMES) answers no.
    static bool askWithDialog(const std::string& message);

    // Logs the message, then tells the player with a message box that waits
    // for them; none is shown without a window system or when the run answers
    // its dialogs itself (QV_DIALOG_ANSWER, QV_EXIT_AFTER_FRAMES).
    void tellPlayer(const std::string& message);
    // Replaces the message box (tests read the message; null restores the box).
    void setMessageTeller(MessageTeller teller);
    static void showMessageBox(const std::string& message);

private:
    QVServices() = default;

    bool gameServicesAvailable_ = false;
    Responder responder_;
    QuestionAsker asker_;
    MessageTeller teller_;
    std::vector<Listener> listeners_;
};
