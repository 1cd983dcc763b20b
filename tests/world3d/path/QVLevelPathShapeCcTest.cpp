/*
 * Checks the meshes QVLevelPathShapeCc builds from hand-made path sections, the texture and strip
 * layout of their vertices, and the cap on ring count. It also checks how a level path entity
 * places nodes along its segments, and how shape bodies enter and leave the physics world. The
 * helper straightSection stands in for a laid section, so most tests need no running world.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/base/AutoreleasePool.h"
#include "model/QVModel.h"
#include "model/components/entities/QVModelLevelPath.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "support/LogCapture.h"
#include "world3d/entities/QVEntityLevelPathCc.h"
#include "world3d/path/PathTestSupport.h"
#include "world3d/path/QVLevelPathShapeCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

namespace {

// Straight segments along -z, each `length` world units, with identity borders.
QVPathSection straightSection(float length, int shape, int segments = 1) {
    // Each segment adds four control points a third of its length apart and the border transform
    // at its start; one closing transform follows the last. For length 300 with 2 segments: points
    // at z 0, -100, -200, -300 and -300 to -600, borders at 0, -300 and -600, total length 600.
    QVPathSection section;
    for (int i = 0; i < segments; ++i) {
        const float z = -length * static_cast<float>(i);
        section.controlPoints.insert(section.controlPoints.end(),
                                     {{0, 0, z}, {0, 0, z - length / 3}, {0, 0, z - 2 * length / 3}, {0, 0, z - length}});
        section.borderTransforms.push_back(engine::Mat4::createTranslation(0, 0, z));
        section.segments.push_back({length, shape, nullptr});
        section.length += length;
    }
    section.borderTransforms.push_back(engine::Mat4::createTranslation(0, 0, -length * static_cast<float>(segments)));
    return section;
}

struct ShapeCase {
    const char* name;
    int segmentShape;
    const char* pathShape;
    float sectionLength;
    int rings;
    // Counts of vertices, not floats; each vertex takes 8 floats, as the size check multiplies.
    size_t vertices;
    size_t indices;
};

using LevelPathShape = PathWorldTest;

TEST_F(LevelPathShape, MeshesFollowTheKindAndTheSectionLength) {
    // The rows expect a strip to give 2 vertices per ring and 6 indices per gap, and a box 8
    // vertices per ring and 24 indices per gap. A length of 2000 gives 36 rings and 100 gives 3.
    // Cylinder and none build no mesh, and an inherited segment takes the path's own Shape
    // attribute.
    const ShapeCase cases[] = {
        {"strip", QVPathShapeKind::kStrip, "kStrip", 2000, 36, 2 * 36, 6 * 35},
        {"short strip", QVPathShapeKind::kStrip, "kStrip", 100, 3, 2 * 3, 6 * 2},
        {"box above", QVPathShapeKind::kCubeInside, "kStrip", 2000, 36, 8 * 36, 24 * 35},
        {"box below", QVPathShapeKind::kCubeOutside, "kStrip", 100, 3, 8 * 3, 24 * 2},
        {"cylinder", QVPathShapeKind::kCylinder, "kStrip", 2000, 0, 0, 0},
        {"none", QVPathShapeKind::kNone, "kStrip", 2000, 0, 0, 0},
        {"inherited", QVPathShapeKind::kInherited, "kCubeOutside", 2000, 36, 8 * 36, 24 * 35},
    };
    for (const ShapeCase& row : cases) {
        auto model = QVModel::makeModel<QVModelLevelPath>("");
        model->attributeAs<QVAttributeStringList>("Shape")->setValue(row.pathShape, true);
        // Built without a world and without the Physics attribute, so every row expects no body.
        QVLevelPathShapeCc* shape = QVLevelPathShapeCc::create(nullptr, model, straightSection(row.sectionLength, row.segmentShape), 0);
        ASSERT_NE(shape, nullptr) << row.name;
        EXPECT_EQ(shape->rings(), row.rings) << row.name;
        EXPECT_EQ(shape->vertices().size(), row.vertices * 8) << row.name;
        EXPECT_EQ(shape->indices().size(), row.indices) << row.name;
        // One mesh when there are vertices, none otherwise.
        EXPECT_EQ(shape->getMeshCount(), row.vertices ? 1 : 0) << row.name;
        EXPECT_EQ(shape->body(), nullptr) << row.name;
    }
}

TEST_F(LevelPathShape, TheTextureRunsAlongTheCurveFromZero) {
    auto model = QVModel::makeModel<QVModelLevelPath>("");
    QVLevelPathShapeCc* shape = QVLevelPathShapeCc::create(nullptr, model, straightSection(2000, QVPathShapeKind::kStrip), 0);
    // Each vertex reads as position in floats 0-2, normal in 3-5 and texture coordinates in 6-7.
    const std::vector<float>& v = shape->vertices();
    // The first vertex's second texture coordinate starts at 0 and the last reaches 2000 × 0.0013
    // = 2.6 at the end of the curve.
    EXPECT_FLOAT_EQ(v[7], 0.0f);
    EXPECT_NEAR(v[v.size() - 1], 2000.0f * 0.0013f, 1e-4f);
    // The strip is 100 units a side of the path for a border scale of 1, its normal up.
    EXPECT_NEAR(v[0], -100.0f, 1e-3f);
    EXPECT_NEAR(v[8], 100.0f, 1e-3f);
    EXPECT_GT(v[4], 0.0f);
}

TEST_F(LevelPathShape, RingsStopWhereSixteenBitIndicesEnd) {
    auto model = QVModel::makeModel<QVModelLevelPath>("");
    LogCapture log;
    QVLevelPathShapeCc* shape = QVLevelPathShapeCc::create(nullptr, model, straightSection(1000000, QVPathShapeKind::kCubeInside), 0);
    // 65535 / 8 = 8191 rings of 8 vertices make 65528 vertices, the most a 16-bit index can still
    // reach.
    EXPECT_EQ(shape->rings(), 65535 / 8);
    EXPECT_LE(shape->vertices().size() / 8, 65535u);
    EXPECT_TRUE(log.contains("Level path segment of 18000 rings cut to 8191"));
}

TEST_F(LevelPathShape, PlacesNodesAlongTheSegmentsAndClampsTheSegment) {
    auto model = QVModel::makeModel<QVModelLevelPath>("");
    QVEntityLevelPathCc* entity = QVEntityLevelPathCc::create(model, nullptr);
    engine::Node* node = engine::Node::create();
    node->setPosition3D(engine::Vec3(1, 2, 3));
    // Before any shapes are built the entity has no section to place on.
    entity->placeOnPath(node, 0.5f);
    EXPECT_EQ(node->getPosition3D(), engine::Vec3(1, 2, 3)) << "no section yet: the node stays";
    // Two segments of 300 give two shape children.
    entity->buildShapes(straightSection(300, QVPathShapeKind::kStrip, 2));
    EXPECT_EQ(entity->getChildrenCount(), 2u);
    const struct {
        float u;
        float z;
    } cases[] = {{1.5f, -450.0f}, {0.0f, 0.0f}, {2.5f, -750.0f}, {-0.5f, 150.0f}};
    for (const auto& row : cases) {
        entity->placeOnPath(node, row.u);
        EXPECT_NEAR(node->getPosition3D().z, row.z, 1e-2f) << row.u;
    }
}

TEST_F(LevelPathShape, ASectionsLevelPathBuildsUnderTheWorldWithBodiesAndPlacedChildren) {
    auto scene = addPathScene();
    auto section = registered<QVModelLevelSection>("Road");
    section->initSectionAttribute()->setValue(true, true);
    addBorder(*section, 0, 0, {0, 0, 0});
    // A middle border of type 2 splits the section at -10 model units (-500 world), so the level
    // path gets two segments, the second drawn as "kCubeInside".
    addBorder(*section, 2, 1, {0, 0, -10}, "kCubeInside");
    addBorder(*section, 1, 255, {0, 0, -20});
    scene->appendChild(section);
    auto levelPath = registered<QVModelLevelPath>("Track");
    levelPath->attributeAs<QVAttributeBool>("Physics")->setValue(true, true);
    section->appendChild(levelPath);
    auto child = QVModel::makeModel<QVModelEntityAsset>("", registered<QVModelAssetObstacle>("Cone"));
    controller->addModel(child);
    levelPath->appendChild(child);
    // 1.5 means halfway into the second 500-unit segment, which is -750 world units.
    levelPath->setChildPosition(child->id(), 1.5f);
    QVScreenScene3D* world = run(scene);
    world->update(kPathTestStep);
    QVEntityLevelPathCc* entity = nullptr;
    for (QVEntityCc* candidate : world->entities())
        if (auto* found = dynamic_cast<QVEntityLevelPathCc*>(candidate)) entity = found;
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->getParent(), world);
    EXPECT_EQ(entity->sectionId(), 1);
    int shapes = 0;
    engine::Node* placement = nullptr;
    for (engine::Node* node : entity->getChildren()) {
        if (auto* shape = dynamic_cast<QVLevelPathShapeCc*>(node)) {
            ++shapes;
            ASSERT_NE(shape->body(), nullptr);
            // Shape bodies use filter group 2 and mask 5, so the group-1 boxes of the linker
            // tests, whose mask includes 2, could meet them.
            EXPECT_EQ(shape->body()->getBroadphaseHandle()->m_collisionFilterGroup, 2);
            EXPECT_EQ(shape->body()->getBroadphaseHandle()->m_collisionFilterMask, 5);
        }
        // Children placed on the path hang under a node with the placement tag, positioned along
        // the path.
        if (node->getTag() == QVScreenScene3D::kPlacementTag) placement = node;
    }
    EXPECT_EQ(shapes, 2);
    ASSERT_NE(placement, nullptr);
    EXPECT_NEAR(placement->getPosition3D().z, -750.0f, 1.0f);
    ASSERT_EQ(placement->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<QVEntityCc*>(placement->getChildren()[0])->getModel(), child);
}

TEST_F(LevelPathShape, ShapeBodiesLeaveTheWorldWithTheirShape) {
    auto scene = addPathScene();
    addSection(*scene, "Init", 10, true);
    QVScreenScene3D* world = run(scene);
    QVDiscreteDynamicsWorld* physics = world->getPhysicsWorld();
    const int before = physics->getNumCollisionObjects();
    auto model = QVModel::makeModel<QVModelLevelPath>("");
    model->attributeAs<QVAttributeBool>("Physics")->setValue(true, true);
    {
        // With a world and Physics on, creation adds one collision object at once.
        QVLevelPathShapeCc* shape = QVLevelPathShapeCc::create(world, model, straightSection(500, QVPathShapeKind::kStrip), 0);
        // The retain and release pair keeps only the autorelease hold, so the shape goes when the
        // pool is drained.
        shape->retain();
        EXPECT_EQ(physics->getNumCollisionObjects(), before + 1);
        shape->release();
    }
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(physics->getNumCollisionObjects(), before);
}

}  // namespace
