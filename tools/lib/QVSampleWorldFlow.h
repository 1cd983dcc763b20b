#pragma once

class QVGameBuilder;
class QVModelScreenScene;
class QVNodeScene;
class QVNodeUI;

// What the sample shows of a 2D world's flow: the world's own pause button
// follows its HUD's "Pause" port to a pause screen with restart buttons
// (Escape goes back to the HUD and resumes), and a world button named like a
// port of the world's node leads to a second world, the "Valley".
namespace QVSampleWorldFlow {
void add(QVGameBuilder& game, QVModelScreenScene& world, QVNodeScene& worldNode, QVNodeUI& hudNode);
}
