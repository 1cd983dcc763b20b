/*
 * Tests the polygon and circle shape models: turning points into a Box2D fixture at a scale (20
 * points per metre, y turned over), refusing degenerate or overflowing shapes, the editor's
 * convexity test, point editing and its notifications, default shapes, record round trips, and
 * creation through the controller and cloning. polygonOf adds its points with the silent flag,
 * which ChangesNotifyUnlessSilent shows raises no event. Record tests call installShapeKeys first
 * so the "points" and "oneWayCollisionVector" keys exist.
 */
#include <gtest/gtest.h>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "model/ModelTestSupport.h"
#include "model/QVModelController.h"
#include "model/resources/shapes/QVModelCircle.h"
#include "model/resources/shapes/QVModelPolygon.h"

using engine::Size;
using engine::Vec2;

namespace {

std::shared_ptr<QVModelPolygon> polygonOf(std::initializer_list<Vec2> points) {
    auto polygon = std::static_pointer_cast<QVModelPolygon>(QVModelPolygon::create());
    for (const Vec2& p : points) polygon->addPoint(p, true);
    return polygon;
}

std::shared_ptr<QVModelCircle> newCircle() { return std::static_pointer_cast<QVModelCircle>(QVModelCircle::create()); }

void installShapeKeys() { installModelKeys({"points", "oneWayCollisionVector"}); }

}  // namespace

// 20 points per metre: 0.8 points at scale 1 is 0.04 m, 1.2 points is 0.06 m.
TEST(ModelPolygon, ShapeConversionFollowsScaleWeldingAndShape) {
    // Points within 0.04 m of each other leave only two distinct points and no shape, while 0.06 m
    // keeps three; scale enters before that distance, so 0.6 points at scale 2 is 0.06 m.
    const struct {
        const char* what;
        std::initializer_list<Vec2> points;
        float scaleX, scaleY;
        bool shape;
    } cases[] = {
        {"triangle", {{0, 0}, {40, 0}, {0, 40}}, 1, 1, true},
        {"two points 0.04 m apart", {{0, 0}, {40, 0}, {40, 0.8f}}, 1, 1, false},
        {"two points 0.06 m apart", {{0, 0}, {40, 0}, {40, 1.2f}}, 1, 1, true},
        {"0.6 points apart at scale 2 is 0.06 m", {{0, 0}, {40, 0}, {40, 0.6f}}, 2, 2, true},
        {"clockwise", {{0, 0}, {0, 40}, {40, 40}, {40, 0}}, 1, 1, true},
        {"concave: Box2D takes the hull", {{0, 0}, {40, 0}, {20, 10}, {40, 40}, {0, 40}}, 1, 1, true},
        {"two points", {{0, 0}, {40, 0}}, 1, 1, false},
        {"collinear", {{0, 0}, {20, 0}, {40, 0}}, 1, 1, false},
        {"flattened by a zero scale", {{0, 0}, {40, 0}, {0, 40}}, 1, 0, false},
        {"no points", {}, 1, 1, false},
        {"beyond the float range once scaled", {{0, 0}, {3e38f, 0}, {0, 3e38f}}, 1e9f, 1e9f, false},
    };
    for (const auto& c : cases) {
        auto polygon = polygonOf(c.points);
        const auto fixture = polygon->createShape(c.scaleX, c.scaleY);
        // definition.shape must point at the fixture's own shape, or be null with it, and
        // canCreateShape must agree with createShape in every case.
        EXPECT_EQ(fixture.shape != nullptr, c.shape) << c.what;
        EXPECT_EQ(fixture.definition.shape, fixture.shape.get()) << c.what;
        EXPECT_EQ(polygon->canCreateShape(c.scaleX, c.scaleY), c.shape) << c.what;
    }
}

