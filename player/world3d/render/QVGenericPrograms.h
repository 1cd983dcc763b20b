#pragma once

#include <string>

#include "world3d/render/QVGenericFeatures.h"

class QVScreenScene3D;

namespace engine {
class GLProgramState;
}

// The post-effect programs by kind.
enum class QVPostEffectKind { Simple = 0, GaussianBlur = 1 };

// A new program state of the generic program of the feature set, compiled on
// first use ("Compiling Shader for: <key>"). With `scene` set and a 3D world
// running it carries the scene uniforms. A program that fails to build is
// logged and not cached: the state is then one of the engine's unlit program.
engine::GLProgramState* createGenericProgramState(const QVGenericFeatures& features);
// The ground's program state; null while no 3D world runs.
engine::GLProgramState* createGroundProgramState();
// The post effects' program states (kind 0 simple, 1 Gaussian blur); null for other kinds.
engine::GLProgramState* createPostEffectProgramState(int kind);

// Makes the state draw with the variant of its lit program (a generic program
// with shading, or the ground's) compiled for the lights of a header of
// QVLightCounts, on first use; a state of any other program draws with its own.
void useLightVariant(engine::GLProgramState& state, const std::string& lightsHeader);
// Off, every lit program draws with its own loop over any lights: the
// reference the variants' pictures are compared with. On by default.
void setLightVariantsUsed(bool used);

// The scene uniforms for a world, or "eyePosition" (0, 0, 0) alone without one.
void setSceneUniforms(engine::GLProgramState* state, const QVScreenScene3D* world, bool withFogSwitch);
// The 3D world the UI screen controller runs, or null.
QVScreenScene3D* runningWorld();
