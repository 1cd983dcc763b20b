#pragma once

#include <filesystem>
#include <string>

// The text of an effect script and of the material script beside it, as the
// particle system reads them (engine/3d/README.md), with a round soft texture.
struct QVParticleEffectFiles {
    std::string systemName = "Sparks";
    std::string materialName = "Spark";
    std::string textureFile = "spark.png";
    std::string sceneBlend = "add";
    int quota = 200;
    float emissionRate = 40.0f;
    float timeToLive = 1.5f;
    float velocity = 1.0f;
    float particleSize = 0.4f;

    std::string effectText() const;
    std::string materialText() const;
    // Writes the effect file, the material file and its texture beside it.
    // Throws std::runtime_error when a file cannot be written.
    void write(const std::filesystem::path& effectFile, const std::string& materialFileName) const;
};
