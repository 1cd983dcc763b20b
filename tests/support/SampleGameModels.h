#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "support/SharedSampleGame.h"
#include "support/TempDirectory.h"
#include "engine/math/Vec2.h"
#include "model/QVArchivePassword.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/resources/QVModelObjectButton.h"

// Writes the sample game into the folder (the test's working directory) and
// loads its models from the archive as the player does.
inline void loadSampleGame(const std::filesystem::path& folder) {
    writeSampleGame(folder);
    QVModelController* models = QVModelController::shared();
    models->setArchiveMode(true);
    models->openDataArchive("data/data.pkg", QVArchivePassword::scrambled());
    models->clean();
    for (int steps = 0; steps < 100000 && !models->loadNextFromArchive(QVArchivePassword::scrambled()); ++steps) {
    }
}

// The loaded model of that class and name, none when there is no such model.
template <class T>
std::shared_ptr<T> sampleModel(const std::string& name) {
    for (const auto& candidate : QVModelController::shared()->getModels<T>())
        if (candidate->name() == name) return candidate;
    return nullptr;
}

// Where the sample places its plain button of that name, in design points,
// read from the sample's own data so that a test follows its layout; (-1, -1)
// when it has none. Leaves the model controller clean.
inline engine::Vec2 sampleButtonPosition(const std::string& name) {
    TempDirectory folder{TempDirectory::Options{.enter = true}};
    loadSampleGame(folder.path());
    const auto button = sampleModel<QVModelObjectButton>(name);
    const engine::Vec2 position = button ? button->positionAttribute()->value() : engine::Vec2(-1.0f, -1.0f);
    QVModelController::shared()->clean();
    QVModelController::shared()->closeArchive();
    QVModelController::shared()->setArchiveMode(false);
    return position;
}
