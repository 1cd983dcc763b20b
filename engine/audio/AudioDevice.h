#pragma once

namespace engine {

// The one SDL_mixer output device that the effect and music engines share.
// Opened on first use; 16-bit samples at the rate and channel count the
// device reports.
class AudioDevice {
public:
    // Opens the device when it is not open yet. Answers false when no device
    // can be opened, logging it the first time only; a later call tries again.
    static bool open();
    static bool isOpen();

    // Closes the device and SDL's audio subsystem.
    static void close();

    // Counts the openings, so users can tell a reopened device from the one
    // they set up.
    static unsigned generation();

    static int sampleRate();
    static int channels();
};

}  // namespace engine
