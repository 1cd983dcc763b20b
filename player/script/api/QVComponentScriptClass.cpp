/*
 * Builds the ComponentScript script class: a constructor that attaches a new QVComponentScript
 * only while a component script runs, and a method table whose natives read that component back
 * from reserved slot 0. Attribute reads dispatch by the attribute's exact class through one table,
 * which also supplies the type name. Port attributes skip that table and return one value per
 * connected component. A script component can answer such a pull through its requested hook.
 * holdsComponent and componentNameNative are shared with the other classes whose objects hold a
 * QVComponent.
 */
#include "script/api/QVScriptApiClasses.h"

#include <js/Object.h>

#include "base/QVRandom.h"
#include "components/QVComponentAnimation.h"
#include "components/QVComponentScript.h"
#include "engine/math/Color4B.h"
#include "model/QVBaseAttribute.h"
#include "model/attributes/QVAttributeAvailableComponents.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeFont.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeRichText.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/QVModelComponentTileSheet.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeAsset.h"
#include "model/references/QVAttributeComponent.h"
#include "model/references/QVAttributeMesh.h"
#include "model/references/QVAttributeSound.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/QVModelComponent.h"
#include "objects/QVPAnimationObject.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptModelHandle.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptStrings.h"
#include "world3d/QVCompound.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

// Component scripts reach their own component through "ComponentScript": its
// attributes and ports, pulls through connected ports, signals out, touches,
// its entity and scene, the UI screen and the sprite animations of its entity.