TEST(ModelPolygon, ShapeIsInMetresWithYTurnedOver) {
    // 40 points across is 2 m, and 20 points up becomes -1 m once y is turned over.
    auto polygon = polygonOf({{0, 0}, {40, 0}, {40, 20}});
    const auto fixture = polygon->createShape(1, 1);
    ASSERT_TRUE(fixture.shape);
    const auto& shape = static_cast<const b2PolygonShape&>(*fixture.shape);
    ASSERT_EQ(shape.m_count, 3);
    b2Vec2 low(100, 100);
    b2Vec2 high(-100, -100);
    for (int i = 0; i < 3; ++i) {
        low = b2Min(low, shape.m_vertices[i]);
        high = b2Max(high, shape.m_vertices[i]);
    }
    EXPECT_FLOAT_EQ(low.x, 0.0f);
    EXPECT_FLOAT_EQ(high.x, 2.0f);
    EXPECT_FLOAT_EQ(low.y, -1.0f);
    EXPECT_FLOAT_EQ(high.y, 0.0f);
    // The fixture also carries friction 0.2, density 0 and a filter of category 0x0001 that
    // collides with every category.
    EXPECT_FLOAT_EQ(fixture.definition.friction, 0.2f);
    EXPECT_FLOAT_EQ(fixture.definition.density, 0.0f);
    EXPECT_EQ(fixture.definition.filter.categoryBits, 0x0001);
    EXPECT_EQ(fixture.definition.filter.maskBits, 0xFFFF);
}

TEST(ModelPolygon, TenAddedPointsStayAndBox2DTakesTheFirstEight) {
    auto polygon = std::static_pointer_cast<QVModelPolygon>(QVModelPolygon::create());
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees (0.6283 rad) apart on a circle of radius 100, so all lie on the
        // convex hull.
        const float angle = static_cast<float>(i) * 0.6283185f;
        polygon->addPoint({100.0f * std::cos(angle), 100.0f * std::sin(angle)}, true);
    }
    EXPECT_EQ(polygon->pointCount(), 10);
    const auto fixture = polygon->createShape(1, 1);
    ASSERT_TRUE(fixture.shape);
    // The model keeps all ten points, but the Box2D polygon holds at most eight vertices.
    EXPECT_EQ(static_cast<const b2PolygonShape&>(*fixture.shape).m_count, 8);
}

TEST(ModelPolygon, CircleBecomesABox2DCircle) {
    auto circle = newCircle();
    circle->addPoint({10, 20});
    circle->addPoint({40, 20});
    // Centre (10, 20) and a point 30 away on the edge; at scale 2 the centre is (20, 40) points,
    // that is (1, -2) m, and the radius is 60 points, 3 m.
    const auto fixture = circle->createShape(2, 2);
    ASSERT_TRUE(fixture.shape);
    const auto& shape = static_cast<const b2CircleShape&>(*fixture.shape);
    EXPECT_FLOAT_EQ(shape.m_p.x, 1.0f);
    EXPECT_FLOAT_EQ(shape.m_p.y, -2.0f);
    EXPECT_FLOAT_EQ(shape.m_radius, 3.0f);
    // With x scale -2 and y scale 5 the radius is still 3 m, the same as at scale 2.
    EXPECT_FLOAT_EQ(circle->createShape(-2, 5).shape->m_radius, 3.0f);
    EXPECT_TRUE(circle->canCreateShape(1, 1));
    // A circle without points cannot make a shape, and neither can one whose scale overflows.
    EXPECT_FALSE(newCircle()->canCreateShape(1, 1));
    EXPECT_FALSE(circle->canCreateShape(1e38f, 1));
    EXPECT_FALSE(circle->createShape(1e38f, 1).shape);
}

TEST(ModelPolygon, ValidityIsTheEditorsConvexityTest) {
    EXPECT_TRUE(polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}})->isValid());
    EXPECT_TRUE(polygonOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}})->isValid());
    // The point (4, 4) dents the square inwards, so the polygon is not convex; either winding of a
    // convex square is valid.
    EXPECT_FALSE(polygonOf({{0, 0}, {10, 0}, {4, 4}, {0, 10}})->isValid());
    EXPECT_FALSE(polygonOf({{0, 0}, {10, 0}})->isValid());
    EXPECT_TRUE(newCircle()->isValid());
}

