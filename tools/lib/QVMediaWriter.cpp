/*
 * Writes the media files for a game's models, beside its data. The set methods store pictures,
 * sounds, meshes, effects and keyframes in maps keyed by model id; write matches each model's
 * class name against a table of writers, and each writer takes the stored media for that id or
 * falls back to a default. Keyframe animations are the one case with no default and get a file
 * only when keys were set. The splash and icon are written last, whatever the models. Any file
 * that cannot be written stops the run with std::runtime_error.
 */
#include "QVMediaWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "IcoWriter.h"
#include "Mp3Writer.h"
#include "QVAtlasWriter.h"
#include "QVObjWriter.h"
#include "QVPackMeshFile.h"
#include "QVPixelFont.h"
#include "engine/platform/FileUtils.h"
#include "model/QVModel.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSprite.h"

namespace {

// Fallback picture colour for sprites no one gave an image.
const QVMediaImage::Colour kPlainGrey{128, 128, 128, 255};
// Scale every font file is written at, whatever the font model holds.
constexpr int kFontScale = 3;
// One note of 440 Hz lasting a quarter second, for sounds with none given.
const QVMediaWriter::Sound kPlainSound{{440.0}, 0.25};

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Empty bytes count as a failure, just like a failed write.
    if (bytes.empty() || !engine::FileUtils::getInstance()->writeDataToFile(bytes, path.string()))
        throw std::runtime_error("cannot write " + path.string());
}

// Truncates a model size and keeps it in 1 to 4096: 0 gives 1, 12.7 gives 12, 5000 gives 4096.
int sideOf(float value) { return std::clamp(static_cast<int>(value), 1, 4096); }

}  // namespace

// Setting again for the same id replaces the earlier value.
void QVMediaWriter::setImage(const QVModel& sprite, QVMediaImage image) { images_[sprite.id()] = std::move(image); }

void QVMediaWriter::setSound(const QVModel& sound, Sound notes) { sounds_[sound.id()] = std::move(notes); }

void QVMediaWriter::setMesh(const QVModel& mesh, QVMeshGeometry geometry) { meshes_[mesh.id()] = std::move(geometry); }

void QVMediaWriter::setEffect(const QVModel& particles, QVParticleEffectFiles effect) {
    effects_[particles.id()] = std::move(effect);
}

void QVMediaWriter::setKeyframes(const QVModel& animation, QVPackAnimationFile keys) {
    keyframes_[animation.id()] = std::move(keys);
}

QVMediaImage QVMediaWriter::imageOf(const QVModel& sprite) const {
    auto found = images_.find(sprite.id());
    if (found != images_.end()) return found->second;
    const auto* model = dynamic_cast<const QVModelSprite*>(&sprite);
    // A model that is not a sprite gets a default size; sideOf still makes each side at least 1.
    const engine::Size size = model ? model->getSize() : engine::Size();
    return QVMediaImage::solid(sideOf(size.width), sideOf(size.height), kPlainGrey);
}

void QVMediaWriter::write(const std::filesystem::path& gameFolder,
                          const std::vector<std::shared_ptr<QVModel>>& models) const {
    struct Row {
        const char* className;
        Writer write;
    };
    // Matched on the exact class name, so a model of any other class name gets no media from this
    // table.
    static const Row kRows[] = {
        {QVModelSprite::kClassName, &QVMediaWriter::writeSprite},
        {QVModelAtlas::kClassName, &QVMediaWriter::writeAtlas},
        {QVModelFont::kClassName, &QVMediaWriter::writeFont},
        {QVModelSound::kClassName, &QVMediaWriter::writeSound},
        {QVModelMesh::kClassName, &QVMediaWriter::writeMesh},
        {QVModelComponentParticles::kClassName, &QVMediaWriter::writeEffect},
        {QVModelKeyframeAnimation::kClassName, &QVMediaWriter::writeKeyframes},
    };
    for (const auto& model : models)
        for (const Row& row : kRows)
            if (std::string(model->className()) == row.className) (this->*row.write)(gameFolder, *model);
    // Written even when no model matched.
    writeSplashAndIcon(gameFolder);
}

void QVMediaWriter::writeSprite(const std::filesystem::path& gameFolder, const QVModel& sprite) const {
    // The static cast relies on write having matched the sprite class name; an empty path writes
    // nothing.
    const std::string path = static_cast<const QVModelSprite&>(sprite).imagePath();
    if (!path.empty()) imageOf(sprite).writePng(gameFolder / path);
}