namespace {

// The class id that selfScript, the constructor and the slot check in componentNameNative fall
// back on.
constexpr QVScriptClassId kComponentScript = QVScriptClassId::ComponentScript;

// Objects of every component class hold their QVComponent in the slot.
QVComponentScript* selfScript(const QVNativeCall& call) {
    // construct stores the component upcast to QVComponent, so this downcast reverses that store.
    // A null from call.self stays null through the static_cast.
    return static_cast<QVComponentScript*>(call.self<QVComponent>(kComponentScript));
}

// Only while a component script runs does the constructor make a component (the
// run owns it until it hands it to the factory); elsewhere the object has an empty slot.
bool construct(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    // A plain call without new goes to noOpNative and makes no object.
    if (!args.isConstructing()) return noOpNative(cx, argc, vp);
    // JS_NewObjectForConstructor takes the prototype from the new.target in args, so subclasses
    // written in script keep their own prototype.
    JS::RootedObject object(cx, JS_NewObjectForConstructor(cx, scriptJsClass(kComponentScript), args));
    if (!object) return false;
    // A context that is not a QVScriptContext, or one not in a component-script run, leaves slot 0
    // empty, and later natives on this object get no component.
    auto* context = dynamic_cast<QVScriptContext*>(QVScriptRuntime::contextOf(cx));
    if (context && context->componentScriptRunning()) {
        auto* component = new QVComponentScript(context, object);
        // The slot holds a QVComponent pointer because every component class reads its slot as
        // QVComponent, including componentNameNative.
        JS::SetReservedSlot(object, 0, JS::PrivateValue(static_cast<QVComponent*>(component)));
        // The context is told only after the slot is set, so the component it receives is already
        // bound to its object.
        context->componentMade(component);
    }
    args.rval().setObject(*object);
    return true;
}

// --- attribute: values by the attribute's exact class ---

using ValueReader = bool (*)(const QVNativeCall& call, QVBaseAttribute& attribute);

// An unchecked downcast. Every reader below runs only after kindOf matched the attribute's exact
// type id, so the target class is the one its table row names.
template <class Attribute>
Attribute& as(QVBaseAttribute& attribute) {
    return static_cast<Attribute&>(attribute);
}

// An empty number reads as null. Otherwise the base value is spread by up to ±variableValue. For
// example, value 10, variableValue 2 and unit() 0.75 give a spread of 0.5, so the script reads 11.
bool floatValue(const QVNativeCall& call, QVBaseAttribute& attribute) {
    auto& number = as<QVAttributeFloat>(attribute);
    if (number.isEmpty()) return call.returnObject(nullptr);
    const float spread = QVRandom::unit() * 2.0f - 1.0f;
    return call.returnNumber(number.value() + number.variableValue() * spread);
}

bool boolValue(const QVNativeCall& call, QVBaseAttribute& attribute) {
    return call.returnBool(as<QVAttributeBool>(attribute).value());
}

bool pointValue(const QVNativeCall& call, QVBaseAttribute& attribute) {
    auto& point = as<QVAttributePoint>(attribute);
    // Only x and y can be empty for a point. Z is always marked present so that vec2ToJs sees a
    // full triple of flags.
    const QVEmptyComponents empty{point.isXEmpty(), point.isYEmpty(), false};
    return call.returnObject(vec2ToJs(*call.context(), point.randomizedValue(), empty));
}

bool vector3DValue(const QVNativeCall& call, QVBaseAttribute& attribute) {
    auto& vector = as<QVAttributeVector3D>(attribute);
    const QVEmptyComponents empty{vector.isXEmpty(), vector.isYEmpty(), vector.isZEmpty()};
    return call.returnObject(vec3ToJs(*call.context(), vector.randomizedValue(), empty));
}

// The float channels are turned into bytes by channelByte before the JS colour is made, so scripts
// see the byte form.
bool colorValue(const QVNativeCall& call, QVBaseAttribute& attribute) {
    const engine::Color4F colour = as<QVAttributeColor>(attribute).value();
    const engine::Color4B bytes(channelByte(colour.r), channelByte(colour.g), channelByte(colour.b),
                                channelByte(colour.a));
    return call.returnObject(color4ToJs(*call.context(), bytes));
}

bool stringValue(const QVNativeCall& call, QVBaseAttribute& attribute) {
    return call.returnString(as<QVAttributeString>(attribute).value());
}

// The template argument only picks the handle class. A missing referenced model is passed to
// modelHandleToJs as is.
template <QVScriptClassId Handle>
bool modelValue(const QVNativeCall& call, QVBaseAttribute& attribute) {
    return call.returnObject(modelHandleToJs(*call.context(), Handle, attribute.referencedModel()));
}

// A component reference reads only when its model is a tile sheet or a kind of one. A null model
// or any other component model reads as null.
bool tileSheetValue(const QVNativeCall& call, QVBaseAttribute& attribute) {
    std::shared_ptr<QVModel> model = attribute.referencedModel();
    if (!model || !model->isKindOf(QVModelComponentTileSheet::staticTypeId())) return call.returnObject(nullptr);
    return call.returnObject(modelHandleToJs(*call.context(), QVScriptClassId::TileSheetModel, model));
}

// One row per attribute class: type returns the id compared with typeId(), value reads it, and
// typeName is what attributeType answers.
struct AttributeKind {
    QVTypeId (*type)();
    ValueReader value;     // null: the attribute reads as null
    const char* typeName;  // null: attributeType answers null
};

// Compared by exact class, in this order.
const AttributeKind kAttributeKinds[] = {
    {&QVAttributeFloat::staticTypeId, &floatValue, "number"},
    {&QVAttributeBool::staticTypeId, &boolValue, "bool"},
    {&QVAttributePoint::staticTypeId, &pointValue, "vec2"},
    {&QVAttributeVector3D::staticTypeId, &vector3DValue, "vec3"},
    {&QVAttributeColor::staticTypeId, &colorValue, "color"},
    {&QVAttributeString::staticTypeId, &stringValue, "string"},
    {&QVAttributeStringList::staticTypeId, &stringValue, "string"},
    {&QVAttributeRichText::staticTypeId, &stringValue, nullptr},
    {&QVAttributeAvailableComponents::staticTypeId, &stringValue, nullptr},
    {&QVAttributeFont::staticTypeId, &stringValue, nullptr},
    {&QVAttributeAnimation::staticTypeId, &modelValue<QVScriptClassId::AnimationModel>, "animation2d"},
    {&QVAttributeMesh::staticTypeId, &modelValue<QVScriptClassId::MeshModel>, "mesh"},
    {&QVAttributeSprite::staticTypeId, &modelValue<QVScriptClassId::SpriteModel>, "texture"},
    {&QVAttributeAsset::staticTypeId, &modelValue<QVScriptClassId::AssetModel>, "asset"},
    {&QVAttributeSound::staticTypeId, &modelValue<QVScriptClassId::SoundModel>, "sound"},
    {&QVAttributeComponent::staticTypeId, &tileSheetValue, nullptr},
};

// Linear scan with exact typeId equality. A subclass of a listed attribute class matches no row,
// so it reads as null and has no type name.
const AttributeKind* kindOf(const QVBaseAttribute& attribute) {
    for (const AttributeKind& kind : kAttributeKinds)
        if (attribute.typeId() == kind.type()) return &kind;
    return nullptr;
}

// Input and output ports are both treated as ports. Only kNoPort and any other connection types go
// to the value table.
bool isPort(const QVBaseAttribute& attribute) {
    return attribute.connectionType() == QVBaseAttribute::kInputPort ||
           attribute.connectionType() == QVBaseAttribute::kOutputPort;
}

// The model's type id is checked before the dynamic_cast. A component with no model, or with a
// non-script model, is never asked through requested.
QVComponentScript* asScriptComponent(QVComponent* component) {
    const auto& model = component->model();
    if (!model || model->typeId() != QVModelComponentScript::staticTypeId()) return nullptr;
    return dynamic_cast<QVComponentScript*>(component);
}

// One element per connected component: a script component's "requested" answer
// (its own object when that is undefined), any other component's object.
bool portValues(const QVNativeCall& call, QVComponentScript& self, QVBaseAttribute& port) {
    // An empty list answers null, not an empty array, unlike connectedComponents, which returns an
    // empty array.
    const std::vector<QVComponent::Connection> connections = self.findConnectedComponents(&port);
    if (connections.empty()) return call.returnObject(nullptr);
    JSObject* array = newScriptArray(call.cx(), connections.size(), [&](std::size_t index, JS::MutableHandleValue out) {
        const auto& [component, connectedPort] = connections[index];
        if (QVComponentScript* script = asScriptComponent(component))
            script->requested(connectedPort->name(), call.arg(1), &self, out);
        // When requested leaves the slot undefined, or the component is not a script component,
        // the element is the component's twin.
        if (out.isUndefined()) out.setObjectOrNull(twinOf(component));
        return true;
    });
    // If the array could not be made, the call fails with false.
    return array && call.returnObject(array);
}

// Reads one attribute by name. Ports are handled before kindOf, so a port attribute never reads as
// its value class.
bool attribute(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The optional second argument is used only by ports, which pass it on to the connected
    // scripts' requested.
    if (call.count() != 1 && call.count() != 2) return call.fail("expecting 1 or 2 arguments - name, value[optional]");
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVComponentScript* self = selfScript(call);
    // Without a component in the slot, the call returns false straight away.
    if (!self) return false;
    QVBaseAttribute* found = self->attribute(call.string(0));
    if (!found) return call.returnObject(nullptr);
    if (isPort(*found)) return portValues(call, *self, *found);
    const AttributeKind* kind = kindOf(*found);
    return kind ? kind->value(call, *found) : call.returnObject(nullptr);
}

bool attributeType(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() != 1 || !call.isString(0)) return call.fail("expecting 1 argument - name");
    QVComponentScript* self = selfScript(call);
    if (!self) return false;
    QVBaseAttribute* found = self->attribute(call.string(0));
    if (!found) return call.returnObject(nullptr);
    // Any connection type other than kNoPort and kInputPort answers "output".
    if (found->connectionType() != QVBaseAttribute::kNoPort)
        return call.returnString(found->connectionType() == QVBaseAttribute::kInputPort ? "input" : "output");
    const AttributeKind* kind = kindOf(*found);
    // Rows with a null typeName, such as rich text, font and component references, answer null
    // here, even though attribute() still reads them.
    return kind && kind->typeName ? call.returnString(kind->typeName) : call.returnObject(nullptr);
}

