/*
 * Writes a sample particle effect into the effect file's folder: the effect script, the material
 * script it names, and the texture the material names. effectText fills a fixed template with the
 * struct's fields. materialText names the texture and the blend, and softDot draws the texture.
 */
#include "QVParticleEffectFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "QVMediaImage.h"

namespace {

void writeText(const std::filesystem::path& path, const std::string& text) {
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// White, fading out from the centre.
QVMediaImage softDot(int size) {
    QVMediaImage image = QVMediaImage::solid(size, size, {255, 255, 255, 0});
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the centre, divided by the centre's offset. For size 16 the centre is
            // 7.5, so corner (0,0) gives about 1.41 and clamps to alpha 0, while (7,7) gives about
            // 0.094 and alpha 230 after truncation.
            float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
            auto alpha = static_cast<std::uint8_t>(std::clamp(1.0f - distance, 0.0f, 1.0f) * 255.0f);
            image.setPixel(x, y, {255, 255, 255, alpha});
        }
    }
    return image;
}

}  // namespace

std::string QVParticleEffectFiles::effectText() const {
    std::ostringstream text;
    // The emitter box matches the particle size, the linear force pulls down at half the velocity,
    // and the Scaler grows at half the size. With velocity 1 and size 0.4 this gives force_vector
    // 0 -0.5 0 and rate 0.2.
    text << "// Written by the game-data tool.\n"
         << "system " << systemName << "\n{\n"
         << "    technique\n    {\n"
         << "        quota " << quota << "\n"
         << "        material " << materialName << "\n"
         << "        default_particle_width " << particleSize << "\n"
         << "        default_particle_height " << particleSize << "\n"
         << "        renderer Billboard\n        {\n        }\n"
         << "        emitter Box\n        {\n"
         << "            box_width " << particleSize << "\n"
         << "            box_depth " << particleSize << "\n"
         << "            emission_rate " << emissionRate << "\n"
         << "            time_to_live " << timeToLive << "\n"
         << "            velocity " << velocity << "\n"
         << "            direction 0 1 0\n"
         << "            angle 25\n"
         << "            colour 1 0.85 0.3 1\n        }\n"
         << "        affector LinearForce\n        {\n            force_vector 0 " << -velocity / 2 << " 0\n        }\n"
         << "        affector Colour\n        {\n"
         << "            time_colour 0 1 0.85 0.3 1\n"
         << "            time_colour 1 1 0.2 0 0\n        }\n"
         << "        affector Scaler\n        {\n            rate " << particleSize / 2 << "\n        }\n"
         << "    }\n}\n";
    return text.str();
}

std::string QVParticleEffectFiles::materialText() const {
    return "material " + materialName + "\n{\n    texture " + textureFile + "\n    scene_blend " + sceneBlend + "\n}\n";
}

void QVParticleEffectFiles::write(const std::filesystem::path& effectFile, const std::string& materialFileName) const {
    writeText(effectFile, effectText());
    const std::filesystem::path folder = effectFile.parent_path();
    writeText(folder / materialFileName, materialText());
    // The texture is written under textureFile, so the material's texture line finds it; it is 16
    // by 16 pixels.
    softDot(16).writePng(folder / textureFile);
}
