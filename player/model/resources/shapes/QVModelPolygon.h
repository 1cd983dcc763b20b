#pragma once

#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "model/QVModel.h"
#include "model/QVModelIdentity.h"

// A collision outline in editor points: the corners of a convex polygon, in
// order. The 2D world turns it into a Box2D fixture at 20 points per metre with
// y turned over.
class QVModelPolygon : public QVModelIdentity<QVModelPolygon, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelPolygon";
    static constexpr const char* kDefaultName = "";
    // A record never leaves more points than Box2D takes.
    static constexpr std::size_t kMaxRecordPoints = 8;

    // A Box2D fixture definition and the shape it points at (none when the
    // model gives no usable shape). Box2D copies the shape into the fixture,
    // so this may go once the fixture exists.
    struct FixtureDefinition {
        b2FixtureDef definition;
        std::unique_ptr<b2Shape> shape;
    };

    explicit QVModelPolygon(const std::string& name);
    QVModelPolygon(const QVModelPolygon& source);

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;

    // Point editing; each change ends with a notification unless silent.
    virtual void addPoint(const engine::Vec2& point, bool silent = false);
    virtual void insertPoint(std::size_t index, const engine::Vec2& point, bool silent = false);
    virtual void removePoint(std::size_t index, bool silent = false);
    virtual void setPoint(std::size_t index, const engine::Vec2& point, bool silent = false);
    // Whether the outline turns one way all round (the editor's convexity test).
    virtual bool isValid() const;
    // Appends a default outline for a size around an offset.
    virtual void addDefaultShape(const engine::Size& size, const engine::Vec2& offset, bool silent = false);

    int pointCount() const { return static_cast<int>(points_.size()); }
    // The point at that position, (0, 0) past the end.
    engine::Vec2 pointAt(std::size_t index) const;
    const std::vector<engine::Vec2>& points() const { return points_; }
    bool isEmpty() const { return points_.empty(); }
    void clearPoints(bool silent = false);
    engine::Vec2 getOneWayCollisionVector() const { return oneWayCollisionVector_; }
    void setOneWayCollisionVector(const engine::Vec2& vector) { oneWayCollisionVector_ = vector; }

    // The fixture for these scales. A polygon that Box2D would refuse (fewer
    // than three points, two closer than 0.05 m, or all in a line) gets no shape.
    FixtureDefinition createShape(float scaleX, float scaleY) const;
    // Whether createShape with these scales gives a shape.
    bool canCreateShape(float scaleX, float scaleY) const;

private:
    // The Box2D radius of a circle model at this x scale (the y scale is not used).
    float circleRadius(float scaleX) const;

    std::vector<engine::Vec2> points_;
    engine::Vec2 oneWayCollisionVector_;
};
