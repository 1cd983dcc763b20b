#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "support/SharedSampleGame.h"
#include "model/QVArchivePassword.h"
#include "model/QVModelController.h"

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