TEST(ModelPolygon, PointEditingKeepsOrderAndIgnoresBadIndexes) {
    auto polygon = polygonOf({{1, 1}, {2, 2}});
    // Inserting past the end (index 5 of 2) is ignored, but index 2, equal to the count, appends;
    // after inserting at 0 and removing index 1 the list is (0,0), (2,2), (3,3), then setPoint(0)
    // moves the first point.
    polygon->insertPoint(5, {9, 9});
    EXPECT_EQ(polygon->pointCount(), 2);
    polygon->insertPoint(2, {3, 3});
    polygon->insertPoint(0, {0, 0});
    polygon->removePoint(1);
    polygon->removePoint(10);
    polygon->setPoint(0, {-1, -1});
    polygon->setPoint(3, {7, 7});
    EXPECT_EQ(polygon->points(), (std::vector<Vec2>{{-1, -1}, {2, 2}, {3, 3}}));
    // An index out of range reads as the zero vector.
    EXPECT_EQ(polygon->pointAt(3), Vec2());
}

TEST(ModelPolygon, ChangesNotifyUnlessSilent) {
    auto polygon = polygonOf({});
    RecordingConsumer consumer;
    polygon->addConsumer(&consumer);
    polygon->addPoint({1, 1}, true);
    // Silent edits raise no event, and clearing an empty list raises none even when not silent.
    polygon->clearPoints(true);
    EXPECT_TRUE(consumer.events.empty());
    polygon->clearPoints();
    EXPECT_TRUE(consumer.events.empty());  // nothing to clear
    polygon->addPoint({1, 1});
    polygon->setPoint(0, {2, 2});
    polygon->removePoint(0);
    // Each of the three edits that are not silent raises one event.
    EXPECT_EQ(consumer.events.size(), 3u);
    polygon->removeConsumer(&consumer);
}

TEST(ModelPolygon, DefaultShapes) {
    auto box = polygonOf({});
    box->addDefaultShape(Size(0, 50), Vec2());
    // With width 0 and height 50 the box is 120 by 80 about the origin.
    EXPECT_EQ(box->points(), (std::vector<Vec2>{{-60, -40}, {60, -40}, {60, 40}, {-60, 40}}));
    auto offsetBox = polygonOf({{1, 1}});
    offsetBox->addDefaultShape(Size(10, 20), Vec2(1, 2));
    // The box keeps the existing point and is appended after it; its centre is minus the offset,
    // so a 10 by 20 box at offset (1, 2) spans x -6..4 and y -12..8.
    EXPECT_EQ(offsetBox->points(), (std::vector<Vec2>{{1, 1}, {-6, -12}, {4, -12}, {4, 8}, {-6, 8}}));

    auto circle = newCircle();
    circle->addDefaultShape(Size(0, 50), Vec2());
    // The same zero width gives a circle of radius 10.
    EXPECT_FLOAT_EQ(circle->radius(), 10.0f);
    auto defaultCircle = newCircle();
    defaultCircle->addDefaultShape(Size(), Vec2(5, 5));
    // An empty size gives a circle centred at minus the offset, (-5, -5), with its edge point 30
    // to the right.
    EXPECT_EQ(defaultCircle->points(), (std::vector<Vec2>{{-5, -5}, {25, -5}}));
}

TEST(ModelPolygon, CircleEditing) {
    auto circle = newCircle();
    circle->insertPoint(3, {100, 100});
    // Inserting into an empty circle gives the default pair (0, 0) and (30, 0) rather than the
    // given point; further inserts and adds leave two points.
    EXPECT_EQ(circle->points(), (std::vector<Vec2>{{0, 0}, {30, 0}}));
    circle->insertPoint(0, {100, 100});
    circle->addPoint({100, 100});
    EXPECT_EQ(circle->pointCount(), 2);
    circle->setPoint(0, {10, 10});
    // Moving the centre moves the edge point by the same (10, 10), so the radius stays 30.
    EXPECT_EQ(circle->points(), (std::vector<Vec2>{{10, 10}, {40, 10}}));
    circle->setPoint(1, {10, 30});
    EXPECT_FLOAT_EQ(circle->radius(), 20.0f);
    // Removing index 7, far beyond the two points, still empties the circle, and the radius
    // becomes 0.
    circle->removePoint(7);
    EXPECT_TRUE(circle->isEmpty());
    EXPECT_FLOAT_EQ(circle->radius(), 0.0f);
}

