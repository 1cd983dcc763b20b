#pragma once

#include <filesystem>
#include <memory>

#include "Mp3Writer.h"
#include "app/QVPSettingsController.h"
#include "app/QVSound.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "model/resources/media/QVModelSound.h"
#include "support/TempDirectory.h"

// Sound models whose files lie in the data folder of a temporary working
// directory, with the player's settings stored under a temporary data home.
// Sounds, settings and the engine's singletons are let go when the test ends.
class SoundModelTest : public AudioTest {
protected:
    SoundModelTest() { std::filesystem::create_directories("data/sounds"); }
    ~SoundModelTest() override {
        QVSound::stopSounds(QVSound::kOwnerGeneral, true);
        QVPSettingsController::destroyInstance();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        engine::Director::destroyInstance();
    }

    static std::shared_ptr<QVModelSound> soundWithFile(double seconds = 0.2) {
        auto model = QVModel::makeModel<QVModelSound>("");
        Mp3Writer::writeTone(model->soundPath(), seconds, 440.0);
        return model;
    }

    TempDirectory dataHome_{{.asDataHome = true}};
};
