#pragma once

#include "engine/base/AutoreleasePool.h"

// Releases what the current autorelease pool holds, as the end of a frame does.
inline void drainPool() { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }
