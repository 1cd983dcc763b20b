/*
 * Turns 16-bit PCM into constant-bit-rate MP3 bytes with libmp3lame, and makes the sine tones that
 * feed it. tone and melody build mono samples through toneSamples and pass them to encode.
 * writeTone saves a tone to a file. Every failure inside encode returns an empty vector, and
 * writeTone treats an empty vector as failure.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/FileUtils.h"

std::vector<uint8_t> Mp3Writer::encode(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    if (channels != 1 && channels != 2) return {};
    lame_global_flags* lame = lame_init();
    if (!lame) return {};
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }

    // Integer division means a stereo buffer with an odd sample count loses its last sample.
    const int frames = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    // This leaves room for the encoder's worst case of 1.25 bytes per frame plus 7200, and another
    // 7200 for the flush. For example, 44100 frames give 55125 + 14400 = 69525 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(frames) * 5 / 4 + 7200 + 7200);
    std::vector<int16_t> pcm(samples);  // the interleaved encoder wants a writable buffer
    int written = channels == 1
        ? lame_encode_buffer(lame, pcm.data(), pcm.data(), frames, out.data(), static_cast<int>(out.size()))
        : lame_encode_buffer_interleaved(lame, pcm.data(), frames, out.data(), static_cast<int>(out.size()));
    if (written < 0) {
        lame_close(lame);
        return {};
    }
    // The flush appends its final frames right after the encoded ones, in the space still left.
    int flushed = lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
    lame_close(lame);
    if (flushed < 0) return {};
    out.resize(static_cast<size_t>(written + flushed));
    return out;
}

std::vector<uint8_t> Mp3Writer::tone(double seconds, double frequency, int sampleRate, float amplitude) {
    return encode(toneSamples(seconds, frequency, sampleRate, amplitude), sampleRate, 1);
}

std::vector<uint8_t> Mp3Writer::melody(const std::vector<double>& frequencies, double noteSeconds, int sampleRate,
                                       float amplitude) {
    std::vector<int16_t> samples;
    for (double frequency : frequencies) {
        std::vector<int16_t> note = toneSamples(noteSeconds, frequency, sampleRate, amplitude);
        samples.insert(samples.end(), note.begin(), note.end());
    }
    return encode(samples, sampleRate, 1);
}

std::vector<int16_t> Mp3Writer::toneSamples(double seconds, double frequency, int sampleRate, float amplitude) {
    const size_t count = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
    // Fades last sampleRate / 200 samples (220 at 44100 Hz) but never more than half the tone. The
    // envelope is 0 at the first and last sample. When the fade is 0, for example for a one-sample
    // tone, both branches are skipped, so nothing divides by zero.
    const size_t fade = std::min<size_t>(count / 2, static_cast<size_t>(sampleRate / 200));
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        double envelope = 1.0;
        if (i < fade) envelope = static_cast<double>(i) / fade;
        if (count - 1 - i < fade) envelope = static_cast<double>(count - 1 - i) / fade;
        double value = std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate) * amplitude * envelope;
        // An amplitude of 1 maps the sine's peak to ±32767.
        samples[i] = static_cast<int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}

bool Mp3Writer::writeTone(const std::string& path, double seconds, double frequency, int sampleRate) {
    std::vector<uint8_t> bytes = tone(seconds, frequency, sampleRate);
    return !bytes.empty() && engine::FileUtils::getInstance()->writeDataToFile(bytes, path);
}
