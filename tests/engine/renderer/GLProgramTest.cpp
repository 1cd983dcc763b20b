/*
 * Covers GLProgram and GLProgramState against a real GL context. Tests check how source is
 * composed with a header, which locations attributes get, how compile and link failures are
 * logged, and the built-in program cache. They also cover uploading every uniform kind, callbacks,
 * texture units, variants built from an extra header, and which program a state draws with,
 * depth-only drawing included. GL tests use a fixture that skips without a context and releases
 * the engine's shared state afterwards; the source tests need no GL.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLContextTest.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Every attribute feeds the varying, so the linker drops none as unused and each keeps a location
// to check.
const char* kVertex = R"(
attribute vec4 a_position;
attribute vec3 a_normal;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
attribute vec2 a_texCoord;
attribute vec2 a_texCoord1;
uniform mat4 u_MVPMatrix;
varying vec4 v_mix;
void main() {
    v_mix = vec4(a_normal, 1.0) + a_blendWeight + a_blendIndex + vec4(a_texCoord, a_texCoord1);
    gl_Position = u_MVPMatrix * a_position;
}
)";

// Every uniform takes part in the result, and the u_mode branch keeps both samplers in use, so
// each one has a location.
const char* kFragment = R"(
uniform float u_scale;
uniform int u_mode;
uniform vec2 u_v2;
uniform vec3 u_v3;
uniform vec4 u_v4;
uniform mat4 u_m4;
uniform float u_floats[3];
uniform vec3 u_vecs[2];
uniform sampler2D u_texture0;
uniform sampler2D u_extra;
varying vec4 v_mix;
void main() {
    vec4 c = v_mix * u_scale + vec4(u_v2, 0.0, 0.0) + vec4(u_v3, 0.0) + u_v4 + u_m4 * v_mix;
    c += vec4(u_floats[0] + u_floats[2], u_vecs[1]);
    if (u_mode == 1) c += texture2D(u_texture0, u_v2) + texture2D(u_extra, u_v2);
    gl_FragColor = c;
}
)";

class GLProgramTest : public GLContextTest {};

}  // namespace

TEST(GLProgramSource, HeaderGoesAfterAVersionLine) {
    EXPECT_EQ(GLProgram::composeSource("#version 120\nvoid main(){}", "#define A\n"),
              "#version 120\n#define A\nvoid main(){}");
    // The leading spaces and \r\n of the version line are kept, and a header without a newline
    // gets one.
    EXPECT_EQ(GLProgram::composeSource("  #version 120\r\nx", "#define A"), "  #version 120\r\n#define A\nx");
}

TEST(GLProgramSource, HeaderGoesInFrontWithoutAVersionLine) {
    EXPECT_EQ(GLProgram::composeSource("void main(){}", "#define A\n"), "#define A\nvoid main(){}");
    // An empty header leaves the source unchanged.
    EXPECT_EQ(GLProgram::composeSource("void main(){}", ""), "void main(){}");
}

TEST_F(GLProgramTest, AttributesSitInTheEngineSlots) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    // The expected locations do not follow declaration order: a_normal is declared second yet sits
    // at 6, and a_texCoord, declared fifth, sits at 2.
    EXPECT_EQ(program->getAttribLocation("a_position"), 0);
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);
    EXPECT_EQ(program->getAttribLocation("a_texCoord1"), 3);
    EXPECT_EQ(program->getAttribLocation("a_normal"), 6);
    EXPECT_EQ(program->getAttribLocation("a_blendWeight"), 7);
    EXPECT_EQ(program->getAttribLocation("a_blendIndex"), 8);
}

TEST_F(GLProgramTest, CompileAndLinkFailuresAreLoggedWithTheDriversText) {
    struct Case {
        const char* vertex;
        const char* fragment;
        std::string prefix;
    } cases[] = {
        {"void main() { not glsl }", kFragment, "GLProgram: vertex shader failed to compile: "},
        {kVertex, "void main() { not glsl }", "GLProgram: fragment shader failed to compile: "},
        {"void unused() {}", "void main() { gl_FragColor = vec4(1.0); }", "GLProgram: failed to link: "},
    };
    // A fresh capture per case, so each failure must give exactly one line.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(GLProgram::createWithByteArrays(c.vertex, c.fragment), nullptr) << c.prefix;
        ASSERT_EQ(log.lines().size(), 1u) << c.prefix;
        const std::string line = log.lines()[0];
        EXPECT_EQ(line.rfind(c.prefix, 0), 0u) << line;
        // Something must follow the prefix: the driver's log text.
        EXPECT_GT(line.size(), c.prefix.size()) << line;
    }
}

TEST_F(GLProgramTest, HeaderDefinesReachTheCompiler) {
    const char* vertex = "#version 110\nattribute vec4 a_position;\nvoid main() { gl_Position = a_position; }";
    const char* fragment = "#version 110\nvoid main() { gl_FragColor = vec4(COLOUR); }";
    // Without a header COLOUR is undefined, so the fragment shader fails.
    EXPECT_EQ(GLProgram::createWithByteArrays(vertex, fragment), nullptr);
    EXPECT_NE(GLProgram::createWithByteArrays(vertex, fragment, "#define COLOUR 1.0\n"), nullptr);
    // The fourth argument, given as NAME=VALUE, also defines COLOUR.
    EXPECT_NE(GLProgram::createWithByteArrays(vertex, fragment, "", "COLOUR=0.5"), nullptr);
}

TEST_F(GLProgramTest, BuiltinProgramsAreCached) {
    for (const char* name : {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgram::SHADER_NAME_POSITION_TEXTURE,
                             GLProgram::SHADER_NAME_POSITION_COLOR, GLProgram::SHADER_NAME_POSITION_U_COLOR})
        EXPECT_NE(GLProgramCache::getInstance()->getGLProgram(name), nullptr) << name;
    // An unknown name gives null.
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("missing"), nullptr);
}

TEST_F(GLProgramTest, StateUploadsEveryKindOfValue) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformFloat("u_scale", 2.5f);
    state->setUniformInt("u_mode", 1);
    state->setUniformVec2("u_v2", Vec2(1, 2));
    state->setUniformVec3("u_v3", Vec3(3, 4, 5));
    state->setUniformVec4("u_v4", Vec4(6, 7, 8, 9));
    Mat4 m = Mat4::createTranslation(1, 2, 3);
    state->setUniformMat4("u_m4", m);
    const float floats[3] = {0.5f, 1.5f, 2.5f};
    state->setUniformFloatv("u_floats", 3, floats);
    const Vec3 vecs[2] = {Vec3(1, 1, 1), Vec3(2, 3, 4)};
    state->setUniformVec3v("u_vecs", 2, vecs);
    // None of the values set above reaches the GL program before this call.
    state->applyUniforms();
    GLuint id = program->getProgram();

    GLfloat f[16] = {};
    glGetUniformfv(id, program->getUniformLocation("u_scale"), f);
    EXPECT_FLOAT_EQ(f[0], 2.5f);
    GLint i = 0;
    glGetUniformiv(id, program->getUniformLocation("u_mode"), &i);
    EXPECT_EQ(i, 1);
    glGetUniformfv(id, program->getUniformLocation("u_v3"), f);
    EXPECT_FLOAT_EQ(f[2], 5.0f);
    glGetUniformfv(id, program->getUniformLocation("u_m4"), f);
    // GL returns the matrix column by column, so the translation 1, 2, 3 sits in elements 12, 13
    // and 14.
    EXPECT_FLOAT_EQ(f[12], 1.0f);
    EXPECT_FLOAT_EQ(f[14], 3.0f);
    // Array elements are looked up by their GL name; u_floats[2] is the third value, 2.5.
    glGetUniformfv(id, glGetUniformLocation(id, "u_floats[2]"), f);
    EXPECT_FLOAT_EQ(f[0], 2.5f);
    glGetUniformfv(id, glGetUniformLocation(id, "u_vecs[1]"), f);
    EXPECT_FLOAT_EQ(f[1], 3.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLProgramTest, CallbacksRunOnEveryApply) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    int calls = 0;
    state->setUniformCallback("u_scale", [&](GLProgram* p, const GLProgram::Uniform* u) {
        ++calls;
        ASSERT_NE(u, nullptr);
        // Writes the call count, so after two applies the uniform holds 2.
        p->setUniformLocationWith1f(u->location, static_cast<float>(calls));
    });
    state->applyUniforms();
    state->applyUniforms();
    EXPECT_EQ(calls, 2);
    GLfloat f = 0;
    glGetUniformfv(program->getProgram(), program->getUniformLocation("u_scale"), &f);
    EXPECT_FLOAT_EQ(f, 2.0f);
}

TEST_F(GLProgramTest, TexturesGetUnitsByName) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    // u_extra is set before u_texture0, and then set again.
    state->setUniformTexture("u_extra", GLuint(0));
    state->setUniformTexture("u_texture0", GLuint(0));
    state->setUniformTexture("u_extra", GLuint(0));
    // u_texture0 still gets unit 0 and u_extra unit 1; setting u_extra a second time does not move
    // it.
    EXPECT_EQ(state->getTextureUnit("u_texture0"), 0u);
    EXPECT_EQ(state->getTextureUnit("u_extra"), 1u);
    state->applyUniforms();
    GLint unit = -1;
    glGetUniformiv(program->getProgram(), program->getUniformLocation("u_extra"), &unit);
    // After apply, the sampler uniform holds its unit number.
    EXPECT_EQ(unit, 1);
}

TEST_F(GLProgramTest, UniformsTheProgramLacksAreIgnored) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    // A name for which the program has no uniform.
    state->setUniformFloat("u_notThere", 1.0f);
    state->applyUniforms();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLProgramTest, BindingsMadeInACallbackDoNotConfuseLaterBinds) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kFragment);
    ASSERT_NE(program, nullptr);
    GLuint textures[2];
    glGenTextures(2, textures);
    gl::bindTexture2D(0, textures[0]);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformCallback("u_scale", [&](GLProgram*, const GLProgram::Uniform*) {
        // Changes the active unit and the binding directly in GL, bypassing gl::bindTexture2D.
        glActiveTexture(GL_TEXTURE4);
        glBindTexture(GL_TEXTURE_2D, textures[1]);
    });
    state->applyUniforms();
    // Must land on unit 0, although the callback left unit 4 active.
    gl::bindTexture2D(0, textures[1]);
    glActiveTexture(GL_TEXTURE0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // textures[1] bound on unit 0 shows the bind was neither skipped nor sent to unit 4.
    EXPECT_EQ(static_cast<GLuint>(bound), textures[1]);
    glDeleteTextures(2, textures);
}

TEST_F(GLProgramTest, SharedStatesAreReleasedWhenTheDirectorEnds) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    ASSERT_NE(program, nullptr);
    // Empties the autorelease pool first, so pending releases do not change the count measured
    // next.
    PoolManager::getInstance()->getCurrentPool()->clear();
    const unsigned held = program->getReferenceCount();
    GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(program);
    ASSERT_NE(shared, nullptr);
    // The shared state holds one reference to its program.
    EXPECT_EQ(program->getReferenceCount(), held + 1);

    Director::getInstance();
    Director::destroyInstance();
    EXPECT_EQ(program->getReferenceCount(), held) << "the shared state let go of its program";
}

namespace {

// Draws its colour, or a fixed one where the variant's define is set.
const char* kVariantFragment = R"(
uniform float u_scale;
uniform vec4 u_v4;
void main() {
#ifdef FIXED
    gl_FragColor = u_v4;
#else
    gl_FragColor = u_v4 * u_scale;
#endif
}
)";

}  // namespace

TEST_F(GLProgramTest, AVariantIsCompiledOnceWithTheExtraHeaderAndKeptWithItsProgram) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kVariantFragment);
    ASSERT_NE(program, nullptr);
    // A variant is not built until it is first asked for.
    EXPECT_FALSE(program->hasVariant("#define FIXED\n"));
    GLProgram* fixed = program->getVariant("#define FIXED\n");
    ASSERT_NE(fixed, nullptr);
    EXPECT_TRUE(program->hasVariant("#define FIXED\n"));
    // The second call returns the same program already built.
    EXPECT_EQ(program->getVariant("#define FIXED\n"), fixed);
    // A variant is a separately built program with its own serial.
    EXPECT_NE(fixed->serial(), program->serial());
    EXPECT_NE(program->getUniform("u_scale"), nullptr);
    // With FIXED defined, u_scale goes unused, so the variant has no such uniform.
    EXPECT_EQ(fixed->getUniform("u_scale"), nullptr) << "the define took the scale out";
}

TEST_F(GLProgramTest, AVariantThatFailsToBuildIsNullAndTriedOnce) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kVariantFragment);
    ASSERT_NE(program, nullptr);
    LogCapture log;
    // The #error line makes the build fail.
    EXPECT_EQ(program->getVariant("#error not built\n"), nullptr);
    const size_t lines = log.lines().size();
    EXPECT_EQ(program->getVariant("#error not built\n"), nullptr);
    // The second call logs nothing new: the failure is remembered, not retried.
    EXPECT_EQ(log.lines().size(), lines);
}

// The state's values reach whichever program it draws with, the program
// itself again once the variant is dropped.
TEST_F(GLProgramTest, AStateUploadsItsValuesToTheVariantItDrawsWith) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kVariantFragment);
    ASSERT_NE(program, nullptr);
    GLProgram* fixed = program->getVariant("#define FIXED\n");
    ASSERT_NE(fixed, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformFloat("u_scale", 2.0f);
    state->setUniformVec4("u_v4", Vec4(1, 2, 3, 4));
    state->applyUniforms();
    // From here on, the state applies its values to the fixed variant.
    state->setVariant(fixed);
    EXPECT_EQ(state->getProgramInUse(), fixed);
    state->setUniformVec4("u_v4", Vec4(5, 6, 7, 8));
    state->applyUniforms();
    GLfloat f[4] = {};
    glGetUniformfv(fixed->getProgram(), fixed->getUniformLocation("u_v4"), f);
    EXPECT_FLOAT_EQ(f[3], 8.0f);
    glGetUniformfv(program->getProgram(), program->getUniformLocation("u_v4"), f);
    EXPECT_FLOAT_EQ(f[3], 4.0f) << "the program itself kept its last values";
    // Dropping the variant returns the state to the program, which then receives the latest value,
    // 8.
    state->setVariant(nullptr);
    state->applyUniforms();
    glGetUniformfv(program->getProgram(), program->getUniformLocation("u_v4"), f);
    EXPECT_FLOAT_EQ(f[3], 8.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Drawing depth only, a state of a program with a depth-only header uses that
// variant of its program, not the variant it otherwise draws with; without a
// header, or when the variant cannot be built, it draws with the program in use.
TEST_F(GLProgramTest, DepthOnlyDrawingUsesTheDepthOnlyVariantWhereTheProgramHasOne) {
    GLProgram* program = GLProgram::createWithByteArrays(kVertex, kVariantFragment);
    ASSERT_NE(program, nullptr);
    GLProgram* lit = program->getVariant("#define LIT\n");
    ASSERT_NE(lit, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    state->setVariant(lit);
    // Without a depth-only header, depth drawing uses the variant in use.
    EXPECT_EQ(state->getProgramFor(true), lit) << "no depth-only header";

    program->setDepthOnlyHeader("#define FIXED\n");
    GLProgram* depthOnly = state->getProgramFor(true);
    // The depth-only program is the base program's variant for the header, not a variant of lit.
    EXPECT_EQ(depthOnly, program->getVariant("#define FIXED\n"));
    EXPECT_EQ(state->getProgramFor(false), lit);
    // A clone resolves depth drawing to the same program.
    EXPECT_EQ(state->clone()->getProgramFor(true), depthOnly);

    state->setUniformVec4("u_v4", Vec4(1, 2, 3, 4));
    // apply with an explicit program uploads the state's values to that program.
    state->apply(*depthOnly, Mat4::IDENTITY, Mat4::IDENTITY);
    GLfloat f[4] = {};
    glGetUniformfv(depthOnly->getProgram(), depthOnly->getUniformLocation("u_v4"), f);
    EXPECT_FLOAT_EQ(f[3], 4.0f);

    LogCapture log;
    program->setDepthOnlyHeader("#error not built\n");
    // When the header fails to build, depth drawing falls back to the variant in use; the capture
    // holds the build failure's log.
    EXPECT_EQ(state->getProgramFor(true), lit);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
