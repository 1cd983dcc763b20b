#pragma once

#include <filesystem>
#include <string>

#include "QVGameBuilder.h"
#include "model/QVModelGeneralSettings.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/resources/media/QVModelSound.h"

// A game whose load takes many steps: settings, a start screen and many
// sounds, each in a record file of its own, as loose files under the data folder.
inline void writeLongGame(const std::string& name, int sounds, const std::filesystem::path& dataFolder) {
    QVGameDataWriter writer(1);
    QVGameBuilder game(name);
    writer.add(game.settings());
    writer.add(game.startScreen());
    for (int i = 0; i < sounds; ++i) writer.add(QVModel::makeModel<QVModelSound>("Sound"));
    writer.writeFolder(dataFolder);
}
