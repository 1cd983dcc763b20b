#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/resources/QVModelComponent.h"

class QVAttributePoint;
class QVAttributeSprite;
class QVAttributeUInt;
class QVModelSpriteContainer;

// Generated half of the tile sheet: images cut into tiles with the padding between them,
// and per image ("Tile Sheet n") the size of its tiles ("Tile Size n"), n from 1.
class QVBaseModelComponentTileSheet : public QVModelComponent {
public:
    using TilePair = std::pair<QVAttributeSprite*, QVAttributePoint*>;

    explicit QVBaseModelComponentTileSheet(const std::string& name);
    // Rebuilds the pairs from the copy's attributes, up to the first gap in the numbering.
    QVBaseModelComponentTileSheet(const QVBaseModelComponentTileSheet& source);

    // Drops every pair's attributes and creates count pairs anew, 16 by 16 tiles each.
    virtual void setTileSheetCount(std::uint32_t count);

    std::uint32_t padding() const;
    // The first child that is exactly a sprite container, or none.
    std::shared_ptr<QVModelSpriteContainer> texture() const;
    std::vector<engine::Vec2> tileSizes() const;
    const std::vector<TilePair>& tilePairs() const { return tilePairs_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeUInt* padding_ = nullptr;
    std::vector<TilePair> tilePairs_;
};
