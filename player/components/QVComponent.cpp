/*
 * Defines the base run-time component that the specialised kinds build on. A component is made by
 * create, which asks the factory for the kind and then calls init with the model. attachToCompound
 * stores the compound, registers the model's input ports with it and fills the name-to-attribute
 * map. Later lookups by name and all sends depend on that attach. Outgoing values go through the
 * compound by way of the emit methods. Incoming script values are sorted by receiveValue into the
 * typed receive methods, which do nothing in the base class and are overridden by each kind.
 */
#include "components/QVComponent.h"

#include <jsapi.h>
#include <js/PropertyAndElement.h>
#include <js/RootingAPI.h>
#include <js/Value.h>

#include "components/QVComponentFactory.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/resources/QVModelComponent.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptCallGuard.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptStrings.h"
#include "world3d/QVCompound.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/QVWorldScriptContext.h"

namespace {

// The model handles a script value may carry, tried in this order.
struct HandleInput {
    // The script class a handle object must have for this entry to apply.
    QVScriptClassId scriptClass;
    // The typed input that gets the handle's model, called through a member pointer so that the
    // override of each kind runs.
    void (QVComponent::*receive)(QVComponent*, QVBaseAttribute*, std::shared_ptr<QVModel>);
};

// receiveValue uses the first entry whose class equals the object's class and stops there, even
// when the handle has lost its model.
const HandleInput kHandleInputs[] = {
    {QVScriptClassId::AnimationModel, &QVComponent::receiveAnimationModel},
    {QVScriptClassId::AssetModel, &QVComponent::receiveAssetModel},
    {QVScriptClassId::MeshModel, &QVComponent::receiveMeshModel},
};

}  // namespace

// Gives null for a null model and whenever the factory has no maker for the model. init runs only
// on a component that was actually made.
QVComponent* QVComponent::create(const std::shared_ptr<QVModelComponent>& model) {
    if (!model) return nullptr;
    QVComponent* component = QVComponentFactory::make(model);
    if (component) component->init(model);
    return component;
}

// Takes the world script context and makes a twin of the generic Component class. Kinds that use
// the protected constructor make their own twin instead.
QVComponent::QVComponent() : QVJsObject(worldScriptContext()) { createJsObject(QVScriptClassId::Component, this); }

QVComponent::QVComponent(QVBaseScriptContext* context) : QVJsObject(context) {}

// Drops the attribute pointers and the model before the script twin is released.
QVComponent::~QVComponent() {
    attributeMap_.clear();
    model_.reset();
    releaseJsObject();
}

void QVComponent::init(const std::shared_ptr<QVModelComponent>& model) { model_ = model; }

void QVComponent::update(float) {}

// The base only stores the value and answers it unchanged. Overrides also move their node, then
// call this.
float QVComponent::setGlobalDepth(float depth) {
    globalDepth_ = depth;
    return depth;
}

void QVComponent::attachToCompound(QVCompound* compound) {
    compound_ = compound;
    if (compound_ && model_) {
        // A registration may add attributes to the model: the count is read on every pass.
        for (std::size_t index = 0; index < model_->attributeCount(); ++index) {
            QVBaseAttribute* attribute = model_->attributeAt(index);
            // Only non-null attributes whose connection type is an input port are registered, with
            // this component as their receiver.
            if (attribute && attribute->connectionType() == QVBaseAttribute::kInputPort)
                compound_->registerInputPort(attribute, this);
        }
    }
    // An asset entity's compound attaches while the entity is still being built,
    // so its overrides come from the compound's model, which is the entity's.
    buildAttributeMap(compound_ ? modelCast<QVModelEntityAsset>(compound_->compoundModel()).get() : nullptr, model_);
}

// Fills the map from the model's attributes first and then from the entity's exposed attributes. A
// name present in both therefore ends up mapped to the entity's attribute. Existing entries are
// overwritten but never removed.
void QVComponent::buildAttributeMap(const QVModelEntityAsset* entity, const std::shared_ptr<QVModelComponent>& model) {
    if (!model) return;
    for (QVBaseAttribute* attribute : model->attributes()) attributeMap_[attribute->name()] = attribute;
    if (!entity) return;
    for (QVBaseAttribute* attribute : entity->exposedAttributes()) attributeMap_[attribute->name()] = attribute;
}

// Starts from the FNV offset basis. For each byte it XORs the byte in and then multiplies by the
// FNV prime, wrapping modulo 2^32.
std::size_t QVComponent::NameHash::operator()(const std::string& name) const {
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : name) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

std::string QVComponent::scopedName(const std::string& name) const {
    // For a model with id 7 and the name "Color", the result is "qv_7_Color". Without a model the
    // id part is 0.
    return "qv_" + std::to_string(model_ ? model_->id() : 0u) + "_" + name;
}

QVBaseAttribute* QVComponent::attribute(const std::string& name) const {
    // The scoped key is tried first, so an entity override stored under "qv_<id>_<name>" wins over
    // the model's plain attribute.
    if (auto scoped = attributeMap_.find(scopedName(name)); scoped != attributeMap_.end()) return scoped->second;
    auto plain = attributeMap_.find(name);
    return plain == attributeMap_.end() ? nullptr : plain->second;
}

bool QVComponent::isAttributeNamed(const QVBaseAttribute* attribute, const std::string& name) const {
    if (!attribute) return false;
    if (attribute->name() == scopedName(name)) return true;
    // A plain-name match counts only when the attribute is not both overridable and overridden.
    // Otherwise the scoped override is the one that counts.
    return attribute->name() == name && !(attribute->overridable() && attribute->overridden());
}

