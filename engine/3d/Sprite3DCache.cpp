/*
 * Keeps loaded model data under string keys in a lazily created, process-wide singleton that owns
 * each entry outright. Each Sprite3DData in turn holds one reference on every vertex data and
 * program state added to it, and gives them back when it is destroyed.
 */
#include "engine/3d/Sprite3DCache.h"

#include "engine/3d/MeshVertexData.h"
#include "engine/renderer/GLProgramState.h"

namespace engine {

namespace {

Sprite3DCache* instance = nullptr;

}  // namespace

Sprite3DData::~Sprite3DData() {
    // These releases match the retains in the add methods; a null program state was stored without
    // a retain, hence the check.
    for (MeshVertexData* data : meshVertexDatas_) data->release();
    for (GLProgramState* state : programStates_)
        if (state) state->release();
}

void Sprite3DData::addMeshVertexData(MeshVertexData* data) {
    if (!data) return;
    data->retain();
    meshVertexDatas_.push_back(data);
}

void Sprite3DData::addGLProgramState(GLProgramState* state) {
    if (state) state->retain();
    programStates_.push_back(state);
}

Sprite3DCache* Sprite3DCache::getInstance() {
    if (!instance) instance = new Sprite3DCache();
    return instance;
}

void Sprite3DCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

Sprite3DData* Sprite3DCache::getSpriteData(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.get();
}

bool Sprite3DCache::addSprite3DData(const std::string& key, std::unique_ptr<Sprite3DData> data) {
    if (!data) return false;
    // try_emplace leaves an existing entry untouched; the rejected data is destroyed when this
    // call returns.
    return entries_.try_emplace(key, std::move(data)).second;
}

void Sprite3DCache::removeSprite3DData(const std::string& key) { entries_.erase(key); }

void Sprite3DCache::removeAllSprite3DData() { entries_.clear(); }

}  // namespace engine
