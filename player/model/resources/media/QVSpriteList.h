#pragma once

#include <memory>
#include <vector>

class QVModel;
class QVModelSprite;

// The children of a model that are exactly sprite models (a subclass does not
// count), in the order they were added. The sprite container and the atlas keep
// one each, maintained from their child notifications.
class QVSpriteList {
public:
    using Sprites = std::vector<std::shared_ptr<QVModelSprite>>;

    void add(const std::shared_ptr<QVModel>& child);
    // Erases the first entry holding the same object.
    void remove(const std::shared_ptr<QVModel>& child);
    void clear() { sprites_.clear(); }

    const Sprites& sprites() const { return sprites_; }
    std::size_t size() const { return sprites_.size(); }
    bool empty() const { return sprites_.empty(); }

private:
    Sprites sprites_;
};
