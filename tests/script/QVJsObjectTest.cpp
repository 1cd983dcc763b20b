/*
 * Tests the link between a native object and its script twin: a JS object of a script class whose
 * slot points back to the native side. The twinValue native reads that slot through the call's
 * this and answers the native object's value, or the text "null reference" once the slot is empty.
 * The tests cover a native object that goes away, garbage collection while no script holds the
 * twin, replacing a twin, adopting an object made in script, and a native object made without a
 * context.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>

#include "script/QVScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/ScriptTestSupport.h"

namespace {

class QVJsObjectTest : public ScriptTest {
protected:
    QVJsObjectTest() {
        startContext();
        defineFunction("twinValue", guardedNative<twinValue>);
    }

    // Runs twinValue with the named object as this and returns its result, or the error text when
    // the call fails.
    std::string valueOf(const char* name) { return attempt(std::string("twinValue.call(") + name + ")"); }
};

TEST_F(QVJsObjectTest, ATwinReachesItsNativeObjectUntilTheNativeObjectGoes) {
    auto thing = std::make_unique<TestTwin>(context.get(), QVScriptClassId::Entity, 42);
    expose("twin", thing->jsObject());
    EXPECT_EQ(eval("twin instanceof Entity"), "true");
    EXPECT_EQ(valueOf("twin"), "42");
    thing.reset();
    // The collection runs after the native object is gone; the twin survives it because the script
    // still holds it, but its slot has been cleared.
    JS_GC(cx());
    EXPECT_EQ(valueOf("twin"), "null reference");
}

TEST_F(QVJsObjectTest, TheTwinLivesAsLongAsItsNativeObjectNotAsLongAsScriptsHoldIt) {
    TestTwin thing(context.get(), QVScriptClassId::Entity, 7);
    // The collection runs before any script holds the twin, so the twin stays alive only because
    // the native object roots it.
    JS_GC(cx());
    expose("twin", thing.jsObject());
    EXPECT_EQ(valueOf("twin"), "7");
}

TEST_F(QVJsObjectTest, ANewTwinClearsTheFirstBeforeItsRootGoes) {
    TestTwin thing(context.get(), QVScriptClassId::Entity, 3);
    expose("first", thing.jsObject());
    // Making a second twin clears the first twin's slot before the first is unrooted, so a script
    // still holding the first sees "null reference" instead of a stale pointer.
    thing.createJsObject(QVScriptClassId::Entity, &thing);
    expose("second", thing.jsObject());
    EXPECT_EQ(eval("first === second"), "false");
    EXPECT_EQ(valueOf("first"), "null reference");
    EXPECT_EQ(valueOf("second"), "3");
}

TEST_F(QVJsObjectTest, AnAdoptedObjectBecomesTheTwinAndTheCallerSetsItsSlot) {
    TestTwin thing(context.get(), QVScriptClassId::Entity, 5);
    JS::RootedValue made(cx());
    ASSERT_TRUE(evalValue("new Entity()", &made));
    JS::RootedObject object(cx(), &made.toObject());
    // Adopting makes the object the twin but leaves its slot empty, so twinValue still fails until
    // the caller sets the slot.
    thing.adoptJsObject(object);
    EXPECT_EQ(thing.jsObject(), object.get());
    expose("adopted", object);
    EXPECT_EQ(valueOf("adopted"), "null reference");
    thing.releaseJsObject();
    EXPECT_EQ(thing.jsObject(), nullptr);
}

TEST_F(QVJsObjectTest, WithoutAContextNoTwinIsEverMade) {
    // With no context, neither creating nor adopting ever sets a twin, and releasing is a no-op.
    TestTwin thing(nullptr, QVScriptClassId::Entity, 1);
    EXPECT_EQ(thing.jsObject(), nullptr);
    JS::RootedValue made(cx());
    ASSERT_TRUE(evalValue("new Entity()", &made));
    thing.adoptJsObject(&made.toObject());
    EXPECT_EQ(thing.jsObject(), nullptr);
    thing.releaseJsObject();
    EXPECT_EQ(thing.scriptContext(), nullptr);
}

}  // namespace
