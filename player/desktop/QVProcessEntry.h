#pragma once

class QVPAppDelegate;

// The player's process entry: reads the start-up files of the game in the
// working directory, opens the window, applies the player's full-screen
// option and runs the application loop on the delegate; when the loop ends it
// stops the loading thread, saves the player's progress, shuts the scripts
// down and clears the models.
class QVProcessEntry {
public:
    static constexpr const char* kArchivePath = "data/data.pkg";

    // The loop's exit code.
    static int run(QVPAppDelegate& delegate);

private:
    // Archive mode needs a "data/data.pkg" that is not empty.
    static bool archiveIsPresent();
    static void useGameStore();
    static bool openWindow();
    static void applyStartFullscreen();
    static void finish(QVPAppDelegate& delegate);
};
