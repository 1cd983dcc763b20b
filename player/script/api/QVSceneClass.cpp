#include "script/api/QVScriptApiClasses.h"

#include "script/QVScriptNative.h"

// The running 3D world: its entities, queries, level sections, scores and settings.
// Every native is still a stub that reports it is not implemented.

namespace {

constexpr QVScriptClassId kScene = QVScriptClassId::Scene;

const JSFunctionSpec kSceneMethods[] = {
    scriptStub<kScene>("find", 1),
    scriptStub<kScene>("findFirst", 1),
    scriptStub<kScene>("characters", 0),
    scriptStub<kScene>("entities", 0),
    scriptStub<kScene>("clone", 1),
    scriptStub<kScene>("create", 2),
    scriptStub<kScene>("createGlobal", 2),
    scriptStub<kScene>("createLinker", 0),
    scriptStub<kScene>("camera", 0),
    scriptStub<kScene>("physicsWorld", 0),
    scriptStub<kScene>("addChild", 1),
    scriptStub<kScene>("rayTest", 2),
    scriptStub<kScene>("screenToWorld", 2),
    scriptStub<kScene>("worldToScreen", 3),
    scriptStub<kScene>("path", 0),
    scriptStub<kScene>("addLevel", 1),
    scriptStub<kScene>("purgeLevel", 0),
    scriptStub<kScene>("currentLevelName", 0),
    scriptStub<kScene>("pushNavigation", 1),
    scriptStub<kScene>("name", 0),
    scriptStub<kScene>("restart", 0),
    scriptStub<kScene>("setPause", 1),
    scriptStub<kScene>("isPaused", 0),
    scriptStub<kScene>("addScorePoint", 1),
    scriptStub<kScene>("setScorePoint", 1),
    scriptStub<kScene>("addScoreCoin", 1),
    scriptStub<kScene>("decreaseCurrentPoints", 1),
    scriptStub<kScene>("decreaseTotalPoints", 1),
    scriptStub<kScene>("decreaseCoins", 1),
    scriptStub<kScene>("currentPoints", 0),
    scriptStub<kScene>("bestPoints", 0),
    scriptStub<kScene>("totalPoints", 0),
    scriptStub<kScene>("currentCoins", 0),
    scriptStub<kScene>("bestCoins", 0),
    scriptStub<kScene>("totalCoins", 0),
    scriptStub<kScene>("currentGlobalPoints", 0),
    scriptStub<kScene>("bestGlobalPoints", 0),
    scriptStub<kScene>("totalGlobalPoints", 0),
    scriptStub<kScene>("currentGlobalCoins", 0),
    scriptStub<kScene>("bestGlobalCoins", 0),
    scriptStub<kScene>("totalGlobalCoins", 0),
    scriptStub<kScene>("coins", 0),
    scriptStub<kScene>("resetPoints", 1),
    scriptStub<kScene>("resetCoins", 1),
    scriptStub<kScene>("resetGlobalPoints", 1),
    scriptStub<kScene>("resetGlobalCoins", 1),
    scriptStub<kScene>("setSpeed", 1),
    scriptStub<kScene>("speed", 0),
    scriptStub<kScene>("setShadowsEnabled", 1),
    scriptStub<kScene>("shadowsEnabled", 0),
    scriptStub<kScene>("setGravity", 3),
    scriptStub<kScene>("gravity", 0),
    scriptStub<kScene>("setBackgroundColor", 3),
    scriptStub<kScene>("backgroundColor", 0),
    JS_FS_END,
};

}  // namespace

const QVScriptClassDefinition kSceneClass{kScene, nullptr, kSceneMethods};
