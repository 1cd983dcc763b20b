#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// Gradient noise and the game's background music, through static functions.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kPerlinNoise = QVScriptClassId::PerlinNoise;

const JSFunctionSpec kPerlinNoiseStaticMethods[] = {
    scriptStub<kPerlinNoise>("noise1", 1),
    scriptStub<kPerlinNoise>("noise2", 1),
    scriptStub<kPerlinNoise>("noise3", 1),
    scriptStub<kPerlinNoise>("noise1D", 4),
    scriptStub<kPerlinNoise>("noise2D", 4),
    scriptStub<kPerlinNoise>("noise3D", 4),
    JS_FS_END,
};

constexpr QVScriptClassId kBackgroundMusic = QVScriptClassId::BackgroundMusic;

const JSFunctionSpec kBackgroundMusicStaticMethods[] = {
    scriptStub<kBackgroundMusic>("play", 1),
    scriptStub<kBackgroundMusic>("stop", 0),
    scriptStub<kBackgroundMusic>("setVolume", 1),
    scriptStub<kBackgroundMusic>("volume", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kPerlinNoiseClass{kPerlinNoise, nullptr, nullptr, kPerlinNoiseStaticMethods};
const QVScriptClassDefinition kBackgroundMusicClass{kBackgroundMusic, nullptr, nullptr, kBackgroundMusicStaticMethods};
