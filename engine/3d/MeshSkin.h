#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec4.h"

namespace engine {

// What a skinned mesh draws with: the matrix palette, three vec4 rows (the
// upper three rows of a bone's skinning matrix) per bone, uploaded as
// "u_matrixPalette". Whoever animates the bones keeps the palette current.
class MeshSkin : public Ref {
public:
    // Every bone at rest: identity rows.
    static MeshSkin* create(size_t boneCount) {
        auto* skin = new MeshSkin();
        skin->palette_.resize(boneCount * 3);
        for (size_t i = 0; i < skin->palette_.size(); ++i) {
            size_t row = i % 3;
            skin->palette_[i] = Vec4(row == 0 ? 1.0f : 0.0f, row == 1 ? 1.0f : 0.0f, row == 2 ? 1.0f : 0.0f, 0.0f);
        }
        skin->autorelease();
        return skin;
    }

    size_t getBoneCount() const { return palette_.size() / 3; }
    const std::vector<Vec4>& getMatrixPalette() const { return palette_; }
    // Three rows per bone; a trailing partial bone is dropped.
    void setMatrixPalette(std::vector<Vec4> palette) {
        palette.resize(palette.size() - palette.size() % 3);
        palette_ = std::move(palette);
    }

private:
    MeshSkin() = default;

    std::vector<Vec4> palette_;
};

}  // namespace engine
