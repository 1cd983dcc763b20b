/*
 * Creates program states for the generic, ground and post-effect shaders. Each program is looked
 * up in the engine's program cache by key, or loaded with includes resolved, compiled with a
 * define header and then cached. Programs compiled as lit have their serials recorded, so that
 * useLightVariant can later switch their states to a variant compiled for exact light counts.
 * Scene uniforms are copied once or bound as callbacks that read the running world each time a
 * state is applied.
 */
#include "world3d/render/QVGenericPrograms.h"

#include <unordered_set>

#include "app/QVGraphicsUtils.h"
#include "base/debugLog.h"
#include "engine/3d/Builtin3DPrograms.h"
#include "engine/math/Color4F.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/objects/screens/QVModelScene.h"
#include "screens/QVPScreenUiController.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/render/QVRenderTextureDepth.h"
#include "world3d/render/QVShaderSource.h"
#include "world3d/render/QVShadowmapPass.h"

namespace {

using engine::GLProgram;
using engine::GLProgramState;

struct ProgramSources {
    const char* key;
    const char* notice;  // the name in "Compiling Shader for: %s"
    const char* vertex;
    const char* fragment;
};

const ProgramSources kGround{"MaterialGround", "Ground", "shaders/QVTextureGround.vsh",
                             "shaders/QVTextureGround.fsh"};
// Entries are indexed by QVPostEffectKind values, so this order must match the enum: 0 simple, 1
// Gaussian blur.
const ProgramSources kPostEffects[] = {
    {"SimplePostEffect", "SimplePostEffect", "shaders/QVTextureOverlay.vsh", "shaders/QVTextureSimpleEffects.fsh"},
    {"GaussianBlurPostEffect", "GaussianBlurPostEffect", "shaders/QVTextureOverlay.vsh",
     "shaders/QVTextureGaussianBlur.fsh"},
};

const char* const kDepthOnlyHeader = "#define QV_DEPTH_ONLY\n";

std::string pcfLine() { return gpuAllowsPcfShadows() ? "#define QV_PCF_SHADOWS\n" : ""; }

// The programs whose lighting is compiled per light counts, by serial.
std::unordered_set<std::uint64_t>& litPrograms() {
    // A function-local static, so the set exists before its first use from any caller. It only
    // grows as lit programs are compiled.
    static std::unordered_set<std::uint64_t> serials;
    return serials;
}

enum class Lighting { Unlit, Lit };

bool& lightVariantsUsed() {
    // Starts true, so light variants are used until setLightVariantsUsed(false) turns them off.
    static bool used = true;
    return used;
}

// The cached program, else compiled and cached; a failed one is not cached
// and the engine's unlit program stands in, so callers' uniforms stay harmless.
GLProgram* programFor(const ProgramSources& sources, const std::string& header, Lighting lighting,
                      const char* depthOnlyHeader = nullptr) {
    engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
    // On a cache hit the header, lighting and depth-only arguments are ignored, so the key alone
    // must identify the program.
    if (GLProgram* program = cache->getGLProgram(sources.key)) return program;
    debugLog("Compiling Shader for: %s", sources.notice);
    const std::string vertex = loadShaderSource(sources.vertex);
    const std::string fragment = loadShaderSource(sources.fragment);
    GLProgram* program = GLProgram::createWithByteArrays(vertex.c_str(), fragment.c_str(), header, "");
    if (!program) {
        debugLog("Shader program %s failed to build; drawing unlit", sources.key);
        return engine::getBuiltin3DProgram(GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE);
    }
    cache->addGLProgram(program, sources.key);
    if (lighting == Lighting::Lit) litPrograms().insert(program->serial());
    if (depthOnlyHeader) program->setDepthOnlyHeader(depthOnlyHeader);
    return program;
}

GLProgramState* newState(GLProgram* program) { return program ? GLProgramState::create(program) : nullptr; }

// Divides each channel by 255: a channel of 255 gives 1.0 and one of 128 gives about 0.502.
engine::Vec3 rgb(const engine::Color4F& color) { return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f}; }

}  // namespace

QVScreenScene3D* runningWorld() {
    // Null when no 3D screen is current or the current one is not a QVScreenScene3D.
    return dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
}

