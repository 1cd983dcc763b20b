#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

class QVBaseAttribute;
class QVCompound;
class QVEntityAssetCc;
class QVEntityCc;
class QVModelComponent;
class QVPObjectAsset;

namespace JS {
class Value;
template <typename T>
class Handle;
}  // namespace JS

// A run-time behaviour component: made from a component model by the factory,
// owned and deleted by its compound, which calls its life-cycle operations and
// delivers the signals of other components to its typed inputs.
class QVComponent : public engine::Ref {
public:
    // The factory: a new component for the model's class, already initialised
    // with the model; none for a class without a maker.
    static QVComponent* create(const std::shared_ptr<QVModelComponent>& model);

    ~QVComponent() override = default;

    virtual void init(const std::shared_ptr<QVModelComponent>& model);
    virtual void update(float dt);
    virtual void onInit() {}
    virtual void onStart() {}
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }
    // Stores the depth; visual components also pass it to their node. Answers the depth applied.
    virtual float setGlobalDepth(float depth);
    // The visual node's z position; the largest float without a visual.
    virtual float depth() const { return std::numeric_limits<float>::max(); }
    // Stores the compound and registers every input port of the model with it.
    virtual void attachToCompound(QVCompound* compound);

    // A 2D object's components: their owner, told of its state changes and
    // updated before and after it.
    virtual void setOwnerAsset(QVPObjectAsset* owner) { ownerAsset_ = owner; }
    virtual void onOwnerStateChanged() {}
    virtual void afterOwnerUpdate() {}
    QVPObjectAsset* ownerAsset() const { return ownerAsset_; }

    // The typed inputs: (sender, the input port, value); empty here.
    virtual void receiveValue(QVComponent* sender, QVBaseAttribute* port, JS::Handle<JS::Value> value);
    virtual void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value);
    virtual void receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value);
    virtual void receiveVec2(QVComponent* sender, QVBaseAttribute* port, engine::Vec2 value);
    virtual void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value);
    virtual void receiveString(QVComponent* sender, QVBaseAttribute* port, const std::string& value);
    virtual void receiveComponent(QVComponent* sender, QVBaseAttribute* port, QVComponent* value);
    virtual void receiveEntity(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value);

    const std::shared_ptr<QVModelComponent>& model() const { return model_; }
    QVCompound* compound() const { return compound_; }
    // The asset entity owning the compound; none for the scene's components or before attaching.
    QVEntityAssetCc* getEntityAsset() const;
    float globalDepth() const { return globalDepth_; }

    // Set by QVCompound::removeComponent; the compound deletes the component at its next update.
    bool removed = false;

private:
    std::shared_ptr<QVModelComponent> model_;
    QVCompound* compound_ = nullptr;
    QVPObjectAsset* ownerAsset_ = nullptr;
    bool enabled_ = false;
    float globalDepth_ = 0.0f;
};
