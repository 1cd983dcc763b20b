/*
 * Checks camera behaviour in a rendered scene: the default camera each scene has, projection and
 * unprojection between world and screen, frustum culling, camera passes ordered by depth and
 * filtered by camera mask, the viewport under a resolution policy, and orthographic set-up. A
 * recorder node queues a custom render command that notes which camera was visiting when the node
 * was drawn, so tests can compare passes after the window draws. The expected numbers fit a design
 * area of 200 x 100 points.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/RenderSceneTest.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

// Records which camera visits it in each pass.
class PassRecorder : public Node {
public:
    // The autorelease pool holds the first reference; adding the node to the scene keeps it alive.
    static PassRecorder* create() {
        auto* n = new PassRecorder();
        n->autorelease();
        return n;
    }
    // Runs once per camera pass that includes the node; the single command member is
    // re-initialised each time and then queued for the renderer.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
        command.init(0, transform, flags);
        Camera* camera = Camera::getVisitingCamera();
        // The camera is captured when the command is queued, because the visiting camera changes
        // between passes and is cleared after drawing; the lambda appends it only when the
        // renderer executes the command.
        command.func = [this, camera] { executed.push_back(camera); };
        renderer->addCommand(&command);
    }
    CustomCommand command;
    std::vector<Camera*> executed;
};

class CameraTest : public RenderSceneTest {};

}  // namespace

TEST_F(CameraTest, EverySceneHasADefaultCamera) {
    Camera* camera = scene->getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Camera::getDefaultCamera(), camera);
    EXPECT_EQ(camera->getCameraFlag(), CameraFlag::DEFAULT);
    EXPECT_EQ(camera->getDepth(), 0);
    EXPECT_EQ(camera->getType(), Camera::Type::PERSPECTIVE);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // It shows the design area one point to one pixel on the z = 0 plane.
    Vec2 p = camera->projectGL(Vec3(50, 25, 0));
    EXPECT_NEAR(p.x, 50, 0.01);
    EXPECT_NEAR(p.y, 25, 0.01);
    // project uses a y-down screen: 100 - 25 = 75 in the 100-point-high view.
    Vec2 down = camera->project(Vec3(50, 25, 0));
    EXPECT_NEAR(down.y, 75, 0.01);
}

TEST_F(CameraTest, UnprojectInvertsProject) {
    Camera* camera = scene->getDefaultCamera();
    Vec3 world(120, 30, -40);
    Vec2 screen = camera->projectGL(world);
    Vec2 onPlane;
    // The plane is the z = 0 plane of a node moved to z = -40, so the ray through the screen point
    // should meet it at the world point's x and y.
    ASSERT_TRUE(camera->screenPointToNodePlane(screen, Mat4::createTranslation(0, 0, -40), &onPlane));
    EXPECT_NEAR(onPlane.x, 120, 0.05);
    EXPECT_NEAR(onPlane.y, 30, 0.05);
    // Depths 0 and 1 give the points on the near and far planes under the same screen point.
    Vec3 nearPoint = camera->unprojectGL(Vec3(screen.x, screen.y, 0));
    Vec3 farPoint = camera->unprojectGL(Vec3(screen.x, screen.y, 1));
    // The world point lies on the segment between the near and far points.
    Vec3 a = world - nearPoint, b = farPoint - nearPoint;
    // |a x b| / |b| is the distance of the world point from the line through the near and far
    // points, which should be about zero.
    EXPECT_NEAR(a.cross(b).length() / b.length(), 0.0, 0.05);
}

TEST_F(CameraTest, UnprojectedDepthRunsFromTheNearPlaneToTheFarPlane) {
    // The default camera looks down -z from its position; the orthographic
    // one from the origin. Depth 0.5 is the middle of the depth buffer: half
    // way for an orthographic view, 2nf / (n + f) away for a perspective one.
    Camera* perspective = scene->getDefaultCamera();
    Camera* orthographic = Camera::createOrthographic(200, 100, 10, 90);
    struct Case {
        Camera* camera;
        float depth;
        float distance;
    };
    // Perspective depth is not linear: n = 10 and f = 90 would put depth 0.5 at 2 * 10 * 90 / 100
    // = 18, whereas the orthographic case puts it at the midpoint, 50.
    const float n = perspective->getNearPlane(), f = perspective->getFarPlane();
    const Case cases[] = {
        {perspective, 0.0f, n},       {perspective, 0.5f, 2 * n * f / (n + f)}, {perspective, 1.0f, f},
        {orthographic, 0.0f, 10.0f}, {orthographic, 0.5f, 50.0f},              {orthographic, 1.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.camera == perspective ? "perspective" : "orthographic") << " depth "
                                        << c.depth);
        // Distances are measured along -z from each camera's own z.
        const float eyeZ = c.camera->getPosition3D().z;
        Vec3 up = c.camera->unprojectGL(Vec3(100, 50, c.depth));
        EXPECT_NEAR(up.x, 100, 0.01);
        EXPECT_NEAR(up.y, 50, 0.01);
        // The tolerance scales with the expected distance, so far-plane values are not held to an
        // absolute bound.
        EXPECT_NEAR(eyeZ - up.z, c.distance, c.distance * 1e-4);
        // The y-down form is the same point seen from the top edge.
        Vec3 down = c.camera->unproject(Vec3(100, 30, c.depth));
        EXPECT_NEAR(down.y, c.camera->unprojectGL(Vec3(100, 70, c.depth)).y, 0.01);
    }
}

TEST_F(CameraTest, FrustumTestRejectsBoxesOutsideTheView) {
    Camera* camera = scene->getDefaultCamera();
    AABB inside(Vec3(90, 40, -5), Vec3(110, 60, 5));
    AABB leftOf(Vec3(-500, 40, -5), Vec3(-400, 60, 5));
    AABB behind(Vec3(90, 40, 1000), Vec3(110, 60, 1100));
    AABB straddling(Vec3(-50, 40, -5), Vec3(10, 60, 5));
    // A box wholly inside counts as visible, and so does one crossing the left edge at x = 0;
    // boxes lying entirely outside, to the left or far along +z, are rejected.
    EXPECT_TRUE(camera->isVisibleInFrustum(&inside));
    EXPECT_FALSE(camera->isVisibleInFrustum(&leftOf));
    EXPECT_FALSE(camera->isVisibleInFrustum(&behind));
    EXPECT_TRUE(camera->isVisibleInFrustum(&straddling));
}

TEST_F(CameraTest, PassesRunByDepthAndDrawOnlyMaskedNodes) {
    Camera* high = Camera::createOrthographic(200, 100, -100, 100);
    high->setCameraFlag(CameraFlag::USER2);
    high->setDepth(5);
    Camera* low = Camera::createOrthographic(200, 100, -100, 100);
    low->setCameraFlag(CameraFlag::USER1);
    low->setDepth(-3);
    scene->addChild(high);
    scene->addChild(low);
    // Cameras are listed by ascending depth: -3, then the default camera's 0, then 5.
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{low, scene->getDefaultCamera(), high}));

    PassRecorder* both = PassRecorder::create();
    // The mask ORs both user flags, so this node is drawn in each pass whose camera flag is in the
    // mask; the other recorder keeps the default mask and is seen only by the default camera.
    both->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1) | static_cast<unsigned short>(CameraFlag::USER2));
    PassRecorder* plain = PassRecorder::create();
    scene->addChild(both);
    scene->addChild(plain);
    window.draw();
    EXPECT_EQ(both->executed, (std::vector<Camera*>{low, high}));
    EXPECT_EQ(plain->executed, (std::vector<Camera*>{scene->getDefaultCamera()}));
    // Once drawing ends, no camera is left as the visiting one.
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr);

    // A hidden camera runs no pass, so only the high camera draws the node.
    low->setVisible(false);
    both->executed.clear();
    window.draw();
    EXPECT_EQ(both->executed, (std::vector<Camera*>{high}));

    high->removeFromParent();
    // Removing a camera from the scene drops it from the list, leaving two of the three.
    EXPECT_EQ(scene->getCameras().size(), 2u);
}

TEST_F(CameraTest, TwoCamerasDrawTheirOwnNodes) {
    // The second camera looks at the area 100 points to the right, so its
    // node at x = 150 appears at x = 50.
    Camera* side = Camera::createOrthographic(200, 100, -100, 100);
    side->setCameraFlag(CameraFlag::USER1);
    side->setPosition(100, 0);
    side->setDepth(1);
    scene->addChild(side);
    Sprite* red = solidSprite(20, 20, {255, 0, 0, 255});
    red->setPosition(150, 50);
    Sprite* blue = solidSprite(20, 20, {0, 0, 255, 255});
    blue->setPosition(150, 50);
    blue->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(red);
    scene->addChild(blue);
    window.draw();
    // The checked 14-pixel squares lie inside the 20-point sprites and away from their edges.
    EXPECT_TRUE(window.regionIs(143, 43, 14, 14, {255, 0, 0}));
    EXPECT_TRUE(window.regionIs(43, 43, 14, 14, {0, 0, 255}));
    // The strip between the two sprites is expected to stay black, with neither camera drawing
    // there.
    EXPECT_TRUE(window.regionIs(95, 40, 10, 20, {0, 0, 0}));
}

TEST(CameraViewport, DefaultViewportFollowsTheResolutionPolicy) {
    // The window is 400 x 200 and the design area 200 x 200, so the expected viewport is 200 x
    // 200, offset by (400 - 200) / 2 = 100 pixels to leave equal bars on both sides.
    RenderTestWindow window(400, 200, 200, 200, ResolutionPolicy::SHOW_ALL);
    // Skips instead of failing where no window can be created.
    if (!window.ok()) GTEST_SKIP() << "no window";
    window.run(Scene::create());
    window.draw();
    const Rect& viewport = Camera::getDefaultViewport();
    EXPECT_FLOAT_EQ(viewport.origin.x, 100);
    EXPECT_FLOAT_EQ(viewport.origin.y, 0);
    EXPECT_FLOAT_EQ(viewport.size.width, 200);
    EXPECT_FLOAT_EQ(viewport.size.height, 200);
    GLint gl[4] = {};
    // GL_VIEWPORT holds x, y, width and height, so the GL state must match the engine's viewport.
    glGetIntegerv(GL_VIEWPORT, gl);
    EXPECT_EQ(gl[0], 100);
    EXPECT_EQ(gl[2], 200);
}

TEST_F(CameraTest, ACustomProjectionReplacesTheInitialisedOne) {
    Camera* camera = Camera::createPerspective(60, 2, 1, 100);
    Mat4 custom = Mat4::createOrthographicOffCenter(0, 10, 0, 10, -1, 1);
    // Setting a projection matrix replaces the one from createPerspective, and the view-projection
    // follows it.
    camera->setProjectionMatrix(custom);
    EXPECT_EQ(camera->getProjectionMatrix(), custom);
    EXPECT_EQ(camera->getViewProjectionMatrix(), custom);
}

namespace {

struct OrthoCase {
    const char* name;
    Vec3 world;
    Vec2 screen;
};

// Lets gtest print each case by its name instead of as raw bytes.
void PrintTo(const OrthoCase& c, std::ostream* out) { *out << c.name; }

class OrthographicCamera : public CameraTest, public ::testing::WithParamInterface<OrthoCase> {};

}  // namespace

// Edges given as six values: the box from (-10, -5) to (10, 5) fills the
// 200 x 100 view, seen from (0, 0, 50) down -z.
TEST_P(OrthographicCamera, SixValuesPutTheirBoxOnTheWholeView) {
    // The first call only makes the camera; initOrthographic then replaces its box with explicit
    // edges.
    Camera* camera = Camera::createOrthographic(200, 100, 1, 100);
    camera->initOrthographic(-10, 10, -5, 5, 1, 100);
    camera->setPosition3D(Vec3(0, 0, 50));
    EXPECT_EQ(camera->getType(), Camera::Type::ORTHOGRAPHIC);
    EXPECT_FLOAT_EQ(camera->getNearPlane(), 1);
    EXPECT_FLOAT_EQ(camera->getFarPlane(), 100);
    // The view-projection is composed as projection times view.
    EXPECT_EQ(camera->getViewProjectionMatrix(), camera->getProjectionMatrix() * camera->getViewMatrix());
    Vec2 screen = camera->projectGL(GetParam().world);
    EXPECT_NEAR(screen.x, GetParam().screen.x, 1e-3);
    EXPECT_NEAR(screen.y, GetParam().screen.y, 1e-3);
}

// The 20-unit width maps onto 200 pixels, which is 10 pixels per unit, so x = 5 lands at (5 + 10)
// * 10 = 150; an orthographic projection ignores z.
INSTANTIATE_TEST_SUITE_P(Points, OrthographicCamera,
                         ::testing::Values(OrthoCase{"BottomLeft", {-10, -5, 0}, {0, 0}},
                                           OrthoCase{"TopRight", {10, 5, 0}, {200, 100}},
                                           OrthoCase{"Centre", {0, 0, 0}, {100, 50}},
                                           OrthoCase{"DepthDoesNotMatter", {5, 0, -30}, {150, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, TheZoomFormShowsFromTheOrigin) {
    // This form maps the 400 x 200 area starting at the origin onto the 200 x 100 view, which
    // halves coordinates: (200, 50) becomes (100, 25).
    Camera* camera = Camera::createOrthographic(400, 200, 1, 100);
    camera->setPosition3D(Vec3(0, 0, 50));
    Vec2 screen = camera->projectGL(Vec3(200, 50, 0));
    EXPECT_NEAR(screen.x, 100, 1e-3);
    EXPECT_NEAR(screen.y, 25, 1e-3);
}
