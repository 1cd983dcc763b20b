#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/shapes/QVModelPolygon.h"

// A round collision outline: point 0 is the centre, point 1 a point on the rim.
class QVModelCircle : public QVModelIdentity<QVModelCircle, QVModelPolygon> {
public:
    static constexpr const char* kClassName = "QVModelCircle";
    static constexpr const char* kDefaultName = "";
    static constexpr float kDefaultRadius = 30.0f;

    explicit QVModelCircle(const std::string& name);
    QVModelCircle(const QVModelCircle& source);

    // Ignored once the circle has its two points.
    void addPoint(const engine::Vec2& point, bool silent = false) override;
    // Makes the default circle when there are no points; nothing otherwise.
    void insertPoint(std::size_t index, const engine::Vec2& point, bool silent = false) override;
    // Removes both points, whatever the index.
    void removePoint(std::size_t index, bool silent = false) override;
    // Moving the centre moves the rim point with it, so the radius stays.
    void setPoint(std::size_t index, const engine::Vec2& point, bool silent = false) override;
    bool isValid() const override { return true; }
    // Radius (w + h) / 5, or 30 for an empty size.
    void addDefaultShape(const engine::Size& size, const engine::Vec2& offset, bool silent = false) override;

    // The distance from the centre to the rim point; a missing point counts as (0, 0).
    float radius() const;
    // Appends the centre (−offset) and a rim point radius to its right.
    void makeCircle(float radius, const engine::Vec2& offset, bool silent = false);
};
