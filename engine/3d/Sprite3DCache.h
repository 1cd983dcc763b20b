#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/3d/MaterialData.h"
#include "engine/3d/NodeData.h"

namespace engine {

class GLProgramState;
class MeshVertexData;

// What later sprites of one model file are built from: the GL vertex data
// (shared, not copied), the program state each mesh started with, and the
// node and material records. Holds a reference to each vertex data and state.
class Sprite3DData {
public:
    Sprite3DData() = default;
    Sprite3DData(const Sprite3DData&) = delete;
    Sprite3DData& operator=(const Sprite3DData&) = delete;
    ~Sprite3DData();

    void addMeshVertexData(MeshVertexData* data);
    // One per mesh, in mesh order; null where a mesh had none.
    void addGLProgramState(GLProgramState* state);
    const std::vector<MeshVertexData*>& getMeshVertexDatas() const { return meshVertexDatas_; }
    const std::vector<GLProgramState*>& getGLProgramStates() const { return programStates_; }

    std::unique_ptr<NodeDatas> nodedatas = std::make_unique<NodeDatas>();
    std::unique_ptr<MaterialDatas> materialdatas = std::make_unique<MaterialDatas>();

private:
    std::vector<MeshVertexData*> meshVertexDatas_;
    std::vector<GLProgramState*> programStates_;
};

// Model data by key (a model file's path) for the life of the process.
class Sprite3DCache {
public:
    static Sprite3DCache* getInstance();
    // Frees every entry (with its GL buffers: while the GL context exists).
    static void destroyInstance();

    // Null when nothing is under the key.
    Sprite3DData* getSpriteData(const std::string& key) const;
    // False (and the data dropped) when the key already has data.
    bool addSprite3DData(const std::string& key, std::unique_ptr<Sprite3DData> data);
    void removeSprite3DData(const std::string& key);
    void removeAllSprite3DData();

private:
    Sprite3DCache() = default;

    std::map<std::string, std::unique_ptr<Sprite3DData>> entries_;
};

}  // namespace engine
