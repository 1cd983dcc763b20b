#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "script/QVJsObject.h"

class QVBaseAttribute;
class QVCompound;
class QVEntityAssetCc;
class QVEntityCc;
class QVModel;
class QVModelComponent;
class QVModelEntityAsset;
class QVPObjectAsset;
class QVScreenScene3D;

namespace JS {
class Value;
template <typename T>
class Handle;
}  // namespace JS

// A run-time behaviour component: made from a component model by the factory,
// owned and deleted by its compound, which calls its life-cycle operations and
// delivers the signals of other components to its typed inputs. Components of
// 2D assets are never attached: their owner calls them instead.
class QVComponent : public engine::Ref, public QVJsObject {
public:
    // A component and the attribute of its model that a port is connected to.
    using Connection = std::pair<QVComponent*, QVBaseAttribute*>;

    // The factory: a new component for the model's class, already initialised
    // with the model; none for a class without a maker.
    static QVComponent* create(const std::shared_ptr<QVModelComponent>& model);

    QVComponent();
    ~QVComponent() override;

    // The virtual operations keep this order: every kind derives from it.
    virtual void init(const std::shared_ptr<QVModelComponent>& model);
    virtual void setOwnerAsset(QVPObjectAsset* owner) { ownerAsset_ = owner; }
    virtual void reservedHook(std::int32_t) {}
    // The owning 2D object stored a new state.
    virtual void onOwnerStateChanged() {}
    virtual void update(float dt);
    // The owning 2D object ended its update.
    virtual void afterOwnerUpdate() {}
    virtual void onInit() {}
    virtual void onStart() {}
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }
    // Stores the depth; visual components also pass it to their node. Answers the depth applied.
    virtual float setGlobalDepth(float depth);
    // The visual node's z position; the largest float without a visual.
    virtual float depth() const { return std::numeric_limits<float>::max(); }
    // Stores the compound, registers the model's input ports with it and builds the attribute map.
    virtual void attachToCompound(QVCompound* compound);

    // The typed inputs: (sender, this component's input port, value). A script
    // value is sorted into the typed input of its kind; the others do nothing here.
    virtual void receiveValue(QVComponent* sender, QVBaseAttribute* port, JS::Handle<JS::Value> value);
    virtual void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value);
    virtual void receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value);
    virtual void receiveVec2(QVComponent* sender, QVBaseAttribute* port, engine::Vec2 value);
    virtual void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value);
    virtual void receiveVec2Reserved(QVComponent*, QVBaseAttribute*, engine::Vec2) {}
    virtual void receiveString(QVComponent* sender, QVBaseAttribute* port, const std::string& value);
    virtual void receiveReserved(QVComponent*, QVBaseAttribute*, std::int32_t) {}
    virtual void receiveComponent(QVComponent* sender, QVBaseAttribute* port, QVComponent* value);
    virtual void receiveEntity(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value);
    virtual void receiveAnimationModel(QVComponent* sender, QVBaseAttribute* port, std::shared_ptr<QVModel> value);
    virtual void receiveAssetModel(QVComponent* sender, QVBaseAttribute* port, std::shared_ptr<QVModel> value);
    virtual void receiveMeshModel(QVComponent* sender, QVBaseAttribute* port, std::shared_ptr<QVModel> value);

    QVPObjectAsset* ownerAsset() const { return ownerAsset_; }

    // The attribute of that name, the owning entity's override of it first; none when absent.
    QVBaseAttribute* attribute(const std::string& name) const;
    // Whether the attribute is this component's attribute of that name: its
    // override, or the model's own one unless that is overridden.
    bool isAttributeNamed(const QVBaseAttribute* attribute, const std::string& name) const;
    // The components of this compound, other than this one, owning the attributes the port is connected to.
    std::vector<Connection> findConnectedComponents(const QVBaseAttribute* port) const;
    std::vector<Connection> connectedComponents(const std::string& portName) const;

    const std::shared_ptr<QVModelComponent>& model() const { return model_; }
    QVCompound* compound() const { return compound_; }
    // The asset entity owning the compound; none for the scene's components or before attaching.
    QVEntityAssetCc* getEntityAsset() const;
    // The 3D world when the component belongs to the world's own compound.
    QVScreenScene3D* getScreenScene3D() const;
    // The world the component plays in is paused: it delivers no signals and takes no presses.
    bool isWorldPaused() const;
    float globalDepth() const { return globalDepth_; }

    // Set by QVCompound::removeComponent; the compound deletes the component at its next update.
    bool removed = false;

protected:
    // A kind that brings its own twin: a component of that script context without one yet.
    explicit QVComponent(QVBaseScriptContext* context);

    // The model's attribute of that name, read directly (overrides do not apply); none when absent.
    QVBaseAttribute* modelAttribute(std::string_view name) const;

    // Sends on an output port through the compound; a component that is not
    // attached (a 2D asset's) sends nothing.
    void emitBool(QVBaseAttribute* port, bool value);
    void emitNumber(QVBaseAttribute* port, float value);
    void emitVec2(QVBaseAttribute* port, engine::Vec2 value);
    void emitVec3(QVBaseAttribute* port, engine::Vec3 value);
    void emitObject(QVBaseAttribute* port, QVEntityCc* value);
    void emitJsValue(QVBaseAttribute* port, JS::Handle<JS::Value> value);

private:
    // 32-bit FNV-1a over the name's bytes.
    struct NameHash {
        std::size_t operator()(const std::string& name) const;
    };
    using AttributeMap = std::unordered_map<std::string, QVBaseAttribute*, NameHash>;

    void buildAttributeMap(const QVModelEntityAsset* entity, const std::shared_ptr<QVModelComponent>& model);
    std::string scopedName(const std::string& name) const;

    std::shared_ptr<QVModelComponent> model_;
    bool enabled_ = false;
    QVPObjectAsset* ownerAsset_ = nullptr;
    QVCompound* compound_ = nullptr;
    float globalDepth_ = 0.0f;
    AttributeMap attributeMap_{8};
};
