#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/QVComponent.h"
#include "engine/math/Color4F.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

class QVComponentAnimation3D;
class QVModelKeyframeAnimation;
class QVSprite3D;

namespace engine {
class ActionInterval;
class Animate3D;
class Node;
}  // namespace engine

// Places a sub-scene (a tree of entities with an optional skeleton) under its
// asset entity and plays the sub-scene's keyframe animations on it,
// cross-fading each new one over the shared transition time.
class QVComponentSubScene : public QVComponent {
public:
    QVComponentSubScene();
    ~QVComponentSubScene() override;

    void update(float dt) override;
    void onInit() override;
    void onStart() override;
    void setEnabled(bool enabled) override;
    float setGlobalDepth(float depth) override;
    float depth() const override;
    void attachToCompound(QVCompound* compound) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    // Starts (or restarts) the animation; the running action, none without a root, a model or its file.
    engine::ActionInterval* playAnimation(const std::shared_ptr<QVModelKeyframeAnimation>& model, bool looped);
    void stopAnimation(const std::shared_ptr<QVModelKeyframeAnimation>& model);
    bool isAnimationPlaying(const std::shared_ptr<QVModelKeyframeAnimation>& model) const;
    std::vector<std::shared_ptr<QVModelKeyframeAnimation>> animations() const;
    float animationSpeed(const std::shared_ptr<QVModelKeyframeAnimation>& model) const;
    void setAnimationSpeed(const std::shared_ptr<QVModelKeyframeAnimation>& model, float speed);
    // Seconds into the current cycle; -1 without a record.
    float animationTimeElapsed(const std::shared_ptr<QVModelKeyframeAnimation>& model) const;
    float animationTransitionTime(const std::shared_ptr<QVModelKeyframeAnimation>& model) const;
    void setAnimationTransitionTime(const std::shared_ptr<QVModelKeyframeAnimation>& model, float seconds);

    void jointValue(const std::string& bone, engine::Vec3* translation, engine::Quaternion* rotation,
                    engine::Vec3* scale, float* weight) const;
    void setJointValue(const std::string& bone, const engine::Vec3& translation, const engine::Quaternion& rotation,
                       const engine::Vec3& scale, float weight);
    void attachEntity(const std::string& bone, engine::Node* node);
    std::vector<QVComponentAnimation3D*> meshComponents() const;
    // 0 to 255 per channel, on every mesh of the sub-scene.
    void setColor(const engine::Color4F& color);

    QVSprite3D* subSceneNode() const { return subSceneNode_; }
    const std::vector<QVEntityAssetCc*>& entities() const { return entities_; }

private:
    struct Playing {
        std::shared_ptr<QVModelKeyframeAnimation> model;
        engine::ActionInterval* action = nullptr;
    };

    void build();
    void addEntities(const std::shared_ptr<QVModelEntityAsset>& model, engine::Node* parent);
    const Playing* find(const std::shared_ptr<QVModelKeyframeAnimation>& model) const;
    static engine::Animate3D* animateOf(engine::ActionInterval* action);
    void shortenTransition() const;

    QVSprite3D* subSceneNode_ = nullptr;
    std::vector<QVEntityAssetCc*> entities_;
    std::vector<Playing> playing_;
};
