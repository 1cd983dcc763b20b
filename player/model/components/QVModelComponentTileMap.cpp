/*
 * Keeps the tile size of each tile-map image in step with the image. On any attribute change it
 * looks for that attribute among the tile pairs from the second pair on. When a pair's sprite
 * attribute matches and has a sprite, it sets that pair's size from the first frame. It then hands
 * the change to QVModel's handler.
 */
#include "model/components/QVModelComponentTileMap.h"

#include "engine/math/Size.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {
constexpr float kGridColumns = 5.0f;
constexpr float kGridRows = 4.0f;
}  // namespace

QVModelComponentTileMap::QVModelComponentTileMap(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentTileMap::QVModelComponentTileMap(const QVModelComponentTileMap& source) : QVModelIdentity(source) {}

void QVModelComponentTileMap::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    const auto& pairs = tilePairs();
    // The loop starts at 1, so the first pair's size is never derived here.
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        if (pairs[i].first != attribute) continue;
        if (const auto& container = pairs[i].first->sprite()) {
            // For example, a first frame of 320 by 200 gives tiles of 64 by 50 (320 / 5 and 200 /
            // 4).
            const engine::Size frame = container->getFrameSizeAt(0.0f);
            pairs[i].second->setValue(engine::Vec2(frame.width / kGridColumns, frame.height / kGridRows), true);
        }
        break;
    }
    // This is reached for every attribute, matched or not.
    QVModel::attributeChanged(attribute, changeKind);
}
