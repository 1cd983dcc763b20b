#pragma once

#include <memory>

class QVGameBuilder;
class QVModelScreen;
class QVNodeScene;

// What the sample shows of the 2D objects: a loading counter on the loading
// screen, an animated image that hides itself and a score on the menu, and a
// 2D world, reached from the menu's "MEADOW" button, with two backgrounds of
// different speeds, an image, a distance and three level sections of boxes.
// Answers the world's node.
namespace QVSampleObjects {
std::shared_ptr<QVNodeScene> add(QVGameBuilder& game, QVModelScreen& menu);
}
