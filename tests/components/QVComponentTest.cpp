/*
 * Tests the base component: its starting state, which ports attaching registers, how attribute
 * lookups prefer an entity's override to the model's own attribute, which components count as
 * connected, and how a script value is routed to the typed receive method matching its kind.
 * TypedInputs records which receive overload ran. Base clears the shared model controller around
 * each test. ScriptValues creates the application script context through an app delegate, so
 * expressions can be evaluated there and their results fed to a component.
 */
#include <gtest/gtest.h>

#include <limits>

#include <jsapi.h>
#include <js/PropertyAndElement.h>

#include "app/QVPAppDelegate.h"
#include "app/QVApplicationScript.h"
#include "components/SignalGraph.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/gameplay/QVModelComponentDelay.h"
#include "model/components/logic/QVModelComponentMath.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptModelHandle.h"
#include "script/ScriptTestSupport.h"
#include "script/api/QVScriptClassTable.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// Notes which typed input a value reached, and with what.
class TypedInputs : public QVComponent {
public:
    // Each override overwrites got with its input kind and value, so a test sees only the last
    // call.
    void receiveBool(QVComponent*, QVBaseAttribute*, bool value) override { got = value ? "bool true" : "bool false"; }
    void receiveNumber(QVComponent*, QVBaseAttribute*, float value) override { got = "number " + numberText(value); }
    void receiveVec2(QVComponent*, QVBaseAttribute*, engine::Vec2 v) override {
        got = "vec2 " + numberText(v.x) + " " + numberText(v.y);
    }
    void receiveVec3(QVComponent*, QVBaseAttribute*, engine::Vec3 v) override {
        got = "vec3 " + numberText(v.x) + " " + numberText(v.y) + " " + numberText(v.z);
    }
    void receiveString(QVComponent*, QVBaseAttribute*, const std::string& value) override { got = "string " + value; }
    void receiveAnimationModel(QVComponent*, QVBaseAttribute*, std::shared_ptr<QVModel> m) override {
        got = "animation " + m->name();
    }
    void receiveAssetModel(QVComponent*, QVBaseAttribute*, std::shared_ptr<QVModel> m) override {
        got = "asset " + m->name();
    }
    void receiveMeshModel(QVComponent*, QVBaseAttribute*, std::shared_ptr<QVModel> m) override {
        got = "mesh " + m->name();
    }

    // Starts as "nothing", so a value that reaches no typed input can be told apart from any real
    // result.
    std::string got = "nothing";
};

class Base : public ::testing::Test {
protected:
    // Clearing the shared model controller before and after each test keeps models registered by
    // one test from being found by the next.
    void SetUp() override { QVModelController::shared()->clean(); }
    void TearDown() override { QVModelController::shared()->clean(); }
};

// The application's script context, as components find it through the delegate.
class ScriptValues : public ScriptTest {
protected:
    ScriptValues() {
        // Installs a factory for the application script context and creates the context at once,
        // so the delegate holds a live context during every test; the destructor drops it again.
        delegate.setScriptContextFactory([]() -> std::unique_ptr<QVApplicationScript> {
            return createApplicationScriptContext();
        });
        delegate.createScriptContext();
    }
    ~ScriptValues() override { delegate.dropScriptContext(); }

    // Assumes the delegate currently holds a context of the base script context type.
    QVBaseScriptContext& app() { return *dynamic_cast<QVBaseScriptContext*>(delegate.scriptContext()); }

    // The value of the expression, evaluated in the application's context.
    bool valueOf(const std::string& expression, JS::MutableHandleValue value) {
        // Evaluates the expression as the right side of a global var assignment, then reads
        // testValue back from the global object inside its realm. False from either step means the
        // value could not be had.
        if (!app().evaluate("var testValue = " + expression + ";")) return false;
        JS::RootedObject global(cx(), app().globalObject());
        JSAutoRealm realm(cx(), global);
        return JS_GetProperty(cx(), global, "testValue", value);
    }

