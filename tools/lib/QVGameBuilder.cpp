/*
 * Assembles a small game from model objects and hands them to a game writer. The constructor seeds
 * the model list with general settings, a default font, an atlas and a start screen. Screens and
 * sounds added later join that list, while sprites go under the atlas and buttons and loading bars
 * under their screen. Images and sounds go to the writer's media store as they are added. write
 * passes the list to the writer in insertion order, then writes the game.
 */
#include "QVGameBuilder.h"

#include "model/QVAttributeString.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/controls/QVModelObjectLoadingBar.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {

// Made with its name, so that a button's port carries it from the start.
template <class T>
std::shared_ptr<T> make(const std::string& name) {
    return QVModel::makeModel<T>(name);
}

void setText(QVModel& model, const std::string& attributeName, const std::string& text) {
    // A model without that string attribute is left unchanged, with no error.
    if (QVAttributeString* attribute = model.attributeAsString(attributeName)) attribute->setValue(text, true);
}

}  // namespace

QVGameBuilder::QVGameBuilder(const std::string& applicationName) {
    // The general settings are made apart from the shared instance, so that building
    // a game never touches the settings of the process.
    settings_ = QVModel::makeModel<QVModelGeneralSettings>(std::string());
    setText(*settings_, "Application Name", applicationName);
    setText(*settings_, "User ID", "qv-" + applicationName);
    settings_->attributeAs<QVModelGeneralSettings::QVAttributeOrientation>("Orientation")
        ->setValue(QVModelGeneralSettings::Landscape, true);
    settings_->setDesignSize(1136.0f, 640.0f);
    models_.push_back(settings_);
    font_ = make<QVModelFont>("Default Font");
    models_.push_back(font_);
    atlas_ = make<QVModelAtlas>("Atlas");
    models_.push_back(atlas_);
    start_ = make<QVModelScreenStart>("Start");
    start_->keyAttribute()->setValue("QVPScreenStart", true);
    models_.push_back(start_);
}

std::shared_ptr<QVModelScreen> QVGameBuilder::addScreen(const std::string& name, const std::string& key) {
    auto screen = make<QVModelScreen>(name);
    screen->keyAttribute()->setValue(key, true);
    models_.push_back(screen);
    return screen;
}

std::shared_ptr<QVModelSpriteContainer> QVGameBuilder::addPicture(const std::string& name, QVMediaImage image) {
    auto sprite = make<QVModelSprite>(name);
    const engine::Size size(static_cast<float>(image.width), static_cast<float>(image.height));
    sprite->attributeAs<QVAttributeSize>("Size")->setValue(size, true);
    sprite->attributeAs<QVAttributeSize>("SourceSize")->setValue(size, true);
    // The image moves into the writer's media store, tied to this sprite.
    writer_.media().setImage(*sprite, std::move(image));
    // The sprite is appended both to a container of the same name and to the atlas, and only the
    // container is returned.
    auto container = make<QVModelSpriteContainer>(name);
    container->appendChild(sprite);
    atlas_->appendChild(sprite);
    return container;
}

std::shared_ptr<QVModelSpriteContainer> QVGameBuilder::addFrames(const std::string& name,
                                                                std::vector<QVMediaImage> frames) {
    auto container = make<QVModelSpriteContainer>(name);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Sprites are named after the container plus their index, so frames for "Walk" become
        // "Walk 0", "Walk 1" and so on. An empty list gives an empty container.
        auto sprite = make<QVModelSprite>(name + " " + std::to_string(i));
        const engine::Size size(static_cast<float>(frames[i].width), static_cast<float>(frames[i].height));
        sprite->attributeAs<QVAttributeSize>("Size")->setValue(size, true);
        sprite->attributeAs<QVAttributeSize>("SourceSize")->setValue(size, true);
        writer_.media().setImage(*sprite, std::move(frames[i]));
        container->appendChild(sprite);
        atlas_->appendChild(sprite);
    }
    return container;
}

std::shared_ptr<QVModelObjectButton> QVGameBuilder::addButton(QVModelScreen& screen, const std::string& name,
                                                              const std::string& action, const engine::Vec2& position,
                                                              QVMediaImage face) {
    auto button = make<QVModelObjectButton>(name);
    // The face becomes a picture under the button's own name, so its sprite and container share
    // that name.
    button->setImage(addPicture(name, std::move(face)));
    button->attributeAs<QVAttributeStringList>("Action")->setValue(action, true);
    button->setPosition(position);
    screen.appendChild(button);
    return button;
}

std::shared_ptr<QVModelObjectLoadingBar> QVGameBuilder::addLoadingBar(QVModelScreen& screen,
                                                                      const engine::Vec2& position) {
    // Every loading bar gets the same name, "Loading Bar".
    auto bar = make<QVModelObjectLoadingBar>("Loading Bar");
    bar->setPosition(position);
    screen.appendChild(bar);
    return bar;
}

std::shared_ptr<QVModelSound> QVGameBuilder::addSound(const std::string& name, QVMediaWriter::Sound notes) {
    auto sound = make<QVModelSound>(name);
    writer_.media().setSound(*sound, std::move(notes));
    models_.push_back(sound);
    return sound;
}

void QVGameBuilder::lead(QVBaseAttribute& port, const QVModel& target) {
    // A target without a "Load" attribute leaves the port unconnected, silently.
    if (QVBaseAttribute* load = target.attribute("Load")) port.connect(load, true);
}

// Connects the start screen's load port to the given screen's "Load" attribute through lead.
void QVGameBuilder::startWith(const QVModelScreen& screen) { lead(*start_->loadPort(), screen); }

void QVGameBuilder::write(const std::filesystem::path& gameFolder, QVGameStorage storage) {
    // Models reach the writer only here, in the order they were added. writeGame then writes the
    // game folder in the chosen storage.
    for (const auto& model : models_) writer_.add(model);
    writer_.writeGame(gameFolder, storage);
}
