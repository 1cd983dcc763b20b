#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The structure of a ".pack_animation" file, as written: an optional
// "version" (present and not empty for the current generation; legacy files
// have none) and the keyframes of each node. Vectors are written as given, so
// tests can write faulty lengths.
struct QVPackAnimationFile {
    struct Frame {
        float time = 0.0f;
        std::optional<std::vector<float>> position;  // x, y, z
        std::optional<std::vector<float>> rotation;  // x, y, z, w
        std::optional<std::vector<float>> scale;     // x, y, z
    };
    struct Node {
        std::string name;
        std::vector<Frame> frames;
    };

    std::optional<std::string> version;
    std::vector<Node> nodes;

    std::vector<std::uint8_t> pack() const;
    // Throws std::runtime_error when the file cannot be written.
    void write(const std::filesystem::path& path) const;
};
