#pragma once

#include <string>
#include <vector>

namespace engine {

// One texture a material names: its file and what the material uses it for.
struct TextureData {
    enum class Usage { UNKNOWN, DIFFUSE };

    std::string id;
    std::string filename;
    Usage type = Usage::UNKNOWN;
};

// A material of a model file, found by id from the node records' model data.
struct MaterialData {
    std::string id;
    std::vector<TextureData> textures;

    // The first texture of that use; null when the material has none.
    const TextureData* getTextureData(TextureData::Usage type) const {
        for (const TextureData& texture : textures)
            if (texture.type == type) return &texture;
        return nullptr;
    }
};

// The materials of one model file.
struct MaterialDatas {
    std::vector<MaterialData> materials;

    // Null when no material has that id.
    const MaterialData* getMaterialData(const std::string& id) const {
        for (const MaterialData& material : materials)
            if (material.id == id) return &material;
        return nullptr;
    }
    void resetData() { materials.clear(); }
};

}  // namespace engine