GLProgramState* createGenericProgramState(const QVGenericFeatures& features) {
    const std::string key = features.cacheKey();
    // Both key and notice point into key, which lives until programFor has returned and copied it
    // into the cache.
    const ProgramSources sources{key.c_str(), key.c_str(), "shaders/QVGeneric.vsh", "shaders/QVGeneric.fsh"};
    const Lighting lighting = features.shading ? Lighting::Lit : Lighting::Unlit;
    // Shadow casters need only their depth (and what their alpha test cuts away).
    GLProgramState* state =
        newState(programFor(sources, features.header(gpuAllowsPcfShadows()), lighting, kDepthOnlyHeader));
    // Without the scene flag the world is passed as null, so the state gets only a zero
    // "eyePosition".
    if (state) setSceneUniforms(state, features.scene ? runningWorld() : nullptr, false);
    return state;
}

GLProgramState* createGroundProgramState() {
    QVScreenScene3D* world = runningWorld();
    // The ground always needs the world's scene uniforms, so no state is made without a running
    // world.
    if (!world) return nullptr;
    // The ground has no specular light (its intensity is set to 0 below and never changed).
    const std::string header =
        pcfLine() + "#define QV_FEATURE_SHADING\n#define QV_FEATURE_SHADOWS\n#define QV_NO_SPECULAR\n";
    GLProgramState* state = newState(programFor(kGround, header, Lighting::Lit));
    if (state) setSceneUniforms(state, world, true);
    return state;
}

GLProgramState* createPostEffectProgramState(int kind) {
    // Rejects any kind outside 0 and 1 before it is used as an index into the two-entry table.
    if (kind != static_cast<int>(QVPostEffectKind::Simple) && kind != static_cast<int>(QVPostEffectKind::GaussianBlur))
        return nullptr;
    return newState(programFor(kPostEffects[kind], pcfLine(), Lighting::Unlit));
}

void useLightVariant(GLProgramState& state, const std::string& lightsHeader) {
    GLProgram* program = state.getGLProgram();
    // Returns early for a state with no program or a program never marked lit, so only lit
    // programs get a variant.
    if (!program || !litPrograms().count(program->serial())) return;
    // A null variant puts the state back on the program's own code, which loops over any number of
    // lights.
    state.setVariant(lightVariantsUsed() ? program->getVariant(lightsHeader) : nullptr);
}

void setLightVariantsUsed(bool used) { lightVariantsUsed() = used; }

// Values are copied once; fog colour, light matrix, eye and shadow map are
// read from the world whenever the state is applied.
void setSceneUniforms(GLProgramState* state, const QVScreenScene3D* world, bool withFogSwitch) {
    // Only the eye position is given a value, so a world-less program still gets a defined one.
    if (!world) {
        state->setUniformVec3("eyePosition", engine::Vec3(0.0f, 0.0f, 0.0f));
        return;
    }
    const std::shared_ptr<const QVModelLightSun> sun = world->sunModel();
    const QVModelScene& scene = *world->getModel();
    state->setUniformVec3("lightAmbientColor", rgb(sun->ambientColor()));
    // Only the ground's program receives the fog switch; the fog distances are set for every
    // world-bound state.
    if (withFogSwitch) state->setUniformInt("fogEnabled", scene.getFog() ? 1 : 0);
    state->setUniformFloat("fogStartDistance", scene.getFogStartDistance());
    state->setUniformFloat("fogEndDistance", scene.getFogEndDistance());
    state->setUniformFloat("shadowFarPlane", sun->shadowDistance());
    state->setUniformFloat("shadowIntensity", sun->shadowIntensity());
    // The callbacks keep the raw world pointer and read it whenever the state is applied, so the
    // world must outlive the state.
    state->setUniformCallback("fogColor", [world](GLProgram* program, const GLProgram::Uniform* uniform) {
        world->bindFogColor(program, uniform ? uniform->location : -1);
    });
    state->setUniformCallback("worldToLightViewportTexCoord", [world](GLProgram* program, const GLProgram::Uniform* u) {
        world->bindLightMatrix(program, u ? u->location : -1);
    });
    state->setUniformCallback("eyePosition", [world](GLProgram* program, const GLProgram::Uniform* uniform) {
        world->bindEyePosition(program, uniform ? uniform->location : -1);
    });
    // Without a shadow pass the lit stand-in is bound, never texture 0.
    const QVRenderTextureDepth* target = world->shadowmapPass() ? world->shadowmapPass()->getDepthTarget() : nullptr;
    state->setUniformCallback("shadowMapTexture", [target](GLProgram* program, const GLProgram::Uniform* uniform) {
        const int location = uniform ? uniform->location : -1;
        if (target) target->bindShadowMap(program, location);
        else QVRenderTextureDepth::bindLitShadowMap(program, location);
    });
}
