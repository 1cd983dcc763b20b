#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

class b2Fixture;
class QVModelScreenScene;
class QVPGameplaySettings;
class QVPScreenScene;

// The node under which every object of a 2D world lives. Each fixed step it
// scrolls the field by the game speed along the gameplay direction, keeps
// the characters' focus point inside its frame and, at each edge of the
// frame, follows the characters, pushes them back or kills them.
class QVPGameFieldCamera : public engine::Node {
public:
    // What an edge of the frame does to characters crossing it; any other value follows them.
    enum EdgeState { kPushBack = 1, kKill = 2 };
    // Edges in the order of the model's "Object Frame State 1" to "4".
    enum Edge { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };
    // Points a character may reach beyond the frame and still meet frame-edge fixtures.
    static constexpr float kFrameEdgeMargin = 10.0f;
    // How far the frame reaches below the window: no banners cover the desktop's.
    static constexpr float kBannerlessReach = -40.0f;

    static QVPGameFieldCamera* create();

    void setScreenScene(QVPScreenScene* world) { world_ = world; }
    // Takes the frame and the edge states from the model.
    void setFrameFromModel(const std::shared_ptr<QVModelScreenScene>& model);
    // The frame from the model's "Object Frame Rect" in window points; scroll
    // offset and focus point back to zero. Without a model nothing changes.
    void resetFrame();
    // A focus point of (0, 0) means "none" and leaves the previous one.
    void setFocusPoint(const engine::Vec2& point);
    void setFocusBounds(const engine::Rect& bounds) { focusBounds_ = bounds; }
    void setSmoothing(float smoothing) { smoothing_ = smoothing; }

    engine::Vec2 scrollOffset() const { return scrollOffset_; }
    engine::Vec2 focusPoint() const { return focusPoint_; }
    const engine::Rect& focusBounds() const { return focusBounds_; }
    const engine::Rect& frame() const { return frame_; }
    float smoothing() const { return smoothing_; }
    // Whether the fixture's broad-phase box lies inside the frame grown by the margin.
    bool isInsideFrame(const b2Fixture* fixture) const;

    // Scrolls, keeps the focus point in the frame; called by the world each fixed step.
    void update(float dt) override;

private:
    QVPGameFieldCamera();

    int edgeState(Edge edge) const;
    // Applies the edge's state to the overshoot along one axis; false when the characters were killed.
    bool applyEdge(Edge edge, float& overshoot, float& push);

    engine::Vec2 focusPoint_;
    engine::Rect focusBounds_;
    engine::Rect frame_;
    engine::Vec2 scrollOffset_;
    QVPScreenScene* world_ = nullptr;
    std::shared_ptr<QVModelScreenScene> model_;
    QVPGameplaySettings* gameplay_;
    float smoothing_ = 1.0f;
};
