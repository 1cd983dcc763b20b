#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "script/QVJsObject.h"

class QVModel;
class QVBaseScriptContext;
class QVModelAnimation;
class QVPObject;

// Plays a 2D animation model whose children are images, labels and assets:
// one run-time object per child, placed in the children's hierarchy, driven
// by the animation's own clock while it is visible.
class QVPAnimationObject : public engine::Node {
public:
    using EndCallback = std::function<void()>;

    // The owner is the 2D object the animation belongs to (none for screens);
    // with characterPart the asset children are marked as the owner's parts.
    static QVPAnimationObject* create(const std::shared_ptr<QVModelAnimation>& model, QVPObject* owner,
                                      bool characterPart);

    void update(float dt) override;
    void setGlobalZOrder(float z) override;
    void setVisible(bool visible) override;
    void setParent(engine::Node* parent) override;
    engine::Rect getBoundingBox() const override;
    void pause() override;
    void resume() override;
    virtual int parentZOrder() const;

    void play();
    void stop();
    void setFrame(unsigned index);
    void setAlpha(float alpha);
    // Components 0 to 1; the alpha goes through setAlpha.
    void applyColor(float red, float green, float blue, float alpha);
    void setAdditiveBlending(bool additive);
    void setWorldLayer(engine::Node* layer);
    // Places the entity-proxy children into the running 2D world; nothing while its physics steps.
    void spawnAssets();
    int fieldZOrder() const;

    engine::Rect rect() const { return bounds_; }
    void updateRect();
    size_t objectCount() const;
    engine::Node* nodeForChild(size_t index) const;
    int durationInFrames() const;
    float time() const { return time_; }
    float alpha() const { return alpha_; }
    const std::shared_ptr<QVModelAnimation>& model() const { return model_; }
    const std::map<std::shared_ptr<QVModel>, engine::Node*>& objectMap() const { return objectMap_; }
    const std::vector<std::shared_ptr<QVModel>>& entityProxyModels() const { return entityProxyModels_; }
    void setEndCallback(EndCallback callback) { endCallback_ = std::move(callback); }
    // The node's one "Animation" twin, made on first request; its slot empties when the node goes.
    JSObject* scriptTwin(QVBaseScriptContext* context);

private:
    explicit QVPAnimationObject(std::shared_ptr<QVModelAnimation> model);
    void build(bool characterPart);
    engine::Node* makeChild(const std::shared_ptr<QVModel>& child, bool characterPart);
    void place();
    // Visits the node made for each child model, in model order.
    void forEachChildNode(const std::function<void(const std::shared_ptr<QVModel>&, engine::Node*)>& visit) const;

    float time_ = 0.0f;
    engine::Rect bounds_ = engine::Rect::ZERO;
    std::shared_ptr<QVModelAnimation> model_;
    std::map<std::shared_ptr<QVModel>, engine::Node*> objectMap_;
    std::vector<std::shared_ptr<QVModel>> entityProxyModels_;
    float alpha_ = 1.0f;
    EndCallback endCallback_;
    std::unique_ptr<QVJsObject> twin_;
};