// --- Names of the model's attributes ---

bool returnNames(const QVNativeCall& call, const QVComponent& self, bool (*keep)(const QVBaseAttribute&)) {
    // The names are collected first, so the array callback below only converts strings.
    std::vector<std::string> names;
    // A component without a model gives an empty array.
    if (self.model())
        for (const QVBaseAttribute* attribute : self.model()->attributes())
            if (keep(*attribute)) names.push_back(attribute->name());
    JSObject* array = newScriptArray(call.cx(), names.size(), [&](std::size_t index, JS::MutableHandleValue out) {
        // A failed string conversion returns false from the callback, which makes the array, and
        // so the call, fail.
        JSString* text = stringToJs(call.cx(), names[index]);
        if (text) out.setString(text);
        return text != nullptr;
    });
    return array && call.returnObject(array);
}

// Instantiated three times in the method table, with anyAttribute, inputPort and outputPort, to
// give attributeNames, inputSignals and outputSignals.
template <bool (*Keep)(const QVBaseAttribute&)>
bool attributeNamesWhere(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponentScript* self = selfScript(call);
    return self && returnNames(call, *self, Keep);
}

bool anyAttribute(const QVBaseAttribute&) { return true; }
bool inputPort(const QVBaseAttribute& attribute) { return attribute.connectionType() == QVBaseAttribute::kInputPort; }
bool outputPort(const QVBaseAttribute& attribute) { return attribute.connectionType() == QVBaseAttribute::kOutputPort; }

