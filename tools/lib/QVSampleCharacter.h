#pragma once

class QVGameBuilder;
class QVModel;
class QVModelAssetCharacter;
class QVModelScreen;
class QVModelScreenScene;
class QVNodeUI;

// What the sample shows of the character and the power-ups: the free
// character runs in the Valley past a row of coins, a magnet, a strike, a
// low-gravity power-up and a checkpoint to an end-game power-up whose "End"
// port leads to the Meadow; the Valley's HUD shows the world's coins.
namespace QVSampleCharacter {

// Where the run puts its objects, in design points.
struct Layout {
    static constexpr float kStartX = 150.0f;
    static constexpr float kRunY = 320.0f;
    static constexpr float kFirstCoinX = 300.0f;
    static constexpr float kCoinSpacing = 60.0f;
    static constexpr int kCoinCount = 5;
    static constexpr float kEndX = 1040.0f;
    static constexpr float kCoinsLabelY = 560.0f;
};

// The character's animations, sounds, gameplay settings and three lives.
void equip(QVGameBuilder& game, QVModelAssetCharacter& character);
// The run in the world, its coin text on the HUD and the HUD node's "End" port, which
// the end-game power-up follows, to the target.
void addRun(QVGameBuilder& game, QVModelScreenScene& world, QVModelScreen& hud, QVNodeUI& hudNode,
            const QVModel& endTarget);

}  // namespace QVSampleCharacter
