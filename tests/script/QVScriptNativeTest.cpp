/*
 * Checks the helpers that native functions are built from: class-checked access to this and to
 * arguments, argument checks, and arrays with holes. It also checks record objects and the guard
 * that wraps each native. Each test's natives are defined on the global object, and three TestTwin
 * objects of different classes are exposed as entity, scene and camera. Calls are made through
 * attempt or eval, and the text of the error or result is compared.
 */
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <js/HeapAPI.h>
#include <js/PropertyAndElement.h>

#include "script/QVScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/QVScriptStrings.h"
#include "script/ScriptTestSupport.h"

namespace {

// The same native shared by "Entity" and "Scene".
bool sharedValue(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Accepts an object of either listed class, so entity answers 10 and scene 20, while camera
    // fails.
    TestTwin* thing = call.self<TestTwin>({QVScriptClassId::Entity, QVScriptClassId::Scene});
    return thing && call.returnNumber(thing->value);
}

// (entity, number): the entity's value plus the number, truncated by the integer rule.
bool addToEntity(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // The checks run in order: argument count, then value types, then the twin's class, and each
    // failure gives its own message.
    if (!call.expectCount(2, "expecting 2 arguments - entity, amount")) return false;
    if (!call.isObject(0) || !call.isNumber(1)) return call.fail("expecting Entity and number");
    TestTwin* thing = call.nativeArg<TestTwin>(0, QVScriptClassId::Entity);
    if (!thing) return false;
    // integer(1) truncates and clamps: 2.9 adds 2 (giving 12), and -0.5 adds 0 (giving 10). 1e30
    // clamps to 2147483647, but the sum is taken in double, so it gives 2147483657 unclamped.
    return call.returnNumber(thing->value + static_cast<double>(call.integer(1)));
}

// guardedNative turns the C++ exception into a script error carrying its message.
bool throwsInCpp(JSContext*, unsigned, JS::Value*) { throw std::runtime_error("native failure"); }

// Leaves an exception pending yet answers success.
bool succeedsWithPendingException(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS_ReportErrorUTF8(cx, "%s", "left behind");
    // The native reports success, yet the guard turns it into a failure carrying the pending
    // message and leaves nothing pending.
    return QVNativeCall(cx, argc, vp).returnNothing();
}

// [0, hole, 2, hole, 4]
bool evensWithHoles(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    // Where the callback returns false, no element is set, which leaves a hole rather than
    // undefined.
    return call.returnObject(newScriptArray(cx, 5, [](std::size_t index, JS::MutableHandleValue value) {
        if (index % 2 != 0) return false;
        value.setInt32(static_cast<int>(index));
        return true;
    }));
}

// {name: <the string argument>, size: 2.5}
bool recordOf(JSContext* cx, unsigned argc, JS::Value* vp) {
    QVNativeCall call(cx, argc, vp);
    JS::RootedObject made(cx, JS_NewPlainObject(cx));
    JSString* text = stringToJs(cx, call.string(0));
    // Creating the object or the string can fail, and either failure ends the native with false.
    if (!made || !text) return false;
    JS::RootedValue name(cx, JS::StringValue(text)), size(cx, numberToJs(2.5));
    if (!defineRecordField(cx, made, "name", name) || !defineRecordField(cx, made, "size", size)) return false;
    return call.returnObject(made);
}

class QVScriptNativeTest : public ScriptTest {
protected:
    QVScriptNativeTest()
        : ScriptTest(), entity((startContext(), context.get()), QVScriptClassId::Entity, 10),
          scene(context.get(), QVScriptClassId::Scene, 20),
          camera(context.get(), QVScriptClassId::Camera, 30) {
        defineFunction("entityValue", guardedNative<twinValue>);
        defineFunction("sharedValue", guardedNative<sharedValue>);
        defineFunction("addToEntity", guardedNative<addToEntity>, 2);
        defineFunction("throwsInCpp", guardedNative<throwsInCpp>);
        defineFunction("succeedsWithPendingException", guardedNative<succeedsWithPendingException>);
        defineFunction("evensWithHoles", guardedNative<evensWithHoles>);
        defineFunction("record", guardedNative<recordOf>, 1);
        expose("entity", entity.jsObject());
        expose("scene", scene.jsObject());
        expose("camera", camera.jsObject());
    }

