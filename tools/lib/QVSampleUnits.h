#pragma once

class QVGameBuilder;
class QVModelAssetCharacter;
class QVModelLevelSection;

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
// A bullet look for the character, which arms it with a gun.
void arm(QVGameBuilder& game, QVModelAssetCharacter& character);
}