    // Defines the object as an enumerable property of the application's global, so later
    // expressions can refer to it by name. ASSERT_TRUE is used here, which the void return allows.
    void define(const char* name, JS::HandleObject object) {
        JS::RootedObject global(cx(), app().globalObject());
        JSAutoRealm realm(cx(), global);
        ASSERT_TRUE(JS_DefineProperty(cx(), global, name, object, JSPROP_ENUMERATE));
    }

    QVPAppDelegate delegate;
};

}  // namespace

TEST_F(Base, StartsDisabledWithoutAVisualDepth) {
    QVComponent component;
    EXPECT_FALSE(component.isEnabled());
    // A fresh component is disabled, belongs to no compound, and keeps this large depth until
    // something sets it.
    EXPECT_EQ(component.depth(), 3.4028235e38f);
    EXPECT_EQ(component.compound(), nullptr);
}

TEST_F(Base, AttachingRegistersOnlyTheInputPorts) {
    SignalGraph graph;
    auto delay = graph.add<QVModelComponentDelay>("Delay");
    // Only In and Reset become input ports of the built compound; the Self and Out ports and the
    // Delay setting do not.
    QVCompound& compound = graph.build();
    for (const char* input : {"In", "Reset"}) EXPECT_TRUE(compound.ownsInputPort(delay->attribute(input))) << input;
    for (const char* other : {"Self", "Out", "Delay"}) EXPECT_FALSE(compound.ownsInputPort(delay->attribute(other))) << other;
}

TEST_F(Base, TheEntitysOverrideWinsOverTheModelsAttribute) {
    auto asset = QVModel::makeModel<QVModelAssetObstacle>("Crate");
    auto delay = QVModel::makeModel<QVModelComponentDelay>("Delay");
    // The delay is registered with the controller and made a child of the asset. Its id forms the
    // scoped key, as in qv_<id>_Delay.
    QVModelController::shared()->addModel(delay);
    asset->appendChild(delay);
    const std::string scoped = "qv_" + std::to_string(delay->id()) + "_Delay";
    auto overriding = QVModel::makeModel<QVModelEntityAsset>("", asset);
    installKeysFor(*overriding, {"overrides", scoped});
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    // Packs an overrides entry marking the scoped Delay attribute as a float, then unpacks it into
    // the entity model through a buffer; keep receives the unpacked object handle.
    written.setObject("overrides", QVModelEntityAsset::packOverrides({{scoped, "QVAttributeFloat"}}, zone));
    msgpack::object_handle keep;
    overriding->unpack(throughBuffer(written, keep));
    // The one override yields exactly one exposed attribute.
    ASSERT_EQ(overriding->exposedAttributes().size(), 1u);

    // Two entities over the same asset, one with the override and one without, show that the
    // override only changes the component built for its own entity.
    QVEntityAssetCc* withOverride = QVEntityAssetCc::create(overriding, nullptr);
    QVEntityAssetCc* plain = QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("", asset), nullptr);
    QVComponent* overridden = withOverride->getComponentByName("Delay");
    QVComponent* own = plain->getComponentByName("Delay");
    // The overridden component's Delay is the entity's exposed attribute, while the plain one uses
    // the model's. Attributes without an override, such as In, still come from the model, and an
    // unknown name gives null.
    EXPECT_EQ(overridden->attribute("Delay"), overriding->exposedAttributes().front());
    EXPECT_EQ(own->attribute("Delay"), delay->attribute("Delay"));
    EXPECT_TRUE(overridden->isAttributeNamed(overridden->attribute("Delay"), "Delay"));
    EXPECT_EQ(overridden->attribute("In"), delay->attribute("In"));
    EXPECT_EQ(own->attribute("Nothing"), nullptr);
}

