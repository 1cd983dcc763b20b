#pragma once

#include <memory>

#include "QVMediaImage.h"

class QVGameBuilder;
class QVModel;
class QVModelAssetCharacter;
class QVModelObjectManipulator;
class QVModelScreen;
class QVModelScreenScene;
class QVNodeUI;

// What the sample shows of the character and the power-ups: the free
// character drops onto the Valley's ground and runs under a one-way ledge,
// on which a path lifts it, past a row of coins, a checkpoint, a
// magnet, a strike and a low-gravity power-up to an end-game power-up whose
// "End" port leads to the Meadow; spikes behind its start cost a life; the
// Valley's HUD shows the world's coins and a stick that steers it.
namespace QVSampleCharacter {

// Where the run puts its objects, in design points.
struct Layout {
    static constexpr float kGroundTop = 80.0f;
    static constexpr float kCharacterSide = 60.0f;
    static constexpr float kStartX = 150.0f;
    // Where the character starts, above the ground it drops onto.
    static constexpr float kDropY = 220.0f;
    // The character's centre while it stands on the ground.
    static constexpr float kRunY = kGroundTop + kCharacterSide / 2.0f;
    static constexpr float kSpikesX = 40.0f;
    static constexpr float kFirstCoinX = 300.0f;
    static constexpr float kCoinSpacing = 60.0f;
    static constexpr int kCoinCount = 5;
    static constexpr float kEndX = 1040.0f;
    static constexpr float kCheckpointX = 600.0f;
    static constexpr float kCoinsLabelY = 560.0f;
    static constexpr float kCoinsLabelScale = 2.0f;
    // A one-way ledge above the standing character's head, just right of where it starts.
    static constexpr float kLedgeLeft = 190.0f;
    static constexpr float kLedgeRight = 400.0f;
    static constexpr float kLedgeTop = 158.0f;
    static constexpr float kLedgeThickness = 10.0f;
    // The path on the ledge: it takes a character coming within reach of its start up
    // and along, and lets it go at its end; speed in metres a second.
    static constexpr float kLiftX = 318.0f;
    static constexpr float kLiftReach = 30.0f;
    static constexpr float kLiftRise = 150.0f;
    static constexpr float kLiftRun = 150.0f;
    static constexpr float kLiftSpeed = 6.0f;
    // The HUD's stick, in drag style; its touch area is 100 points times its scale.
    static constexpr float kStickX = 900.0f;
    static constexpr float kStickY = 420.0f;
    static constexpr float kStickScale = 2.0f;
};

// The picture that shows where a HUD's stick is: a ring round its touch area
// and a knob at its centre, of 100 points before the stick's scale.
struct StickPicture {
    static constexpr QVMediaImage::Colour kRing{245, 245, 245, 255};
    static constexpr QVMediaImage::Colour kKnob{235, 120, 40, 255};
    static constexpr float kRingRadius = 47.0f;
    static constexpr float kRingWidth = 5.0f;
    static constexpr float kKnobRadius = 16.0f;
};

// The stick on the HUD with its picture under it: the stick itself draws nothing.
void addStick(QVGameBuilder& game, QVModelScreen& hud, const std::shared_ptr<QVModelObjectManipulator>& stick);
// The character's animations, sounds, gameplay settings and three lives.
void equip(QVGameBuilder& game, QVModelAssetCharacter& character);
// The run in the world, its coin text on the HUD and the HUD node's "End" port, which
// the end-game power-up follows, to the target.
void addRun(QVGameBuilder& game, QVModelScreenScene& world, QVModelScreen& hud, QVNodeUI& hudNode,
            const QVModel& endTarget);

}  // namespace QVSampleCharacter
