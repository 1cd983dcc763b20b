#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "QVMediaImage.h"
#include "QVMeshGeometry.h"
#include "QVPackAnimationFile.h"
#include "QVParticleEffectFiles.h"

class QVModel;

// The media files a game's models name, written beside its data: a PNG at
// every sprite model's image path, every atlas's image and frame list, every
// font's ".fnt" and page image, every sound's ".mp3", and the game folder's
// "Default.png" (the loading screen's backdrop) and "icon.ico", and every mesh
// model's file ("pack_mesh" or ".obj" by its "Extension"). What no one gave a
// picture, a sound or a mesh gets a plain one (a unit box for meshes).
class QVMediaWriter {
public:
    struct Sound {
        std::vector<double> frequencies;  // one note after another
        double noteSeconds = 0.25;
    };

    // By the model's id, so set them once the models have their final ids.
    void setImage(const QVModel& sprite, QVMediaImage image);
    void setSound(const QVModel& sound, Sound notes);
    void setMesh(const QVModel& mesh, QVMeshGeometry geometry);
    // A particles component's effect (a default one when none is given) and a keyframe animation's keys.
    void setEffect(const QVModel& particles, QVParticleEffectFiles effect);
    void setKeyframes(const QVModel& animation, QVPackAnimationFile keys);
    void setSplash(QVMediaImage image) { splash_ = std::move(image); }
    void setIcon(QVMediaImage image) { icon_ = std::move(image); }

    // The picture a sprite model shows: the one given, else a grey square of its "Size".
    QVMediaImage imageOf(const QVModel& sprite) const;

    // Throws std::runtime_error when a file cannot be written.
    void write(const std::filesystem::path& gameFolder, const std::vector<std::shared_ptr<QVModel>>& models) const;

private:
    using Writer = void (QVMediaWriter::*)(const std::filesystem::path&, const QVModel&) const;

    void writeSprite(const std::filesystem::path& gameFolder, const QVModel& sprite) const;
    void writeAtlas(const std::filesystem::path& gameFolder, const QVModel& atlas) const;
    void writeFont(const std::filesystem::path& gameFolder, const QVModel& font) const;
    void writeSound(const std::filesystem::path& gameFolder, const QVModel& sound) const;
    void writeMesh(const std::filesystem::path& gameFolder, const QVModel& mesh) const;
    void writeEffect(const std::filesystem::path& gameFolder, const QVModel& particles) const;
    void writeKeyframes(const std::filesystem::path& gameFolder, const QVModel& animation) const;
    void writeSplashAndIcon(const std::filesystem::path& gameFolder) const;

    std::map<std::uint32_t, QVMediaImage> images_;
    std::map<std::uint32_t, Sound> sounds_;
    std::map<std::uint32_t, QVMeshGeometry> meshes_;
    std::map<std::uint32_t, QVParticleEffectFiles> effects_;
    std::map<std::uint32_t, QVPackAnimationFile> keyframes_;
    std::optional<QVMediaImage> splash_;
    std::optional<QVMediaImage> icon_;
};