TEST_F(Base, AttributeMatchesByNameUnlessOverridden) {
    SignalGraph graph;
    auto delay = graph.add<QVModelComponentDelay>("Delay");
    graph.build();
    QVComponent* component = graph.component("Delay");
    QVBaseAttribute* own = delay->attribute("Delay");
    EXPECT_TRUE(component->isAttributeNamed(own, "Delay"));
    EXPECT_FALSE(component->isAttributeNamed(own, "In"));
    EXPECT_FALSE(component->isAttributeNamed(nullptr, "Delay"));
    // Marking the model's attribute both overridable and overridden makes isAttributeNamed reject
    // it, even under its own name.
    own->setOverridable(true);
    own->setOverridden(true);
    EXPECT_FALSE(component->isAttributeNamed(own, "Delay")) << "only its override answers to the name now";
}

TEST_F(Base, AComponentNotAttachedHasNoAttributes) {
    // A component not attached to a compound finds no attributes and no connections. The caller
    // owns the created component and deletes it.
    QVComponent* component = QVComponent::create(QVModel::makeModel<QVModelComponentDelay>("Delay"));
    EXPECT_EQ(component->attribute("Delay"), nullptr);
    EXPECT_TRUE(component->connectedComponents("Out").empty());
    delete component;
}

TEST_F(Base, ConnectedComponentsAreTheOtherOwnersOfTheLinkedPorts) {
    SignalGraph graph;
    auto first = graph.add<QVModelComponentMath>("First");
    auto second = graph.add<QVModelComponentMath>("Second");
    // First's " " port links to its own A and to Second's A and B. The result lists only Second's
    // two pairs, in link order, so the link back to First itself is left out.
    graph.link(*first, " ", *first, "A");
    graph.link(*first, " ", *second, "A");
    graph.link(*first, " ", *second, "B");
    graph.build();
    const auto pairs = graph.component("First")->connectedComponents(" ");
    using Pairs = std::vector<QVComponent::Connection>;
    QVComponent* other = graph.component("Second");
    EXPECT_EQ(pairs, (Pairs{{other, second->attribute("A")}, {other, second->attribute("B")}}));
}

TEST_F(ScriptValues, AScriptValueReachesTheTypedInputOfItsKind) {
    auto asset = QVModel::makeModel<QVModelAssetObstacle>("Crate");
    auto gone = QVModel::makeModel<QVModelAssetObstacle>("Gone");
    JSAutoRealm realm(cx(), app().globalObject());
    JS::RootedObject assetHandle(cx(), modelHandleToJs(app(), QVScriptClassId::AssetModel, asset));
    JS::RootedObject goneHandle(cx(), modelHandleToJs(app(), QVScriptClassId::AssetModel, gone));
    // Drops the test's own reference to Gone after its handle is made; its case below expects the
    // component to receive nothing.
    gone.reset();
    define("assetHandle", assetHandle);
    define("goneHandle", goneHandle);
    struct Case {
        const char* script;
        const char* got;
    };
    // A plain object with z becomes a Vec3, with a missing x or y read as 0; one with only x and y
    // becomes a Vec2. An asset handle stays an asset even with a z property added. The escaped é
    // arrives as UTF-8 bytes. Null, undefined, a symbol and the released handle reach no input.
    const Case cases[] = {
        {"true", "bool true"},
        {"3", "number 3"},
        {"2.5", "number 2.5"},
        {"'h\\u00e9llo'", "string h\xc3\xa9llo"},
        {"({x: 1, y: 2, z: 3})", "vec3 1 2 3"},
        {"({x: 1, y: 2})", "vec2 1 2"},
        {"({z: 5})", "vec3 0 0 5"},
        {"(assetHandle.z = 1, assetHandle)", "asset Crate"},
        {"goneHandle", "nothing"},
        {"null", "nothing"},
        {"undefined", "nothing"},
        {"Symbol('s')", "nothing"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh component, so "nothing" can only mean this value reached no typed
        // input; sender and attribute are passed as null.
        TypedInputs component;
        JS::RootedValue value(cx());
        ASSERT_TRUE(valueOf(c.script, &value)) << c.script;
        component.receiveValue(nullptr, nullptr, value);
        EXPECT_EQ(component.got, c.got) << c.script;
    }
}
