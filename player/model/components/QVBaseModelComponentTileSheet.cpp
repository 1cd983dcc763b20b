/*
 * Generated base of the tile sheet component. It holds the Padding attribute, built from a one-row
 * table, plus pairs of a sprite attribute and a point attribute, one pair per image. The pairs are
 * found or created purely by their numbered names. A copy rebuilds its list by looking those names
 * up, and setTileSheetCount deletes the old pairs and creates fresh ones. tileSizes and tilePairs
 * report the pairs in their numbered order.
 */
#include "model/components/QVBaseModelComponentTileSheet.h"

#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {
// Names start at 1, so n = 3 gives "Tile Sheet 3". Both the copy constructor and setTileSheetCount
// use these helpers, so their names always match.
std::string sheetName(std::uint32_t n) { return "Tile Sheet " + std::to_string(n); }
std::string sizeName(std::uint32_t n) { return "Tile Size " + std::to_string(n); }
}  // namespace

const QVAttributeRow QVBaseModelComponentTileSheet::kAttributes[] = {
    {"Padding", &QVBaseModelComponentTileSheet::padding_, 4, QVRowRange::atLeast(2.0)},
};

QVBaseModelComponentTileSheet::QVBaseModelComponentTileSheet(const std::string& name) : QVModelComponent(name) {
    // createAll builds the Padding attribute and sets padding_; a copy uses bindAll to find the
    // attribute again instead.
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelComponentTileSheet::QVBaseModelComponentTileSheet(const QVBaseModelComponentTileSheet& source)
    : QVModelComponent(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
    for (std::uint32_t n = 1;; ++n) {
        auto* sheet = attributeAs<QVAttributeSprite>(sheetName(n));
        auto* size = attributeAs<QVAttributePoint>(sizeName(n));
        // Stops at the first n where either lookup yields null. With sheets 1, 2 and 4 present,
        // only 1 and 2 become pairs.
        if (!sheet || !size) break;
        tilePairs_.emplace_back(sheet, size);
    }
}

void QVBaseModelComponentTileSheet::setTileSheetCount(std::uint32_t count) {
    for (const TilePair& pair : tilePairs_) {
        // The old attributes are deleted before new ones with the same names are created. A count
        // of 0 leaves no pairs at all.
        delete pair.first;
        delete pair.second;
    }
    tilePairs_.clear();
    for (std::uint32_t n = 1; n <= count; ++n) {
        auto* sheet = new QVAttributeSprite(sheetName(n), this);
        auto* size = new QVAttributePoint(sizeName(n), this, 0);
        sheet->setExcludedFromAtlasState(true);
        size->setValue(engine::Vec2(16.0f, 16.0f), true);
        // The value is set before the minimum, and setMinimum re-clamps it. Since 16 ≥ 2, it stays
        // 16 by 16, and both calls are silent.
        size->setMinimum(engine::Vec2(2.0f, 2.0f), true);
        tilePairs_.emplace_back(sheet, size);
    }
}

std::uint32_t QVBaseModelComponentTileSheet::padding() const { return padding_->value(); }

std::shared_ptr<QVModelSpriteContainer> QVBaseModelComponentTileSheet::texture() const {
    return firstChildOfClass<QVModelSpriteContainer>();
}

std::vector<engine::Vec2> QVBaseModelComponentTileSheet::tileSizes() const {
    std::vector<engine::Vec2> sizes;
    // The sizes come out in pair order, which is the numbered order.
    for (const TilePair& pair : tilePairs_) sizes.push_back(pair.second->value());
    return sizes;
}