// --- Signals and touches ---

bool emitSignal(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(2, "expecting 2 arguments - name, value")) return false;
    if (!call.isString(0)) return call.fail("expecting string as 1st argument");
    QVComponentScript* self = selfScript(call);
    if (!self) return false;
    // The second argument goes on as a raw JS value of any type.
    self->emitSignal(call.string(0), call.arg(1));
    return call.returnNothing();
}

bool connectedComponents(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - connection name")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVComponentScript* self = selfScript(call);
    if (!self) return false;
    // Looks up connections by name and returns only the twins. Script components are never asked
    // through requested here, and no connections give an empty array.
    const std::vector<QVComponent::Connection> connections = self->connectedComponents(call.string(0));
    JSObject* array = newScriptArray(call.cx(), connections.size(), [&](std::size_t index, JS::MutableHandleValue out) {
        out.setObjectOrNull(twinOf(connections[index].first));
        return true;
    });
    return array && call.returnObject(array);
}

bool enableTouch(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (call.count() == 1 && !call.isBool(0)) return call.fail("expecting bool argument");
    if (call.count() == 2 && !(call.isBool(0) && call.isNumber(1)))
        return call.fail("expecting 1 bool and 1 number argument");
    QVComponentScript* self = selfScript(call);
    if (!self) return false;
    // More than two arguments are not checked: a boolean true swallows, the priority stays 1.
    const int priority = call.count() == 2 ? call.integer(1) : 1;
    // With one argument the priority is 1. For example, enableTouch(true, 5) passes priority 5,
    // and enableTouch(false) passes priority 1.
    self->enableTouch(call.boolean(0), priority);
    return call.returnNothing();
}

// --- Where the component lives ---

bool entity(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponentScript* self = selfScript(call);
    if (!self) return false;
    QVEntityAssetCc* owner = self->getEntityAsset();
    // A scene's component has no entity: the call ends the script without a message.
    if (!owner) return false;
    return call.returnObject(owner->jsObject());
}

