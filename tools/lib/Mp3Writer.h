#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes sound for test fixtures and the sample game with libmp3lame:
// constant bit rate, no VBR header, so any MP3 decoder plays it.
class Mp3Writer {
public:
    // Interleaved 16-bit samples of one or two channels.
    static std::vector<uint8_t> encode(const std::vector<int16_t>& samples, int sampleRate, int channels);

    // A sine tone with short fades at both ends (no clicks), mono.
    static std::vector<uint8_t> tone(double seconds, double frequency, int sampleRate = 44100, float amplitude = 0.5f);
    static std::vector<int16_t> toneSamples(double seconds, double frequency, int sampleRate, float amplitude);

    // One tone after another, each noteSeconds long.
    static std::vector<uint8_t> melody(const std::vector<double>& frequencies, double noteSeconds,
                                       int sampleRate = 44100, float amplitude = 0.3f);

    static bool writeTone(const std::string& path, double seconds, double frequency, int sampleRate = 44100);
};
