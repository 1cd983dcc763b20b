/*
 * Checks the conversions between engine values and script values. numberToJs gives an int32 for
 * whole values in int32 range and a double for everything else, and numberFromJs and integerFromJs
 * accept only numbers and booleans, without calling script code. Engine math types are built by
 * calling their script constructors with converted components; when a constructor throws or is
 * missing, the result is null. Reading back accepts any object for vectors, but only real Mat4
 * objects for matrices. Each fixture starts a fresh context, and the parameterised suites run one
 * case per listed value.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>

#include "engine/math/AABB.h"
#include "engine/math/Color3B.h"
#include "engine/math/Color4B.h"
#include "engine/math/Mat4.h"
#include "engine/math/OBB.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptConversions.h"
#include "script/QVScriptNumbers.h"
#include "script/ScriptTestSupport.h"

namespace {

// Starts the context in the constructor, so every TEST_F and derived suite can use cx() and
// context straight away.
class QVScriptConversionsTest : public ScriptTest {
protected:
    QVScriptConversionsTest() { startContext(); }

    // The named property of the object (rooted by the caller).
    JS::Value property(JSObject* object, const char* name) {
        JS::RootedObject rooted(cx(), object);
        // JS_GetProperty needs the context inside the object's realm. A failed read is recorded as
        // a test failure, but the value is still returned.
        JSAutoRealm realm(cx(), rooted);
        JS::RootedValue value(cx());
        EXPECT_TRUE(JS_GetProperty(cx(), rooted, name, &value));
        return value;
    }

};

// A double, and whether numberToJs is expected to give an int32 for it.
struct NumberCase {
    double value;
    bool integer;
};

// Lets gtest name a failing case by its value instead of dumping its bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.value; }

class NumberRule : public ::testing::TestWithParam<NumberCase> {};

// Worked cases: 2147483647.0 fits and becomes an int32, and 2147483648.0 stays a double. -0.0 is
// whole, but it stays a double because an int32 cannot carry its sign.
TEST_P(NumberRule, WholeValuesThatFitAnIntegerGoAsIntegers) {
    const JS::Value value = numberToJs(GetParam().value);
    EXPECT_EQ(value.isInt32(), GetParam().integer);
    if (value.isInt32()) {
        EXPECT_EQ(value.toInt32(), GetParam().value);
    } else if (std::isnan(GetParam().value)) {
        EXPECT_TRUE(std::isnan(value.toDouble()));
    } else {
        EXPECT_EQ(value.toDouble(), GetParam().value);
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked separately.
        EXPECT_EQ(std::signbit(value.toDouble()), std::signbit(GetParam().value));
    }
}

// The empty first argument leaves the instantiation without a name prefix.
INSTANTIATE_TEST_SUITE_P(, NumberRule,
                         ::testing::Values(NumberCase{1.0, true}, NumberCase{2.5, false}, NumberCase{-0.0, false},
                                           NumberCase{0.0, true}, NumberCase{2147483647.0, true},
                                           NumberCase{2147483648.0, false}, NumberCase{-2147483648.0, true},
                                           NumberCase{-2147483649.0, false}, NumberCase{1e300, false},
                                           NumberCase{std::numeric_limits<double>::quiet_NaN(), false},
                                           NumberCase{std::numeric_limits<double>::infinity(), false}));

// A script expression, the double that numberFromJs should give for it, and the int32 that
// integerFromJs should give.
struct ReadCase {
    const char* script;
    double number;
    std::int32_t integer;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.script; }

class NumbersFromScripts : public QVScriptConversionsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(NumbersFromScripts, ReadWithoutSideEffectsAndTruncateByTheIntegerRule) {
    // The valueOf case would set touched if a read ran script code, so the last check proves that
    // no coercion happened.
    eval("var touched = false;");
    JS::RootedValue value(cx());
    ASSERT_TRUE(evalValue(GetParam().script, &value));
    EXPECT_EQ(numberFromJs(value), GetParam().number);
    EXPECT_EQ(integerFromJs(value), GetParam().integer);
    EXPECT_EQ(eval("touched"), "false");
}

// Strings, symbols and objects read as 0 rather than being coerced ('12' gives 0). true gives 1.
// Truncation goes toward zero (2.9 gives 2, -2.9 gives -2), and out-of-range values clamp (1e20
// gives 2147483647, -1e20 gives -2147483648).
INSTANTIATE_TEST_SUITE_P(
    , NumbersFromScripts,
    ::testing::Values(ReadCase{"7", 7, 7}, ReadCase{"2.9", 2.9, 2}, ReadCase{"-2.9", -2.9, -2},
                      ReadCase{"true", 1, 1}, ReadCase{"false", 0, 0}, ReadCase{"null", 0, 0},
                      ReadCase{"undefined", 0, 0}, ReadCase{"'12'", 0, 0}, ReadCase{"Symbol('s')", 0, 0},
                      ReadCase{"({valueOf() { touched = true; return 5; }})", 0, 0},
                      ReadCase{"1e20", 1e20, 2147483647}, ReadCase{"-1e20", -1e20, -2147483647 - 1},
                      ReadCase{"2147483648", 2147483648.0, 2147483647}));

// NaN reads as 0 for the default int32 target and also for the uint32 instantiation.
TEST_F(QVScriptConversionsTest, NaNTruncatesToZero) {
    JS::RootedValue value(cx());
    ASSERT_TRUE(evalValue("0 / 0", &value));
    EXPECT_TRUE(std::isnan(numberFromJs(value)));
    EXPECT_EQ(integerFromJs(value), 0);
    EXPECT_EQ(integerFromJs<std::uint32_t>(value), 0u);
}

// Each component goes through the number rule before reaching the constructor: 1.0f arrives as
// int32 1, 2.5 as a double, and -0.0 as a double with its sign kept.
TEST_F(QVScriptConversionsTest, AVec3ReachesTheConstructorByTheNumberRule) {
    JS::RootedObject vector(cx(), vec3ToJs(*context, engine::Vec3(1.0f, 2.5f, -0.0f)));
    ASSERT_NE(vector, nullptr);
    const JS::Value x = property(vector, "x");
    const JS::Value y = property(vector, "y");
    const JS::Value z = property(vector, "z");
    ASSERT_TRUE(x.isInt32());
    EXPECT_EQ(x.toInt32(), 1);
    ASSERT_TRUE(y.isDouble());
    EXPECT_EQ(y.toDouble(), 2.5);
    ASSERT_TRUE(z.isDouble());
    EXPECT_TRUE(std::signbit(z.toDouble()));
}

TEST_F(QVScriptConversionsTest, EmptyComponentsArriveAsNull) {
    // The designated-initialiser argument marks components as empty. Marked ones arrive as null,
    // and the rest keep their values.
    JS::RootedObject vector(cx(), vec3ToJs(*context, engine::Vec3(1, 2, 3), {.y = true}));
    EXPECT_TRUE(property(vector, "y").isNull());
    EXPECT_EQ(property(vector, "z").toInt32(), 3);
    JS::RootedObject flat(cx(), vec2ToJs(*context, engine::Vec2(4, 5), {.x = true}));
    EXPECT_TRUE(property(flat, "x").isNull());
    EXPECT_EQ(property(flat, "y").toInt32(), 5);
}

TEST_F(QVScriptConversionsTest, BoxesRaysAndRectanglesAreBuiltFromTheirParts) {
    expose("made", aabbToJs(*context, engine::AABB(engine::Vec3(0, 1, 2), engine::Vec3(3, 4, 5))));
    EXPECT_EQ(eval("made instanceof JSAABB && made.min instanceof JSVec3"), "true");
    EXPECT_EQ(eval("[made.min.z, made.max.x].join()"), "2,3");
    // The box from (-1,-1,-1) to (1,3,1) gives a centre y of 1 and a y extent of 2, which is half
    // of the 4-unit height, with a unit y axis.
    expose("made", obbToJs(*context, engine::OBB(engine::AABB(engine::Vec3(-1, -1, -1), engine::Vec3(1, 3, 1)))));
    EXPECT_EQ(eval("[made.center.y, made.yAxis.y, made.extents.y].join()"), "1,1,2");
    // The direction (0,0,-2) arrives as z = -1, so it reaches the script at unit length.
    expose("made", rayToJs(*context, engine::Ray(engine::Vec3(1, 2, 3), engine::Vec3(0, 0, -2))));
    EXPECT_EQ(eval("[made.origin.x, made.direction.z].join()"), "1,-1");
    // The third and fourth Rect arguments act as width and height: minX 1 plus 10 gives maxX 11,
    // and minY 2 plus 20 gives maxY 22.
    expose("made", rectToJs(*context, engine::Rect(1, 2, 10, 20)));
    EXPECT_EQ(eval("[made.minX, made.minY, made.maxX, made.maxY].join()"), "1,2,11,22");
}

TEST_F(QVScriptConversionsTest, ColoursArePlainObjectsOfBytes) {
    expose("made", color4ToJs(*context, engine::Color4B(10, 20, 30, 40)));
    EXPECT_EQ(eval("[made.r, made.g, made.b, made.a].join()"), "10,20,30,40");
    expose("made", color3ToJs(*context, engine::Color3B(255, 0, 7)));
    EXPECT_EQ(eval("[made.r, made.g, made.b, 'a' in made].join()"), "255,0,7,false");
    // A field can be reassigned, but deleting it has no effect: g still reads 0 afterwards instead
    // of undefined.
    EXPECT_EQ(eval("made.r = 1; delete made.g; [made.r, made.g].join()"), "1,0");
}

TEST_F(QVScriptConversionsTest, AThrowingConstructorGivesNullAndIsReported) {
    // The init script is rewritten and the context restarted, so that the replacement JSVec3 is
    // the constructor the new context sees.
    writeScript("init.js", std::string(kFixtureInitJs) + "JSVec3 = function () { throw new Error('no vectors'); };");
    context.reset();
    startContext();
    EXPECT_EQ(vec3ToJs(*context, engine::Vec3(1, 2, 3)), nullptr);
    EXPECT_TRUE(logged("E: Error: no vectors"));
    // The constructor's exception is logged and then cleared, not left pending.
    EXPECT_FALSE(JS_IsExceptionPending(cx()));
    expose("made", aabbToJs(*context, engine::AABB(engine::Vec3(0, 1, 2), engine::Vec3(3, 4, 5))));
    // A box is still built when its corners fail, with null in place of each corner.
    EXPECT_EQ(eval("made.min === null && made.max === null"), "true");
}

TEST_F(QVScriptConversionsTest, WithoutAConstructorTheValueIsNull) {
    // This init script defines only JSVec3, leaving out the fixture's other constructors. A vector
    // can still be made, but Rect and Vec2 come back null because their constructors are absent.
    writeScript("init.js", "function JSVec3(x, y, z) { this.x = x; }");
    context.reset();
    startContext();
    EXPECT_NE(vec3ToJs(*context, engine::Vec3()), nullptr);
    EXPECT_EQ(rectToJs(*context, engine::Rect(1, 2, 3, 4)), nullptr);
    EXPECT_EQ(vec2ToJs(*context, engine::Vec2()), nullptr);
}

// A script expression, whether reading it as a vector should succeed, and the vector it should
// give.
struct VectorCase {
    const char* script;
    bool read;
    engine::Vec3 vector;
};

void PrintTo(const VectorCase& c, std::ostream* out) { *out << c.script; }

class VectorsFromScripts : public QVScriptConversionsTest, public ::testing::WithParamInterface<VectorCase> {};

TEST_P(VectorsFromScripts, ReadAnyObjectsComponentsMissingOnesAsZero) {
    JS::RootedValue value(cx());
    ASSERT_TRUE(evalValue(GetParam().script, &value));
    // Prefilled with 9s, so that a component missing from the object visibly becomes 0 instead of
    // staying untouched.
    engine::Vec3 vector(9, 9, 9);
    EXPECT_EQ(jsToVec3(*context, value, vector), GetParam().read);
    // A failed read (the throwing getter) can leave an exception pending, and it is cleared so the
    // next read starts clean.
    JS_ClearPendingException(cx());
    if (GetParam().read) {
        EXPECT_EQ(vector, GetParam().vector);
    }
    engine::Vec2 flat(9, 9);
    EXPECT_EQ(jsToVec2(*context, value, flat), GetParam().read);
    JS_ClearPendingException(cx());
    if (GetParam().read) {
        EXPECT_EQ(flat, engine::Vec2(GetParam().vector.x, GetParam().vector.y));
    }
    // No error line may be logged, even for the cases whose read fails.
    EXPECT_EQ(loggedStartingWith("E: "), "");
}

// Non-number components read by the number rule ('a' and null give 0, true gives 1). A primitive
// or null is not an object and fails, and so does a getter that throws.
INSTANTIATE_TEST_SUITE_P(
    , VectorsFromScripts,
    ::testing::Values(VectorCase{"({x: 1, y: 2.5})", true, engine::Vec3(1, 2.5f, 0)},
                      VectorCase{"new JSVec3(1, 2, 3)", true, engine::Vec3(1, 2, 3)},
                      VectorCase{"({})", true, engine::Vec3(0, 0, 0)},
                      VectorCase{"({x: 'a', y: true, z: null})", true, engine::Vec3(0, 1, 0)},
                      VectorCase{"5", false, {}}, VectorCase{"null", false, {}},
                      VectorCase{"({get x() { throw 1; }})", false, {}}));

TEST_F(QVScriptConversionsTest, QuaternionsNeedFourNumbers) {
    JS::RootedValue value(cx());
    engine::Quaternion quaternion;
    ASSERT_TRUE(evalValue("({x: 0, y: 0.5, z: 0, w: 0.5})", &value));
    EXPECT_TRUE(jsToQuaternion(*context, value, quaternion));
    EXPECT_EQ(quaternion, engine::Quaternion(0, 0.5f, 0, 0.5f));
    // A NaN component, a non-object and a throwing getter each fail with the same pending message.
    for (const char* bad : {"({x: 0, y: 0, z: 0, w: 0 / 0})", "7", "({get w() { throw 2; }})"}) {
        ASSERT_TRUE(evalValue(bad, &value));
        EXPECT_FALSE(jsToQuaternion(*context, value, quaternion)) << bad;
        EXPECT_EQ(takePendingError(), "[Quaternion] Error parsing arguments") << bad;
    }
    // Infinity is accepted: only NaN counts as a bad component.
    ASSERT_TRUE(evalValue("({x: 0, y: 0, z: 0, w: Infinity})", &value));
    EXPECT_TRUE(jsToQuaternion(*context, value, quaternion));
}

// Only objects created as Mat4 read as matrices. A look-alike carrying an m array is rejected, and
// so is Mat4.prototype itself.
TEST_F(QVScriptConversionsTest, OnlyMat4ObjectsGiveMatrices) {
    engine::Mat4 matrix = engine::Mat4::createTranslation(1, 2, 3);
    expose("made", mat4ToJs(*context, matrix));
    JS::RootedValue value(cx());
    ASSERT_TRUE(evalValue("made", &value));
    engine::Mat4 read;
    EXPECT_TRUE(jsToMat4(*context, value, read));
    EXPECT_EQ(read, matrix);
    ASSERT_TRUE(evalValue("({m: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]})", &value));
    EXPECT_FALSE(jsToMat4(*context, value, read));
    EXPECT_EQ(takePendingError(), "input is not Mat4");
    ASSERT_TRUE(evalValue("Mat4.prototype", &value));
    EXPECT_FALSE(jsToMat4(*context, value, read));
    EXPECT_EQ(takePendingError(), "input is not Mat4");
}

// mat4ToJs stores its own copy: the C++ matrix is overwritten and the collector runs, yet kept
// still reads the original translation.
TEST_F(QVScriptConversionsTest, MatricesAndQuaternionsOwnACopyThatOutlivesCollections) {
    engine::Mat4 matrix = engine::Mat4::createTranslation(4, 5, 6);
    expose("made", mat4ToJs(*context, matrix));
    eval("var kept = made; var lost = [];");
    // Unreferenced objects, made so that the collection has something to free around the kept one.
    for (int i = 0; i < 1000; ++i) mat4ToJs(*context, matrix);  // garbage for the collector
    matrix = engine::Mat4();
    JS_GC(cx());
    JS::RootedValue value(cx());
    ASSERT_TRUE(evalValue("kept", &value));
    engine::Mat4 read;
    ASSERT_TRUE(jsToMat4(*context, value, read));
    EXPECT_EQ(read, engine::Mat4::createTranslation(4, 5, 6));

    expose("made", quaternionToJs(*context, engine::Quaternion(1, 2, 3, 4)));
    JS_GC(cx());
    EXPECT_EQ(eval("made instanceof Quaternion"), "true");
    // Objects made in script also carry their class, and a default-constructed Mat4 reads back
    // equal to engine::Mat4().
    EXPECT_EQ(eval("var q = new Quaternion(); var m = new Mat4(); q instanceof Quaternion && m instanceof Mat4"),
              "true");
    ASSERT_TRUE(evalValue("m", &value));
    ASSERT_TRUE(jsToMat4(*context, value, read));
    EXPECT_EQ(read, engine::Mat4());
}

}  // namespace