    TestTwin entity;
    TestTwin scene;
    TestTwin camera;
};

struct CallCase {
    const char* script;
    const char* result;
};

void PrintTo(const CallCase& c, std::ostream* out) { *out << c.script; }

class ClassChecks : public QVScriptNativeTest, public ::testing::WithParamInterface<CallCase> {};

// Compares the text attempt gives: the returned value on success, or the error message on failure.
TEST_P(ClassChecks, ReadTheSlotOnlyOfObjectsOfTheExpectedClass) { EXPECT_EQ(attempt(GetParam().script), GetParam().result); }

INSTANTIATE_TEST_SUITE_P(
    , ClassChecks,
    ::testing::Values(CallCase{"entityValue.call(entity)", "10"},
                      CallCase{"entityValue.call(scene)", "null reference"},
                      CallCase{"entityValue.call({})", "null reference"},
                      CallCase{"entityValue.call(5)", "null reference"},
                      CallCase{"entityValue.call(undefined)", "null reference"},
                      CallCase{"entityValue.call(Entity.prototype)", "null reference"},
                      CallCase{"entityValue.call(new Entity())", "null reference"},
                      CallCase{"sharedValue.call(entity)", "10"}, CallCase{"sharedValue.call(scene)", "20"},
                      CallCase{"sharedValue.call(camera)", "null reference"},
                      CallCase{"addToEntity(entity, 2.9)", "12"}, CallCase{"addToEntity(entity, -0.5)", "10"},
                      CallCase{"addToEntity(entity, 1e30)", "2147483657"},
                      CallCase{"addToEntity(camera, 1)", "null reference"},
                      CallCase{"addToEntity(entity)", "expecting 2 arguments - entity, amount"},
                      CallCase{"addToEntity(entity, '1')", "expecting Entity and number"}));

TEST_F(QVScriptNativeTest, ACppExceptionBecomesAScriptError) {
    EXPECT_EQ(attempt("throwsInCpp()"), "native failure");
}

TEST_F(QVScriptNativeTest, ANativeNeverSucceedsWithAnExceptionPending) {
    EXPECT_EQ(attempt("succeedsWithPendingException()"), "left behind");
    EXPECT_FALSE(JS_IsExceptionPending(cx()));
}

TEST_F(QVScriptNativeTest, ArraysKeepTheirHoles) {
    EXPECT_EQ(eval("var a = evensWithHoles(); [a.length, 0 in a, 1 in a, a[4]].join()"), "5,true,false,4");
}

// Twins from index 0; a missing native, one without a twin and the rest of the length are holes.
TEST_F(QVScriptNativeTest, TwinArraysLeaveHolesForNativesWithoutTwins) {
    // A twin with no context, so it has no script object to place in an array.
    TestTwin twinless(nullptr, QVScriptClassId::Entity, 0);
    JS::RootedObject globalObject(cx(), global());
    JSAutoRealm realm(cx(), globalObject);
    // Only four twins are listed for a length of 5. The null entry, the twinless twin and index 4
    // all become holes.
    expose("twins", newTwinArray(cx(), 5, {&entity, nullptr, &twinless, &scene}));
    EXPECT_EQ(eval("[twins.length, twins[0] === entity, 1 in twins, 2 in twins, twins[3] === scene, 4 in twins].join()"),
              "5,true,false,false,true,false");
}

// New twins start in the engine's young generation, which moves its survivors
// when it fills up. Making arrays until that happens makes the move fall inside
// one of the calls: that array still holds the twins where they now are.
TEST_F(QVScriptNativeTest, TwinArraysHoldTheTwinsWhenTheEngineMovesThemMidCall) {
    TestTwin first(context.get(), QVScriptClassId::Entity, 1);
    TestTwin second(context.get(), QVScriptClassId::Entity, 2);
    // Both twins start in the young generation, so the loop below can run until a minor collection
    // moves them.
    ASSERT_TRUE(js::gc::IsInsideNursery(first.jsObject()) && js::gc::IsInsideNursery(second.jsObject()));
    JS::RootedObject globalObject(cx(), global());
    JSAutoRealm realm(cx(), globalObject);
    JS::RootedObject array(cx());
    // The million-call bound stops the loop if no move happens. Otherwise it ends on the first
    // call after which first has left the young generation.
    for (int call = 0; call < 1000000 && js::gc::IsInsideNursery(first.jsObject()); ++call) {
        array = newTwinArray(cx(), 2, {&first, &second});
        ASSERT_TRUE(array);
    }
    ASSERT_FALSE(js::gc::IsInsideNursery(first.jsObject()));
    JS::RootedValue element(cx());
    ASSERT_TRUE(JS_GetElement(cx(), array, 0, &element) && element.isObject());
    // The array's elements point at the twins' new addresses, not at where they were before the
    // move.
    EXPECT_EQ(&element.toObject(), first.jsObject());
    ASSERT_TRUE(JS_GetElement(cx(), array, 1, &element) && element.isObject());
    EXPECT_EQ(&element.toObject(), second.jsObject());
}

TEST_F(QVScriptNativeTest, RecordFieldsAreEnumerableAndPermanentAndTextIsUtf8) {
    // The string makes a UTF-8 round trip unchanged, and both fields are enumerable in definition
    // order.
    EXPECT_EQ(eval("var r = record('Zoë ✓ 日本'); Object.keys(r).join() + ' ' + r.name"), "name,size Zoë ✓ 日本");
    // The delete fails without an error in sloppy mode, and size keeps 2.5.
    EXPECT_EQ(eval("delete r.size; r.size"), "2.5");
}

}  // namespace