// The twin of the animation node of the entity's sprite-animation component of that
// name: the same object the "Animation" constructor would give for that node. A
// component that shows nothing yet gives an object without a node.
bool animation(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(1, "expecting 1 argument - name")) return false;
    if (!call.isString(0)) return call.fail("expecting string argument");
    QVComponentScript* self = selfScript(call);
    if (!self) return false;
    QVEntityAssetCc* owner = self->getEntityAsset();
    // A component without an entity, or a name with no match, gives null below.
    QVComponent* found = owner ? owner->getComponentByName(call.string(0)) : nullptr;
    // The model check guards the static_cast on the next line. A named component of another kind
    // reads as null.
    if (!found || !modelCast<QVModelComponentAnimation>(found->model())) return call.returnObject(nullptr);
    QVPAnimationObject* node = static_cast<QVComponentAnimation*>(found)->animationObject();
    // A missing node still yields a fresh Animation object, not null.
    return call.returnObject(node ? node->scriptTwin(call.context()) : call.context()->newObject(QVScriptClassId::Animation));
}

// The compound's scene wins. Without one, the controller's current 3D screen is used if it is a
// QVScreenScene3D, and otherwise the result is null.
QVScreenScene3D* sceneOf(QVComponent& component) {
    if (QVCompound* compound = component.compound())
        if (QVScreenScene3D* scene = compound->getScene()) return scene;
    return dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
}

bool scene(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    QVComponentScript* self = selfScript(call);
    return self && call.returnObject(twinOf(sceneOf(*self)));
}

bool ui(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    // The component itself is not used. The check only makes a call on an unbound object fail.
    if (!selfScript(call)) return false;
    // The current UI screen's twin.
    auto* screen = dynamic_cast<QVJsObject*>(QVPScreenUiController::getInstance()->currentUi());
    return call.returnObject(twinOf(screen));
}

const JSFunctionSpec kComponentScriptMethods[] = {
    scriptFunction<emitSignal>("emitSignal", 2),
    scriptFunction<scene>("scene", 0),
    scriptFunction<ui>("ui", 0),
    scriptFunction<entity>("entity", 0),
    scriptFunction<attribute>("attribute", 1),
    scriptFunction<attributeNamesWhere<anyAttribute>>("attributeNames", 0),
    scriptFunction<attributeType>("attributeType", 1),
    scriptFunction<animation>("animation", 0),
    scriptFunction<enableTouch>("enableTouch", 2),
    scriptFunction<connectedComponents>("connectedComponents", 1),
    scriptFunction<attributeNamesWhere<inputPort>>("inputSignals", 0),
    scriptFunction<attributeNamesWhere<outputPort>>("outputSignals", 0),
    scriptFunction<componentNameNative>("name", 0),
    JS_FS_END,
};

}  // namespace

// Linear membership test over the eleven class ids whose objects carry a QVComponent in slot 0.
bool holdsComponent(QVScriptClassId id) {
    constexpr QVScriptClassId kComponentClasses[] = {
        QVScriptClassId::Component,          kComponentScript,
        QVScriptClassId::ComponentCollision, QVScriptClassId::ComponentPhysics3D,
        QVScriptClassId::Model3D,            QVScriptClassId::ComponentLabel,
        QVScriptClassId::ComponentTrail,     QVScriptClassId::AnimationComponent,
        QVScriptClassId::KeyframeAnimation,  QVScriptClassId::SubScene,
        QVScriptClassId::ComponentSound,
    };
    for (QVScriptClassId holding : kComponentClasses)
        if (holding == id) return true;
    return false;
}

// The classes whose objects hold a QVComponent share this native.
bool componentNameNative(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    const JS::Value& thisValue = call.args().thisv();
    // A this-value that is not an object, or an object of no script class, gives no id.
    const std::optional<QVScriptClassId> id = thisValue.isObject() ? scriptClassOf(&thisValue.toObject()) : std::nullopt;
    // Any other object reports "null reference" as one of the first class's would.
    QVComponent* self = call.self<QVComponent>(id && holdsComponent(*id) ? *id : kComponentScript);
    if (!self) return false;
    // A component without a model answers an empty string.
    return call.returnString(self->model() ? self->model()->name() : std::string());
}

// construct is wrapped by guardedNative before it is registered as the class constructor.
const QVScriptClassDefinition kComponentScriptClass{kComponentScript, guardedNative<construct>, kComponentScriptMethods};
