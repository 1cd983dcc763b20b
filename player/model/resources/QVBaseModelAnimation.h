#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/QVModel.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"

class QVModelObject;

// A 2D frame animation: its frames are the children that are object models, in
// the order they arrived, played at a speed for a duration, looping or not.
class QVBaseModelAnimation : public QVModel {
public:
    using FrameList = std::vector<std::shared_ptr<QVModelObject>>;

    explicit QVBaseModelAnimation(const std::string& name);
    // Starts without frames; copyChildren brings them back.
    QVBaseModelAnimation(const QVBaseModelAnimation& source);
    ~QVBaseModelAnimation() override;

    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;

    float getSpeed() const { return speed_->value(); }
    float getDuration() const { return duration_->value(); }
    bool getLoop() const { return loop_->value(); }
    bool getAdditiveBlending() const { return additiveBlending_->value(); }
    // The frame at that position, or none past the end.
    std::shared_ptr<QVModelObject> getSpriteAt(std::uint32_t index) const;
    const FrameList& frames() const { return frames_; }

    // Each stores a clamped value and tells the owner only when it changed.
    void setLoop(bool loop) { loop_->setValue(loop); }
    void setDuration(float duration) { duration_->setValue(duration); }

    // Takes every frame out of the children, each with notification.
    void removeAllFrames();

private:
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* duration_ = nullptr;
    QVAttributeBool* loop_ = nullptr;
    QVAttributeBool* additiveBlending_ = nullptr;
    FrameList frames_;
};
