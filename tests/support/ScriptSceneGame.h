#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "QVGameBuilder.h"
#include "QVShaderSources.h"
#include "QVStartupScripts.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/assets/QVModelAssetObstacle.h"

// Where the menu's Play button is, in design points.
inline constexpr float kScriptScenePlayX = 568.0f;
inline constexpr float kScriptScenePlayY = 320.0f;

// A game whose menu's Play button leads to a scene with a "Rock" entity
// carrying script components, each given by its name and its script, with the
// project's start-up scripts and shaders.
inline void writeScriptSceneGame(const std::filesystem::path& folder, const std::string& title,
                                 const std::string& sceneName,
                                 std::initializer_list<std::pair<const char*, const char*>> scripts) {
    QVGameBuilder game(title);
    auto menu = game.addScreen("Menu", "Menu");
    game.startWith(*menu);
    auto scene = QVModel::makeModel<QVModelScene>(sceneName);
    auto rock = QVModel::makeModel<QVModelAssetObstacle>("Rock");
    for (const auto& [name, text] : scripts) {
        auto script = QVModel::makeModel<QVModelComponentScript>(name);
        script->setScript(text);
        rock->appendChild(script);
        game.addModel(script);
    }
    auto entity = QVModel::makeModel<QVModelEntityAsset>("Rock", rock);
    scene->appendChild(entity);
    for (const std::shared_ptr<QVModel>& model : std::initializer_list<std::shared_ptr<QVModel>>{scene, rock, entity})
        game.addModel(model);
    auto play = game.addButton(*menu, "Play", "", engine::Vec2(kScriptScenePlayX, kScriptScenePlayY),
                               QVMediaImage::button(320, 100, {40, 140, 70, 255}, "PLAY"));
    QVGameBuilder::lead(*play->getPort(), *scene);
    game.write(folder, QVGameStorage::Archive);
    QVStartupScripts::write(folder);
    QVShaderSources::write(folder);
}
