#pragma once

#include "engine/2d/BMFontConfiguration.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/3d/Sprite3DCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/TextureCache.h"

// Gives up everything the engine's singletons and the autorelease pool hold, so a
// test leaves no GL object behind its context. Users before makers: frames and
// fonts before their textures, the director before the programs it draws with;
// cached model data holds GL buffers.
inline void releaseEngineState() {
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    engine::Sprite3DCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::BMFontConfiguration::purgeCachedData();
    engine::TextureCache::destroyInstance();
    engine::Director::destroyInstance();
    engine::GLProgramState::clearSharedStates();
    engine::GLProgramCache::destroyInstance();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}