// Each connected attribute yields at most one entry: the first other component in the compound
// whose model owns it. A component connected through several attributes appears once per
// attribute. The result is empty for a null port or a component that is not attached.
std::vector<QVComponent::Connection> QVComponent::findConnectedComponents(const QVBaseAttribute* port) const {
    std::vector<Connection> found;
    if (!port || !compound_) return found;
    for (QVBaseAttribute* connected : port->connectedAttributes()) {
        for (QVComponent* component : compound_->components()) {
            if (component == this || component->model_.get() != connected->owner()) continue;
            found.emplace_back(component, connected);
            break;
        }
    }
    return found;
}

std::vector<QVComponent::Connection> QVComponent::connectedComponents(const std::string& portName) const {
    // Looks the port up by its exact key, without trying the scoped name that attribute() tries.
    auto port = attributeMap_.find(portName);
    return port == attributeMap_.end() ? std::vector<Connection>{} : findConnectedComponents(port->second);
}

QVBaseAttribute* QVComponent::modelAttribute(std::string_view name) const {
    // Reads the model directly, so entity overrides in the map are bypassed.
    return model_ ? model_->attribute(std::string(name)) : nullptr;
}

void QVComponent::emitBool(QVBaseAttribute* port, bool value) {
    // Passes this component as the sender. Nothing is sent before attaching.
    if (compound_) compound_->emitBool(this, port, value);
}

void QVComponent::emitNumber(QVBaseAttribute* port, float value) {
    if (compound_) compound_->emitNumber(this, port, value);
}

void QVComponent::emitVec2(QVBaseAttribute* port, engine::Vec2 value) {
    if (compound_) compound_->emitVec2(this, port, value);
}

void QVComponent::emitVec3(QVBaseAttribute* port, engine::Vec3 value) {
    if (compound_) compound_->emitVec3(this, port, value);
}

void QVComponent::emitObject(QVBaseAttribute* port, QVEntityCc* value) {
    if (compound_) compound_->emitObject(this, port, value);
}

void QVComponent::emitJsValue(QVBaseAttribute* port, JS::Handle<JS::Value> value) {
    if (compound_) compound_->emitJsValue(this, port, value);
}

QVEntityAssetCc* QVComponent::getEntityAsset() const { return compound_ ? compound_->getEntityAsset() : nullptr; }

QVScreenScene3D* QVComponent::getScreenScene3D() const { return compound_ ? compound_->getScreenScene3D() : nullptr; }

// Answers false when there is no compound or no scene.
bool QVComponent::isWorldPaused() const {
    const QVScreenScene3D* world = compound_ ? compound_->getScene() : nullptr;
    return world && world->isPaused();
}

void QVComponent::receiveValue(QVComponent* sender, QVBaseAttribute* port, JS::Handle<JS::Value> value) {
    // Booleans and numbers need no script context. A number is narrowed from double to float.
    if (value.isBoolean()) return receiveBool(sender, port, value.toBoolean());
    if (value.isNumber()) return receiveNumber(sender, port, static_cast<float>(value.toNumber()));
    QVBaseScriptContext* context = scriptContext();
    // Undefined, null and symbols are dropped, and so are strings and objects when no context
    // exists.
    if (!context || !(value.isString() || value.isObject())) return;
    JSContext* cx = context->engineContext();
    // Guards the engine calls below. Reactions are run after the call.
    QVScriptCallGuard guard(cx, QVScriptCallGuard::Reactions::RunAfter);
    if (value.isString()) {
        JS::RootedString text(cx, value.toString());
        // Converts to a std::string before the typed input receives it.
        return receiveString(sender, port, stringFromJs(cx, text));
    }
    JS::RootedObject object(cx, &value.toObject());
    // A recognised model handle goes to its typed input and nothing else is tried. An unrecognised
    // class falls through to the vector checks.
    if (auto scriptClass = scriptClassOf(object)) {
        for (const HandleInput& input : kHandleInputs) {
            if (*scriptClass != input.scriptClass) continue;
            // A handle whose model is gone carries nothing.
            if (auto model = modelOfHandle(object, input.scriptClass)) (this->*input.receive)(sender, port, model);
            return;
        }
    }
    bool hasZ = false;
    // A failed property query ends delivery. An object with a "z" property is read as a Vec3 and
    // any other object as a Vec2. A failed conversion delivers nothing.
    if (!JS_HasProperty(cx, object, "z", &hasZ)) return;
    if (hasZ) {
        engine::Vec3 vector;
        if (jsToVec3(*context, value, vector)) receiveVec3(sender, port, vector);
        return;
    }
    engine::Vec2 vector;
    if (jsToVec2(*context, value, vector)) receiveVec2(sender, port, vector);
}

// The base typed inputs ignore their values. Each kind overrides only the ones it uses.
void QVComponent::receiveBool(QVComponent*, QVBaseAttribute*, bool) {}
void QVComponent::receiveNumber(QVComponent*, QVBaseAttribute*, float) {}
void QVComponent::receiveVec2(QVComponent*, QVBaseAttribute*, engine::Vec2) {}
void QVComponent::receiveVec3(QVComponent*, QVBaseAttribute*, engine::Vec3) {}
void QVComponent::receiveString(QVComponent*, QVBaseAttribute*, const std::string&) {}
void QVComponent::receiveComponent(QVComponent*, QVBaseAttribute*, QVComponent*) {}
void QVComponent::receiveEntity(QVComponent*, QVBaseAttribute*, QVEntityCc*) {}
void QVComponent::receiveAnimationModel(QVComponent*, QVBaseAttribute*, std::shared_ptr<QVModel>) {}
void QVComponent::receiveAssetModel(QVComponent*, QVBaseAttribute*, std::shared_ptr<QVModel>) {}
void QVComponent::receiveMeshModel(QVComponent*, QVBaseAttribute*, std::shared_ptr<QVModel>) {}
