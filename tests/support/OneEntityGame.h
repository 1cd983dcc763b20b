#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QVGameBuilder.h"
#include "QVShaderSources.h"
#include "QVStartupScripts.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "support/PlayerRun.h"

// A game whose menu's Play button leads to a scene with one entity, named as
// its asset, whose asset carries the components; written as an archive with
// the start-up scripts and shaders, ready for a headless run.
struct OneEntityGame {
    static constexpr float kPlayX = 568.0f;
    static constexpr float kPlayY = 320.0f;

    // Adds further models to the game and its scene: other assets and their entities.
    using AddMore = std::function<void(QVGameBuilder& game, QVModelScene& scene)>;

    static void write(const std::filesystem::path& folder, const std::string& gameName, const std::string& sceneName,
                      const std::string& assetName, const std::vector<std::shared_ptr<QVModel>>& components,
                      const AddMore& addMore = {}) {
        QVGameBuilder game(gameName);
        auto menu = game.addScreen("Menu", "Menu");
        game.startWith(*menu);
        auto scene = QVModel::makeModel<QVModelScene>(sceneName);
        auto asset = QVModel::makeModel<QVModelAssetObstacle>(assetName);
        for (const auto& component : components) {
            asset->appendChild(component);
            game.addModel(component);
        }
        auto entity = QVModel::makeModel<QVModelEntityAsset>(assetName, asset);
        scene->appendChild(entity);
        game.addModel(scene);
        game.addModel(asset);
        game.addModel(entity);
        if (addMore) addMore(game, *scene);
        auto play = game.addButton(*menu, "Play", "", engine::Vec2(kPlayX, kPlayY),
                                   QVMediaImage::button(320, 100, {40, 140, 70, 255}, "PLAY"));
        QVGameBuilder::lead(*play->getPort(), *scene);
        game.write(folder, QVGameStorage::Archive);
        QVStartupScripts::write(folder);
        QVShaderSources::write(folder);
    }

    // The same with script components, each given by its name and its script.
    static void writeScripts(const std::filesystem::path& folder, const std::string& gameName,
                             const std::string& sceneName, const std::string& assetName,
                             std::initializer_list<std::pair<const char*, const char*>> scripts) {
        std::vector<std::shared_ptr<QVModel>> components;
        for (const auto& [name, text] : scripts) {
            auto script = QVModel::makeModel<QVModelComponentScript>(name);
            script->setScript(text);
            components.push_back(script);
        }
        write(folder, gameName, sceneName, assetName, components);
    }

    // A run in a small window that presses Play at frame 60.
    static PlayerRun::Options playFor(unsigned frames) {
        PlayerRun::Options options;
        options.display = "320x180";
        options.exitAfterFrames = frames;
        options.inputScript = {scriptedClick(60, kPlayX, kPlayY)};
        return options;
    }
};
