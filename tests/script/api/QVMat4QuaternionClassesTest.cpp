/*
 * Checks the script Mat4 and Quaternion classes in a bare script context. A table of one-line
 * scripts is compared with the text of each result or error message. Two further tests cover the
 * order in which products apply and whether results stay independent of later changes. The fixture
 * starts the context and defines rounding helpers so floating results compare as short, fixed
 * texts.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "script/ScriptTestSupport.h"

namespace {

class QVMat4QuaternionClassesTest : public ScriptTest {
protected:
    QVMat4QuaternionClassesTest() {
        // The context must exist before the helper functions below can be evaluated into it.
        startContext();
        // Rounded components make the expected texts readable.
        eval("function r(v) { return Math.round(v * 1e4) / 1e4; }"
             "function q4(q) { return [r(q.x), r(q.y), r(q.z), r(q.w)].join(); }"
             "function v3(v) { return [r(v.x), r(v.y), r(v.z)].join(); }");
    }
};

struct MathCase {
    const char* script;
    const char* expected;
};

// Names each parameterised case by its script.
void PrintTo(const MathCase& c, std::ostream* out) { *out << c.script; }

class Mat4QuaternionCases : public QVMat4QuaternionClassesTest, public ::testing::WithParamInterface<MathCase> {};

TEST_P(Mat4QuaternionCases, GiveTheirValueOrMessage) {
    // attempt answers the result as text or, for a rejected call, the message, as the table shows.
    EXPECT_EQ(attempt(GetParam().script), GetParam().expected);
}

// Mat4.arr holds the translation at indices 12 to 14, and transformVector leaves it out. A
// singular matrix inverts to all zeros with a final 1. Assigning a Quaternion field leaves it
// unchanged. fromEuler takes degrees while angle() answers radians, 1.5708 for a 90° yaw, and q
// and -q have angle 0. A halfway slerp to a 90° yaw gives 45°: sin 22.5° = 0.3827 and cos 22.5° =
// 0.9239. inverse() works in place; on the zero quaternion from lerping q with -q it answers
// false. Calls on a prototype answer undefined.
INSTANTIATE_TEST_SUITE_P(
    Values, Mat4QuaternionCases,
    ::testing::Values(
        MathCase{"new Mat4().arr.join()", "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1"},
        MathCase{"Mat4.createTranslation(1, 2, 3).arr.slice(12).join()", "1,2,3,1"},
        MathCase{"v3(Mat4.transformPoint(Mat4.createTranslation(1, 2, 3), new JSVec3(0, 0, 0)))", "1,2,3"},
        MathCase{"v3(Mat4.transformVector(Mat4.createTranslation(1, 2, 3), new JSVec3(0, 0, 0)))", "0,0,0"},
        MathCase{"Mat4.createIdentity().arr.join() == new Mat4().arr.join()", "true"},
        MathCase{"Mat4.inverse(Mat4.createTranslation(1, 2, 3)).arr.slice(12).join()", "-1,-2,-3,1"},
        MathCase{"(s = new Mat4(), s.scale(0, 0, 0), Mat4.inverse(s).arr.join())", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1"},
        MathCase{"v3(Mat4.transformPoint(Mat4.createRotation(Quaternion.fromEuler(0, 90, 0)), {x: 1, y: 0, z: 0}))",
             "0,0,-1"},
        MathCase{"Mat4.createOrthographic(-1, 1, -1, 1, -1, 1).arr.join()", "1,0,0,0,0,1,0,0,0,0,-1,0,0,0,0,1"},
        MathCase{"new Mat4().rotate(0, 0, 1)", "expecting 4 arguments, xyz axis and angle"},
        MathCase{"new Mat4().translate(1, 2)", "expecting 3 arguments, xyz position"},
        MathCase{"new Mat4().scale(1, 2, 'a')", "expecting number arguments"},
        MathCase{"Mat4.prototype.translate(1, 2, 3)", "undefined"},
        MathCase{"Mat4.createOrthographic(1)", "expecting 6 argument - left, right, bottom, top, near, far"},
        MathCase{"Mat4.createTranslation(1, 2)", "expecting 3 arguments - x,y,z for position"},
        MathCase{"Mat4.createRotation()", "expecting 1 argument - Quaternion"},
        MathCase{"Mat4.createRotation(5)", "expecting Quaternion argument"},
        MathCase{"Mat4.createRotation({x: 0 / 0})", "[Quaternion] Error parsing arguments"},
        MathCase{"Mat4.createIdentity(1)", "expecting 0 arguments"},
        MathCase{"Mat4.multiply(new Mat4())", "wrong number of arguments: 1, was expecting 2"},
        MathCase{"Mat4.multiply(new Mat4(), 1)", "expecting Mat4 arguments"},
        MathCase{"Mat4.multiply({}, new Mat4())", "Error processing arguments"},
        MathCase{"Mat4.transformPoint(new Mat4())", "expecting 2 argument - Mat4 and Vec3"},
        MathCase{"Mat4.transformVector(new Mat4(), 1)", "expecting Mat4 and Vec3 arguments"},
        MathCase{"Mat4.transformVector({}, {})", "Error processing arguments"},
        MathCase{"Mat4.inverse()", "expecting 1 argument - Mat4"},
        MathCase{"Mat4.inverse(2)", "expecting Mat4 argument"},
        MathCase{"Mat4.inverse(new Quaternion())", "Error processing arguments"},
        MathCase{"q4(new Quaternion())", "0,0,0,1"},
        MathCase{"(q = new Quaternion(), q.x = 5, q.x)", "0"},
        MathCase{"q4(Quaternion.fromEuler(0, 90, 0))", "0,0.7071,0,0.7071"},
        MathCase{"q4(Quaternion.fromEuler(0, 0, 90))", "0,0,-0.7071,0.7071"},
        MathCase{"v3(Quaternion.fromEuler(0, 0, 90).toEuler())", "0,0,90"},
        MathCase{"v3(Quaternion.fromEuler(30, -45, 120).toEuler())", "30,-45,120"},
        MathCase{"v3(Quaternion.fromEuler(-170, 60, -20).toEuler())", "-170,60,-20"},
        MathCase{"(q = Quaternion.fromEuler(0, 0, 0), Quaternion.angle(q, q))", "0"},
        MathCase{"Quaternion.angle({x: 0, y: 1, z: 0, w: 0}, {x: 0, y: -1, z: 0, w: 0})",
             "0"},
        MathCase{"r(Quaternion.angle(new Quaternion(), Quaternion.fromEuler(0, 90, 0)))", "1.5708"},
        MathCase{"q4(Quaternion.lookAt(new JSVec3(0, 0, 10), new JSVec3(0, 0, 0)))", "0,0,0,1"},
        MathCase{"q4(Quaternion.lookAt(new JSVec3(10, 0, 0), new JSVec3(0, 0, 0), 'unread'))", "0,0.7071,0,0.7071"},
        MathCase{"q4(Quaternion.lerp(new Quaternion(), {x: 1, y: 0, z: 0, w: 0}, 0.5))", "0.5,0,0,0.5"},
        MathCase{"q4(Quaternion.slerp(new Quaternion(), Quaternion.fromEuler(0, 90, 0), 0.5))", "0,0.3827,0,0.9239"},
        MathCase{"(q = Quaternion.lerp({x: 1, y: 2, z: 3, w: 4}, {x: -1, y: -2, z: -3, w: -4}, 0.5),"
             " [q.inverse(), q4(q)].join(';'))",
             "false;0,0,0,0"},
        MathCase{"(q = Quaternion.fromEuler(0, 90, 0), [q.inverse(), q4(q)].join(';'))", "true;0,-0.7071,0,0.7071"},
        MathCase{"Quaternion.prototype.inverse()", "undefined"},
        MathCase{"new Quaternion().toEuler(1)", "expecting 0 arguments"},
        MathCase{"Quaternion.lookAt({})", "expecting 2 arguments"},
        MathCase{"Quaternion.lookAt({}, 1)", "expecting Vec3 arguments"},
        MathCase{"Quaternion.lookAt({}, {get x() { throw 1; }})", "parsing arguments error"},
        MathCase{"Quaternion.fromEuler(1, 2)", "expecting 3 arguments - x,y,z for euler angles "},
        MathCase{"Quaternion.fromEuler(1, 2, null)", "expecting number arguments"},
        MathCase{"Quaternion.multiply({})", "expecting 2 arguments, two Quaternions"},
        MathCase{"Quaternion.multiply({}, 1)", "expecting Quaternion arguments"},
        MathCase{"Quaternion.multiply(new Quaternion(), {w: NaN})", "[Quaternion] Error parsing arguments"},
        MathCase{"Quaternion.slerp({}, {})", "expecting 3 arguments, two Quaternion and interpolation coefficient (number)"},
        MathCase{"Quaternion.slerp({}, {}, '1')", "expecting 2 Quaternion and 1 number arguments"},
        MathCase{"Quaternion.lerp({}, {})", "expecting 3 arguments, two Quaternions and interpolation coefficient (number)"},
        MathCase{"Quaternion.lerp(1, {}, 1)", "expecting two Quaternion and 1 number arguments"},
        MathCase{"Quaternion.lerp({y: NaN}, new Quaternion(), 1)", "[Quaternion] Error parsing arguments"},
        MathCase{"Quaternion.angle(new Quaternion())", "expecting 2 arguments, two Quaternions"},
        MathCase{"Quaternion.angle(new Quaternion(), 3)", "expecting Quaternion arguments"}));

// Instance functions multiply on the right: translate then rotate applies the
// rotation first; multiply(a, b) applies b first.
TEST_F(QVMat4QuaternionClassesTest, CompositionPutsTheFirstFactorOnTheLeft) {
    // Translate, then rotate 90° about z: the point 1,0,0 is rotated to 0,1,0 first and then moved
    // by 10, giving 10,1,0.
    EXPECT_EQ(eval("var m = new Mat4(); m.translate(10, 0, 0); m.rotate(0, 0, 1, Math.PI / 2);"
                   "v3(Mat4.transformPoint(m, {x: 1, y: 0, z: 0}))"),
              "10,1,0");
    // multiply(t, s) scales 1,1,1 to 2,2,2 and then adds 10, giving 12,2,2. multiply(s, t) moves
    // the point to 11,1,1 and then doubles it, giving 22,2,2.
    EXPECT_EQ(eval("var t = Mat4.createTranslation(10, 0, 0);"
                   "var s = new Mat4(); s.scale(2, 2, 2);"
                   "[v3(Mat4.transformPoint(Mat4.multiply(t, s), {x: 1, y: 1, z: 1})),"
                   " v3(Mat4.transformPoint(Mat4.multiply(s, t), {x: 1, y: 1, z: 1}))].join(';')"),
              "12,2,2;22,2,2");
    // x applies first: 90° about x takes 0,1,0 to 0,0,1, and the 90° yaw then takes that to 1,0,0.
    EXPECT_EQ(eval("var y = Quaternion.fromEuler(0, 90, 0), x = Quaternion.fromEuler(90, 0, 0);"
                   "v3(Mat4.transformVector(Mat4.createRotation(Quaternion.multiply(y, x)), {x: 0, y: 1, z: 0}))"),
              "1,0,0");
}

TEST_F(QVMat4QuaternionClassesTest, ResultsAreCopiesThatLaterChangesNeverReach) {
    // b was computed from a before a moved by 5 more, so a reads 6 and b still reads 1.
    EXPECT_EQ(eval("var a = Mat4.createTranslation(1, 0, 0); var b = Mat4.multiply(a, new Mat4());"
                   "a.translate(5, 0, 0); [a.arr[12], b.arr[12]].join()"),
              "6,1");
    // Inverting q in place flips its y to -0.7071, while m, made earlier, keeps the 90° yaw with 1
    // at arr[8].
    EXPECT_EQ(eval("var q = Quaternion.fromEuler(0, 90, 0); var m = Mat4.createRotation(q); q.inverse();"
                   "[r(m.arr[8]), r(q.y)].join()"),
              "1,-0.7071");
}

}  // namespace
