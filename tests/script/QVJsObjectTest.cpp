#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>

#include "script/QVJsObject.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/ScriptTestSupport.h"

namespace {

// A native object of the kind run-time objects are, with a twin of class "Entity".
class Thing : public QVJsObject {
public:
    explicit Thing(QVBaseScriptContext* context, int value = 0) : QVJsObject(context), value(value) {
        createJsObject(QVScriptClassId::Entity, this);
    }
    int value;
};

// Thing.value of `this`, the way a native of the class reads it.
bool thingValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    if (!call.expectCount(0, "expecting 0 arguments")) return false;
    Thing* thing = call.self<Thing>(QVScriptClassId::Entity);
    if (!thing) return false;
    return call.returnNumber(thing->value);
}

class QVJsObjectTest : public ScriptTest {
protected:
    QVJsObjectTest() {
        startContext();
        defineFunction("thingValue", guardedNative<thingValue>);
    }

    std::string valueOf(const char* name) { return attempt(std::string("thingValue.call(") + name + ")"); }
};

TEST_F(QVJsObjectTest, ATwinReachesItsNativeObjectUntilTheNativeObjectGoes) {
    auto thing = std::make_unique<Thing>(context.get(), 42);
    expose("twin", thing->jsObject());
    EXPECT_EQ(eval("twin instanceof Entity"), "true");
    EXPECT_EQ(valueOf("twin"), "42");
    thing.reset();
    JS_GC(cx());
    EXPECT_EQ(valueOf("twin"), "null reference");
}

TEST_F(QVJsObjectTest, TheTwinLivesAsLongAsItsNativeObjectNotAsLongAsScriptsHoldIt) {
    Thing thing(context.get(), 7);
    JS_GC(cx());
    expose("twin", thing.jsObject());
    EXPECT_EQ(valueOf("twin"), "7");
}

TEST_F(QVJsObjectTest, ANewTwinClearsTheFirstBeforeItsRootGoes) {
    Thing thing(context.get(), 3);
    expose("first", thing.jsObject());
    thing.createJsObject(QVScriptClassId::Entity, &thing);
    expose("second", thing.jsObject());
    EXPECT_EQ(eval("first === second"), "false");
    EXPECT_EQ(valueOf("first"), "null reference");
    EXPECT_EQ(valueOf("second"), "3");
}

TEST_F(QVJsObjectTest, AnAdoptedObjectBecomesTheTwinAndTheCallerSetsItsSlot) {
    Thing thing(context.get(), 5);
    JS::RootedValue made(cx());
    ASSERT_TRUE(evalValue("new Entity()", &made));
    JS::RootedObject object(cx(), &made.toObject());
    thing.adoptJsObject(object);
    EXPECT_EQ(thing.jsObject(), object.get());
    expose("adopted", object);
    EXPECT_EQ(valueOf("adopted"), "null reference");
    thing.releaseJsObject();
    EXPECT_EQ(thing.jsObject(), nullptr);
}

TEST_F(QVJsObjectTest, WithoutAContextNoTwinIsEverMade) {
    Thing thing(nullptr, 1);
    EXPECT_EQ(thing.jsObject(), nullptr);
    JS::RootedValue made(cx());
    ASSERT_TRUE(evalValue("new Entity()", &made));
    thing.adoptJsObject(&made.toObject());
    EXPECT_EQ(thing.jsObject(), nullptr);
    thing.releaseJsObject();
    EXPECT_EQ(thing.scriptContext(), nullptr);
}

}  // namespace