TEST(ModelPolygon, RecordRoundTripKeepsPointsAndTheOneWayVector) {
    installShapeKeys();
    auto polygon = polygonOf({{0, 0}, {10.5f, -3}, {4, 8}});
    polygon->setOneWayCollisionVector({0, 1});
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    polygon->pack(written);
    msgpack::object_handle keep;
    const QVMessagePackMap read = throughBuffer(written, keep);

    auto loaded = std::static_pointer_cast<QVModelPolygon>(QVModelPolygon::create());
    loaded->unpack(read);
    // The id, the points and the one-way vector all come back through the byte buffer.
    EXPECT_EQ(loaded->id(), polygon->id());
    EXPECT_EQ(loaded->points(), polygon->points());
    EXPECT_EQ(loaded->getOneWayCollisionVector(), Vec2(0, 1));
}

TEST(ModelPolygon, AnEmptyPolygonWritesAnEmptyPointList) {
    installShapeKeys();
    auto polygon = polygonOf({});
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    polygon->pack(written);
    // Unlike an empty skeleton, an empty polygon still writes "points", as an empty array.
    const msgpack::object* points = written.find("points");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->type, msgpack::type::ARRAY);
    EXPECT_EQ(points->via.array.size, 0u);
}

TEST(ModelPolygon, ARecordKeepsAtMostEightPoints) {
    installShapeKeys();
    auto polygon = polygonOf({});
    for (int i = 0; i < 10; ++i) polygon->addPoint({static_cast<float>(i), 0}, true);
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    polygon->pack(written);
    msgpack::object_handle keep;
    auto loaded = std::static_pointer_cast<QVModelPolygon>(QVModelPolygon::create());
    loaded->unpack(throughBuffer(written, keep));
    // Reloading a record made from ten points yields eight.
    EXPECT_EQ(loaded->pointCount(), 8);
}

TEST(ModelPolygon, MistypedPointsRaiseATypeError) {
    installShapeKeys();
    const struct {
        const char* what;
        // Captureless lambdas convert to this function pointer, so each case builds its bad value
        // in the zone of its own pass.
        msgpack::object (*make)(msgpack::zone&);
    } cases[] = {
        {"not an array", [](msgpack::zone& z) { return msgpack::object(5, z); }},
        {"a point of three numbers",
         [](msgpack::zone& z) { return msgpack::object(std::vector<std::vector<float>>{{1, 2, 3}}, z); }},
        {"a point holding a string",
         [](msgpack::zone& z) { return msgpack::object(std::vector<std::vector<std::string>>{{"a", "b"}}, z); }},
    };
    for (const auto& c : cases) {
        msgpack::zone zone;
        QVMessagePackMap map(zone);
        map.setObject("points", c.make(zone));
        auto polygon = polygonOf({});
        EXPECT_THROW(polygon->unpack(map), msgpack::type_error) << c.what;
    }
}

TEST(ModelPolygon, ControllerMakesRegisteredPolygons) {
    auto* controller = QVModelController::shared();
    controller->clean();
    auto polygon = controller->createPolygon();
    // The controller's polygon has an empty name and is registered under its id, and sharedPtr
    // returns the same object.
    EXPECT_EQ(polygon->name(), "");
    EXPECT_EQ(controller->getModelById(polygon->id()), polygon);
    EXPECT_EQ(polygon->sharedPtr(), polygon);
}

TEST(ModelPolygon, CloneCopiesThePointsAndTheClass) {
    auto circle = newCircle();
    circle->addDefaultShape(Size(), Vec2());
    auto copy = circle->clone(false, false);
    // The clone keeps the circle class, not just the polygon base, and the same points.
    EXPECT_STREQ(copy->className(), "QVModelCircle");
    EXPECT_EQ(std::static_pointer_cast<QVModelCircle>(copy)->points(), circle->points());
}