// The atlas packs its sprites under their frame names, within its "Width".
void QVMediaWriter::writeAtlas(const std::filesystem::path& gameFolder, const QVModel& model) const {
    const auto& atlas = static_cast<const QVModelAtlas&>(model);
    std::vector<QVAtlasWriter::Frame> frames;
    // Frames keep the atlas's sprite order, each with its given or grey picture.
    for (const auto& sprite : atlas.sprites()) frames.push_back({sprite->spriteFrameName(), imageOf(*sprite)});
    QVAtlasWriter::write(gameFolder / atlas.imagePath(), gameFolder / atlas.framesPath(), std::move(frames),
                         sideOf(atlas.getWidth()), std::max(0, static_cast<int>(atlas.getPadding())));
}

void QVMediaWriter::writeFont(const std::filesystem::path& gameFolder, const QVModel& font) const {
    const std::filesystem::path path = gameFolder / static_cast<const QVModelFont&>(font).fontPath();
    // Folders are created first, since the font writer is handed a path it may not have.
    std::filesystem::create_directories(path.parent_path());
    QVPixelFont::writeFont(path, kFontScale);
}

void QVMediaWriter::writeSound(const std::filesystem::path& gameFolder, const QVModel& sound) const {
    auto found = sounds_.find(sound.id());
    // A sound with no notes set plays the plain one.
    const Sound& notes = found != sounds_.end() ? found->second : kPlainSound;
    writeBytes(gameFolder / static_cast<const QVModelSound&>(sound).soundPath(),
               Mp3Writer::melody(notes.frequencies, notes.noteSeconds));
}

// Meshes are media: loose beside the records even when those are packed.
void QVMediaWriter::writeMesh(const std::filesystem::path& gameFolder, const QVModel& model) const {
    const auto& mesh = static_cast<const QVModelMesh&>(model);
    const std::string path = mesh.meshPath();
    if (path.empty()) return;
    auto found = meshes_.find(mesh.id());
    // Copied so the fallback unit box can stand in when no geometry was set.
    const QVMeshGeometry geometry = found != meshes_.end() ? found->second : QVMeshGeometry::box(1, 1, 1);
    // Only the exact extension "pack_mesh" gets the packed format; any other gets OBJ.
    if (mesh.getExtension() == "pack_mesh") QVPackMeshFile::from(geometry).write(gameFolder / path);
    else QVObjWriter::write(gameFolder / path, geometry);
}

void QVMediaWriter::writeEffect(const std::filesystem::path& gameFolder, const QVModel& model) const {
    const auto& particles = static_cast<const QVModelComponentParticles&>(model);
    auto found = effects_.find(particles.id());
    // A default-built effect stands in when none was set.
    const QVParticleEffectFiles effect = found != effects_.end() ? found->second : QVParticleEffectFiles{};
    effect.write(gameFolder / particles.effectPath(), "pu_example.material");
}

// Only animations given keys get a file: one without is the game's fault to show.
void QVMediaWriter::writeKeyframes(const std::filesystem::path& gameFolder, const QVModel& model) const {
    const auto& animation = static_cast<const QVModelKeyframeAnimation&>(model);
    auto found = keyframes_.find(animation.id());
    // No default: an animation without keys gets no file.
    if (found != keyframes_.end()) found->second.write(gameFolder / animation.animationPath());
}

void QVMediaWriter::writeSplashAndIcon(const std::filesystem::path& gameFolder) const {
    // Without a set splash the backdrop is a dark 1136 by 640 picture.
    const QVMediaImage splash = splash_ ? *splash_ : QVMediaImage::solid(1136, 640, {24, 28, 40, 255});
    splash.writePng(gameFolder / "Default.png");
    const QVMediaImage icon = icon_ ? *icon_ : QVMediaImage::framed(32, 32, {40, 120, 200, 255}, {255, 255, 255, 255}, 2);
    // The icon goes into the ICO as one PNG-encoded image.
    IcoWriter::Image image{icon.width, icon.height, icon.rgba, IcoWriter::Encoding::Png};
    if (!IcoWriter::write((gameFolder / "icon.ico").string(), {image}))
        throw std::runtime_error("cannot write " + (gameFolder / "icon.ico").string());
}
