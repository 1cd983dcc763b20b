#pragma once

#include <memory>
#include <string>

#include "QVMediaImage.h"
#include "engine/math/Vec2.h"

class QVGameBuilder;
class QVModelAssetCharacter;
class QVModelAssetObstacle;
class QVModelLevelSection;
class QVModelObjectAssetUnit;

// The units of the sample's 2D world, in its first section: a walking and a
// rolling enemy, a one-way platform, a moving platform, a permanent spawner of
// rising decorations, a ball that falls through a logic area which throws it
// sideways, a loop path for the character and a group of trees sorted by depth.
namespace QVSampleUnits {
struct Colours {
    static constexpr unsigned char kEnemy[3] = {200, 40, 40};
    static constexpr unsigned char kOneWay[3] = {90, 90, 200};
    static constexpr unsigned char kMoving[3] = {60, 160, 200};
    static constexpr unsigned char kSpark[3] = {220, 60, 200};
    static constexpr unsigned char kBullet[3] = {250, 250, 120};
};
void add(QVGameBuilder& game, QVModelLevelSection& section);
// An obstacle whose idle animation shows one framed picture of its size.
std::shared_ptr<QVModelAssetObstacle> obstacle(QVGameBuilder& game, const std::string& name, int width, int height,
                                               QVMediaImage::Colour fill);
// The obstacle placed in the section as a unit of the object type, moving at the velocity.
std::shared_ptr<QVModelObjectAssetUnit> unit(QVGameBuilder& game, QVModelLevelSection& section, const std::string& name,
                                             const std::shared_ptr<QVModelAssetObstacle>& asset, const char* objectType,
                                             const engine::Vec2& at, const engine::Vec2& velocity);
// A bullet look for the character, which arms it with a gun.
void arm(QVGameBuilder& game, QVModelAssetCharacter& character);
}
