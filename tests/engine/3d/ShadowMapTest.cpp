/*
 * Checks that a plane drawn with a custom shadow program comes out darker where a cube blocks an
 * orthographic light. DepthTarget owns a depth texture and, from its first begin on, a frame
 * buffer that has only that texture attached. ShadowedWorld queues a begin command, a group
 * holding its children, and an end command, then visits the children again for the ordinary pass.
 * begin sends drawing into the depth texture with the light's view-projection loaded as the
 * projection, and end puts back the frame buffer, the viewport and the projection. The plane's
 * program samples the depth texture through a uniform callback that binds it to unit 4, except
 * while the map itself is being drawn.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <fstream>
#include <functional>

#include "engine/3d/Scene3DTest.h"
#include "engine/3d/Sprite3D.h"
#include "engine/base/Director.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/GroupCommand.h"
#include "engine/renderer/Renderer.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

// Side of the square depth texture; begin sets the viewport to the same size, so the light's clip
// space covers the whole texture.
constexpr int kMapSize = 256;
// Both the sampler uniform value and the texture binding in bind use this unit, so the two always
// agree.
constexpr GLuint kShadowUnit = 4;

// A depth-only render target as a shadow map uses it: a 16-bit depth texture
// with depth comparison, attached alone to a frame buffer whose draw and read
// buffers are GL_NONE.
class DepthTarget {
public:
    // Only the texture is made here; the frame buffer waits for the first begin. Any GL error from
    // this setup is kept in setUpError, and the test asserts it before drawing.
    DepthTarget() {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a sample returns the result of comparing the reference depth with
        // the stored depth, which the fragment shader's sampler2DShadow and shadow2DProj need.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // The null data pointer only allocates storage; the light pass writes the depths.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The raw glBindTexture calls went around the engine's gl:: state cache, so the cache is
        // reset and cannot skip a later bind it wrongly thinks is already in place.
        gl::invalidateStateCache();
        setUpError = glGetError();
    }
    // The frame buffer exists only if begin ever ran, hence the check; the texture goes through
    // the engine's wrapper.
    ~DepthTarget() {
        if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
        gl::deleteTexture(texture);
    }

    // Runs when the renderer reaches the begin command.
    void begin(const Mat4& lightViewProjection) {
        // Set first, so that bind, called by the shadow program during this pass, binds 0 instead
        // of the texture that is currently the render target.
        rendering = true;
        // Saved so that end returns to whatever frame buffer the renderer was drawing into, rather
        // than assuming 0.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFrameBuffer);
        // Created lazily, so status keeps its value 0 until the first frame is drawn; the test
        // reads it only after window.draw().
        if (!frameBuffer) makeFrameBuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        // Depth writes must be on for the glClear of the depth buffer to take effect; going
        // through gl:: keeps the engine's cache in step.
        gl::setDepthWrite(true);
        glClear(GL_DEPTH_BUFFER_BIT);
        Director* director = Director::getInstance();
        savedProjection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        // The children's draws now use the light's view-projection in place of the camera's, so
        // they land in the map as the light sees them.
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, lightViewProjection);
        glViewport(0, 0, kMapSize, kMapSize);
    }

    // Undoes begin. The viewport comes back from the camera's default viewport, not from a saved
    // glViewport value, and the final check of the test depends on this.
    void end() {
        rendering = false;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFrameBuffer));
        const Rect& viewport = Camera::getDefaultViewport();
        glViewport(static_cast<GLint>(viewport.origin.x), static_cast<GLint>(viewport.origin.y),
                   static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
        Director::getInstance()->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, savedProjection);
    }

    // The shadow program's sampler: nothing while the map is being drawn.
    void bind(const GLProgram::Uniform* uniform) const {
        // A null uniform leaves the sampler value alone and only binds the texture.
        if (uniform) glUniform1i(uniform->location, static_cast<GLint>(kShadowUnit));
        gl::bindTexture2D(kShadowUnit, rendering ? 0 : texture);
    }

    GLuint texture = 0;
    GLenum setUpError = GL_NO_ERROR;
    // 0 until makeFrameBuffer runs; the test expects GL_FRAMEBUFFER_COMPLETE after a draw.
    GLenum status = 0;

private:
    // Leaves the new frame buffer bound, and begin binds it again right away.
    void makeFrameBuffer() {
        glGenFramebuffers(1, &frameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // No colour attachment: without these the frame buffer is incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }

    GLuint frameBuffer = 0;
    GLint savedFrameBuffer = 0;
    Mat4 savedProjection;
    // True only between begin and end; bind reads it.
    bool rendering = false;
};

// Draws its children twice per frame: into the depth target from the light,
// between a begin and an end command around a render group, then normally.
class ShadowedWorld : public Node {
public:
    // The target and the light are kept as plain pointers and are not retained, so the target must
    // outlive every draw of the world.
    static ShadowedWorld* create(DepthTarget* target, Camera* light) {
        auto* world = new ShadowedWorld();
        world->target_ = target;
        world->light_ = light;
        world->autorelease();
        return world;
    }

    // With its own camera, the children are visited twice: once inside group_ for the depth pass,
    // and once more for the normal pass.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override {
        // Only the world's own camera draws the shadow map.
        if (!isVisitableByVisitingCamera()) {
            // For any other camera the children are visited once, as usual.
            Node::visit(renderer, parentTransform, parentFlags);
            return;
        }
        // The lambda reads the light's matrix when the command runs, not when it is queued.
        queueAsOpaque3D(begin_, [this] { target_->begin(light_->getViewProjectionMatrix()); });
        renderer->addCommand(&begin_);
        // All three commands get global order 0 and the same 3D and opaque flags, and each is set
        // up again on every frame.
        group_.init(0);
        group_.set3D(true);
        group_.setTransparent(false);
        renderer->addCommand(&group_);
        // While the group is pushed, the children's commands go into group_, so they run between
        // begin_ and end_.
        renderer->pushGroup(&group_);
        Node::visit(renderer, parentTransform, parentFlags);
        renderer->popGroup();
        queueAsOpaque3D(end_, [this] { target_->end(); });
        renderer->addCommand(&end_);
        // The second visit queues into the outer queue after end_, so it draws into the window
        // with the camera's projection.
        Node::visit(renderer, parentTransform, parentFlags);
    }

private:
    static void queueAsOpaque3D(CustomCommand& command, std::function<void()> func) {
        command.init(0);
        command.set3D(true);
        command.setTransparent(false);
        command.func = std::move(func);
    }

    DepthTarget* target_ = nullptr;
    Camera* light_ = nullptr;
    CustomCommand begin_, end_;
    GroupCommand group_;
};

// The shadow coordinate is u_lightMatrix (the test's toTexture) applied to the model-view
// position; after the divide by w, its x, y and z fall in 0..1 inside the light's box.
const char* kShadowVert = R"(#version 120
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform mat4 u_MVMatrix;
uniform mat4 u_lightMatrix;
varying vec4 v_shadowCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_shadowCoord = u_lightMatrix * (u_MVMatrix * a_position);
}
)";

// The z bias is scaled by w so that after the divide it is 0.01. lit runs from 0 to 1 and scales
// the colour from half to full: grey 200 gives 200 when lit and 100 in shadow, as the test
// expects.
const char* kShadowFrag = R"(#version 120
uniform sampler2DShadow u_shadowMap;
uniform vec4 u_color;
varying vec4 v_shadowCoord;
void main() {
    vec4 coord = v_shadowCoord;
    coord.z -= 0.01 * coord.w;
    float lit = shadow2DProj(u_shadowMap, coord).r;
    gl_FragColor = vec4(u_color.rgb * (0.5 + 0.5 * lit), 1.0);
}
)";

// A cube from -1 to 1 as .obj text, with quad faces.
const char* kCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

class ShadowMapTest : public Scene3DTest {};

}  // namespace

TEST_F(ShadowMapTest, APlaneIsDarkerUnderACubeThroughADepthTexture) {
    DepthTarget target;
    ASSERT_EQ(target.setUpError, static_cast<GLenum>(GL_NO_ERROR));

    // An orthographic light from the upper left, shining past the cube onto
    // the plane to the right of it.
    Camera* light = Camera::createOrthographic(1, 1, 1, 1);
    // Replaces the placeholder parameters with an 80 x 80 box, near 1 and far 200.
    light->initOrthographic(-40, 40, -40, 40, 1, 200);
    light->setPosition3D(Vec3(-68.7f, 0, 36.8f));
    light->lookAt(Vec3(5, 0, 0));
    // World to depth-texture coordinates.
    Mat4 toTexture = Mat4::createTranslation(0.5f, 0.5f, 0.5f) * Mat4::createScale(0.5f, 0.5f, 0.5f) *
                     light->getViewProjectionMatrix();

    // toTexture above maps the light's clip range -1..1 to 0..1 on each axis, for example clip x
    // 0.2 to 0.5 + 0.5 * 0.2 = 0.6.
    GLProgram* program = GLProgram::createWithByteArrays(kShadowVert, kShadowFrag);
    ASSERT_NE(program, nullptr);
    GLProgramState* receiving = GLProgramState::create(program);
    receiving->setUniformMat4("u_lightMatrix", toTexture);
    receiving->setUniformCallback("u_shadowMap",
                                  [&target](GLProgram*, const GLProgram::Uniform* u) { target.bind(u); });

    ShadowedWorld* world = show(ShadowedWorld::create(&target, light));
    Sprite3D* plane = squareSprite(80, Color3B{200, 200, 200});
    // Only the plane uses the shadow program; the cube keeps its own program and is drawn plain
    // blue in both passes.
    plane->setGLProgramState(receiving);
    world->addChild(plane);
    TempDirectory dir;
    std::ofstream(dir.file("cube.obj")) << kCube;
    Sprite3D* cube = Sprite3D::create(dir.file("cube.obj"));
    ASSERT_NE(cube, nullptr);
    cube->setScale(5.0f);
    // Scaled by 5, the cube spans x -20..-10 and z 5..15, so it sits between the light and the
    // plane.
    cube->setPosition3D(Vec3(-15, 0, 10));
    cube->setColor(Color3B{0, 0, 255});
    world->addChild(cube);
    world->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));

    window.draw();
    // Checked after the draw, because the frame buffer is built in the first begin.
    EXPECT_EQ(target.status, static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Lit plane far left, the shadow right of the centre, the cube itself.
    EXPECT_TRUE(window.regionIs(20, 46, 6, 8, {200, 200, 200}, 4));
    // 100 is half of the plane's 200 grey, which is the fragment shader's value for lit = 0.
    EXPECT_TRUE(window.regionIs(116, 46, 8, 8, {100, 100, 100}, 6));
    EXPECT_TRUE(window.regionIs(40, 46, 8, 8, {0, 0, 255}, 4));
    // The forward pass drew into the window at its own viewport.
    EXPECT_TRUE(window.regionIs(166, 46, 8, 8, {200, 200, 200}, 4));
}
