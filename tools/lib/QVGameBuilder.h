#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QVGameDataWriter.h"
#include "QVMediaImage.h"
#include "engine/math/Vec2.h"

class QVBaseAttribute;
class QVModel;
class QVModelAtlas;
class QVModelFont;
class QVModelGeneralSettings;
class QVModelObjectButton;
class QVModelObjectLoadingBar;
class QVModelScreen;
class QVModelScreenStart;
class QVModelSound;
class QVModelSpriteContainer;

// Puts a small game together in code, for the sample game and for tests: the
// general settings (a landscape game), a font, an atlas that holds every
// picture, a start screen, and the screens, buttons, loading bars and sounds
// added to it. The models are made through the class factory and are not
// registered; the game-data writer writes them with their media.
class QVGameBuilder {
public:
    explicit QVGameBuilder(const std::string& applicationName);

    const std::shared_ptr<QVModelGeneralSettings>& settings() const { return settings_; }
    const std::shared_ptr<QVModelScreenStart>& startScreen() const { return start_; }

    std::shared_ptr<QVModelScreen> addScreen(const std::string& name, const std::string& key);
    // A picture of the game's atlas, shown through a container of one sprite.
    std::shared_ptr<QVModelSpriteContainer> addPicture(const std::string& name, QVMediaImage image);
    // A frame animation: one sprite per image, in order.
    std::shared_ptr<QVModelSpriteContainer> addFrames(const std::string& name, std::vector<QVMediaImage> frames);
    const std::shared_ptr<QVModelFont>& font() const { return font_; }
    // A plain button on the screen, its face a picture of the atlas.
    std::shared_ptr<QVModelObjectButton> addButton(QVModelScreen& screen, const std::string& name,
                                                   const std::string& action, const engine::Vec2& position,
                                                   QVMediaImage face);
    std::shared_ptr<QVModelObjectLoadingBar> addLoadingBar(QVModelScreen& screen, const engine::Vec2& position);
    std::shared_ptr<QVModelSound> addSound(const std::string& name, QVMediaWriter::Sound notes);

    // Adds a model built elsewhere (scenes, entities, assets) to the game's records.
    void addModel(std::shared_ptr<QVModel> model) { models_.push_back(std::move(model)); }
    // Links an output port to the "Load" input of the model it leads to.
    static void lead(QVBaseAttribute& port, const QVModel& target);
    // The start screen's "Load" leads to the screen.
    void startWith(const QVModelScreen& screen);

    QVGameDataWriter& writer() { return writer_; }
    // Writes the game with everything added to it.
    void write(const std::filesystem::path& gameFolder, QVGameStorage storage);

private:
    std::shared_ptr<QVModelGeneralSettings> settings_;
    std::shared_ptr<QVModelScreenStart> start_;
    std::shared_ptr<QVModelAtlas> atlas_;
    std::shared_ptr<QVModelFont> font_;
    std::vector<std::shared_ptr<QVModel>> models_;
    QVGameDataWriter writer_;
};
