/*
 * Checks how the camera entity follows a scene path: its position tracks the path anchor, its
 * rotation looks ahead by an advance distance, it can keep its height level on a ramp, and leaning
 * adds no roll on a straight path. Every test builds a one-section path through runOnPath, runs
 * the world, and then reads the camera's position or rotation quaternion. The forward helper
 * reduces a rotation to the direction it faces, so rotations can be compared by where they look.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/entities/QVModelCamera.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/path/PathTestSupport.h"

namespace {

class CameraPathFollow : public PathWorldTest {
protected:
    // A world on one section from the origin to `end` (model units), its camera following the path.
    QVScreenScene3D* runOnPath(const engine::Vec3& end, const std::string& positionFollow,
                               const std::string& rotationFollow, float advance, float leaning = 0.0f) {
        // The section is flagged as the initial one and gets two borders, from the origin and at
        // `end`. The camera is appended after the section so the world builds it with the path
        // already in place.
        auto scene = addPathScene();
        auto section = registered<QVModelLevelSection>("Init");
        section->initSectionAttribute()->setValue(true, true);
        addBorder(*section, 0, 0, {0, 0, 0});
        addBorder(*section, 1, 255, end);
        scene->appendChild(section);
        auto camera = registered<QVModelCamera>("Camera");
        camera->setProjection("kPerspective");
        camera->attributeAs<QVAttributeStringList>("Position Follow")->setValue(positionFollow, true);
        camera->attributeAs<QVAttributeStringList>("Rotation Follow")->setValue(rotationFollow, true);
        camera->attributeAs<QVAttributeFloat>("Rotation Advance")->setValue(advance, true);
        camera->attributeAs<QVAttributeFloat>("Leaning Factor")->setValue(leaning, true);
        scene->appendChild(camera);
        QVScreenScene3D* world = run(scene);
        // Twenty steps at speed 5 move the anchor well along the section before anything is
        // measured.
        world->setSpeed(5.0f);
        steps(world, 20);
        // Full smoothing followed by one more camera update lets the rotation reach its target in
        // that single step, so the tests can compare it with the path's own transform to within
        // 1e-3.
        world->getCameraEntity()->setRotationFollowSmooth(1.0f);
        world->getCameraEntity()->update(kPathTestStep);
        return world;
    }

    // Rotating -Z gives the direction the camera looks along.
    static engine::Vec3 forward(const engine::Quaternion& q) { return q * engine::Vec3(0, 0, -1); }
};

TEST_F(CameraPathFollow, ThePositionFollowsTheAnchor) {
    QVScreenScene3D* world = runOnPath({0, 0, -20}, "-1", "0", 0);
    const engine::Vec3 anchor = world->getScenePath()->getAnchorPosition();
    // The anchor must have moved far from the origin, so matching the camera to it cannot pass by
    // both staying at the start.
    EXPECT_LT(anchor.z, -90.0f);
    const engine::Vec3 camera = world->getCameraEntity()->engine::Node::getPosition3D();
    EXPECT_NEAR(camera.distance(anchor), 0.0f, 1e-3f);
}

TEST_F(CameraPathFollow, TheRotationLooksAheadAlongTheBend) {
    QVScreenScene3D* world = runOnPath({-10, 0, -10}, "0", "-1", 400);
    const QVScenePath& path = *world->getScenePath();
    engine::Vec3 position;
    engine::Quaternion expected;
    // The expected rotation is the path's transform 400 units past the current path position, the
    // same distance as the camera's rotation advance.
    ASSERT_TRUE(path.getTransformAtDistance(path.getPathPosition() + 400, position, expected, false));
    const engine::Quaternion turned = world->getCameraEntity()->getRotationQuat();
    EXPECT_NEAR(forward(turned).distance(forward(expected)), 0.0f, 1e-3f);
    // Without this check, a path whose look-ahead point was still on the straight part could pass
    // trivially; a sideways x component shows the bend was reached.
    EXPECT_GT(std::fabs(forward(turned).x), 0.05f) << "ahead the path turns";
}

TEST_F(CameraPathFollow, KeptHeightLooksLevelUpARamp) {
    const engine::Vec3 ramp(0, 5, -20);
    // The same ramp, rising 5 over 20, is run twice with only the rotation mode changed. The first
    // run must tilt up with the slope, and the second must keep the forward direction horizontal.
    const float climbing = forward(runOnPath(ramp, "0", "-1", 200)->getCameraEntity()->getRotationQuat()).y;
    const float level = forward(runOnPath(ramp, "0", "-2", 200)->getCameraEntity()->getRotationQuat()).y;
    EXPECT_GT(climbing, 0.1f);
    EXPECT_NEAR(level, 0.0f, 1e-3f);
}

TEST_F(CameraPathFollow, LeaningAddsNoRollOnAStraightPath) {
    QVScreenScene3D* world = runOnPath({0, 0, -20}, "0", "-1", 0, 1.0f);
    const engine::Quaternion rotation = world->getCameraEntity()->getRotationQuat();
    // With a leaning factor of 1, the camera still faces -Z and its up vector stays +Y, so no roll
    // was added.
    EXPECT_NEAR(forward(rotation).z, -1.0f, 1e-3f);
    EXPECT_NEAR((rotation * engine::Vec3(0, 1, 0)).y, 1.0f, 1e-3f);
}

}  // namespace
