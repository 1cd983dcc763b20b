#pragma once

#include <memory>
#include <string>

#include "engine/math/Vec2.h"

class QVGameBuilder;
class QVModelObjectBackground;
class QVModelObjectLabel;
class QVModelScreen;
class QVNodeScene;

#include "QVMediaImage.h"

// What the sample shows of the 2D objects: a loading counter on the loading
// screen, an animated image that hides itself and a score on the menu, and a
// 2D world, reached from the menu's "MEADOW" button, with a sky and two
// backgrounds of different speeds, an image, the distance and the best
// distance named by captions, the selected character and three level sections
// of ground and boxes, each with a sign, that follow one another for good.
// Answers the world's node.
namespace QVSampleObjects {

// Where the Meadow puts its texts and its character, in design points.
struct Meadow {
    static constexpr float kCaptionX = 110.0f;
    static constexpr float kNumberX = 250.0f;
    static constexpr float kDistanceY = 600.0f;
    static constexpr float kBestY = 560.0f;
    static constexpr float kSignX = 800.0f;
    static constexpr float kSignY = 420.0f;
    static constexpr float kRunnerX = 200.0f;
    static constexpr float kRunnerY = 150.0f;
    // The sun, clear of the HUD's buttons.
    static constexpr float kSunX = 568.0f;
    static constexpr float kSunY = 570.0f;
    // The share of the picture's width left of the frame that pushes the character on.
    static constexpr float kFrameLeft = 0.2f;
    static constexpr QVMediaImage::Colour kSky{120, 180, 230, 255};
};

std::shared_ptr<QVNodeScene> add(QVGameBuilder& game, QVModelScreen& menu);

// A text of the game's font with the action ("kCustomVector", "kScoreVector", ...).
std::shared_ptr<QVModelObjectLabel> label(QVGameBuilder& game, const std::string& name, const std::string& action,
                                          const engine::Vec2& position);
// The depth of the worlds' background layers.
constexpr int kBackgroundDepth = -2;
// A background layer centred on the design area, so that its strip of the
// tile reaches past both edges, moving at the speed, behind the world's objects.
std::shared_ptr<QVModelObjectBackground> background(QVGameBuilder& game, const std::string& name, QVMediaImage tile,
                                                    float y, float speed);
// A fixed text that names a number beside it.
std::shared_ptr<QVModelObjectLabel> caption(QVGameBuilder& game, const std::string& text, const engine::Vec2& position);

}  // namespace QVSampleObjects
