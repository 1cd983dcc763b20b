/*
 * Tests the table of script classes that a context registers: the class names, their order and
 * their method, static-method and property counts. It also checks what registration leaves in a
 * started context: each function's length, a rooted prototype per class, names with spaces
 * reachable only as global properties, and how constructors behave with and without new. kCounts
 * mirrors the table entry for entry, so adding, removing or reordering a class or function means
 * updating it and the totals.
 */
#include <cstddef>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <js/GCAPI.h>
#include <js/Object.h>

#include "script/QVScriptClasses.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptNative.h"
#include "script/ScriptTestSupport.h"
#include "script/api/QVScriptClassTable.h"

namespace {

using QVScriptClassesTest = ScriptTest;

// Counts entries up to the first one without a name, which ends the table; a null table counts as
// zero.
std::size_t countFunctions(const JSFunctionSpec* table) {
    std::size_t count = 0;
    while (table && table[count].name.string()) ++count;
    return count;
}

// Same count as countFunctions, over a property table.
std::size_t countProperties(const JSPropertySpec* table) {
    std::size_t count = 0;
    while (table && table[count].name.string()) ++count;
    return count;
}

struct ClassCounts {
    const char* name;
    std::size_t methods;
    std::size_t staticMethods;
    std::size_t properties;
};

// In registration order.
const ClassCounts kCounts[kScriptClassCount] = {
    {"Component", 1, 0, 0},       {"Entity", 53, 0, 0},
    {"Scene", 54, 0, 0},          {"ComponentScript", 13, 0, 0},
    {"Mat4", 3, 8, 1},            {"Quaternion", 2, 6, 4},
    {"ComponentPhysics3D", 52, 0, 0}, {"Model3D", 34, 0, 0},
    {"ComponentLabel", 13, 0, 0}, {"ComponentTrail", 5, 0, 0},
    {"ComponentCollision", 19, 0, 0}, {"Node", 4, 0, 0},
    {"Camera", 32, 0, 0},         {"ScenePath", 9, 0, 0},
    {"Animation", 13, 0, 0},      {"AnimationModel", 0, 0, 0},
    {"System", 0, 17, 0},         {"Ads", 0, 6, 0},
    {"Button", 11, 0, 1},         {"Image", 2, 0, 0},
    {"Ui", 5, 0, 0},              {"Linker", 18, 1, 0},
    {"Physics World", 9, 0, 0},   {"Mesh Model", 0, 0, 0},
    {"AnimationComponent", 30, 0, 0}, {"Asset Model", 1, 0, 0},
    {"Label", 5, 0, 0},           {"Sun", 8, 0, 0},
    {"Point Light", 18, 0, 0},    {"Spot Light", 20, 0, 0},
    {"Input", 0, 5, 0},           {"Keyframe Animation Model", 2, 0, 0},
    {"Keyframe Animation", 2, 0, 0}, {"Sub Scene", 31, 0, 0},
    {"ComponentSound", 4, 0, 0},  {"LevelSector", 2, 0, 0},
    {"SpriteModel", 1, 0, 0},     {"TileSheetModel", 3, 0, 0},
    {"PerlinNoise", 0, 6, 0},     {"SoundModel", 0, 0, 0},
    {"BackgroundMusic", 0, 4, 0}, {"EntityModel", 9, 0, 0},
};

// Checks each entry's position, its name and its three counts against kCounts, and that the class
// id maps back to the same index. The totals of 488 methods and 53 static methods catch a change
// that moves functions between classes.
TEST_F(QVScriptClassesTest, TheTableHasTheFortyTwoClassesInRegistrationOrderWithTheirFunctionCounts) {
    const QVScriptClassTable& table = scriptClassTable();
    ASSERT_EQ(table.size(), kScriptClassCount);
    std::size_t methods = 0, statics = 0;
    for (std::size_t i = 0; i < kScriptClassCount; ++i) {
        const QVScriptClassDefinition& spec = table[i];
        SCOPED_TRACE(kCounts[i].name);
        EXPECT_EQ(scriptClassIndex(spec.id), i);
        EXPECT_STREQ(scriptClassName(spec.id), kCounts[i].name);
        EXPECT_EQ(countFunctions(spec.methods), kCounts[i].methods);
        EXPECT_EQ(countFunctions(spec.staticMethods), kCounts[i].staticMethods);
        EXPECT_EQ(countProperties(spec.properties), kCounts[i].properties);
        methods += countFunctions(spec.methods);
        statics += countFunctions(spec.staticMethods);
    }
    EXPECT_EQ(methods, 488u);
    EXPECT_EQ(statics, 53u);
}

// Every method is looked up on the class's prototype and every static method on the class itself.
// The class is reached through this['name'] so that names with spaces work; each function's length
// must equal the nargs its table declares.
TEST_F(QVScriptClassesTest, EveryFunctionIsDefinedWithItsDeclaredLength) {
    startContext();
    for (const QVScriptClassDefinition& spec : scriptClassTable()) {
        const std::string owner = std::string("this['") + scriptClassName(spec.id) + "']";
        // Pairs each table with the path it is reached by, so one loop covers instance and static
        // functions alike.
        for (const auto& [table, prefix] : {std::pair{spec.methods, owner + ".prototype"}, std::pair{spec.staticMethods, owner}}) {
            for (std::size_t i = 0; table && table[i].name.string(); ++i) {
                const std::string function = prefix + "['" + table[i].name.string() + "']";
                EXPECT_EQ(eval(function + ".length"), std::to_string(table[i].nargs)) << function;
            }
        }
    }
}

struct LengthCase {
    const char* function;
    const char* length;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.function; }

class DeclaredLengths : public QVScriptClassesTest, public ::testing::WithParamInterface<LengthCase> {};

// length reports the table's declared count, which can differ from the arguments the function
// reads: animation declares 0 and enableTouch 2. A class reached as a function, here Mat4, reports
// 0.
TEST_P(DeclaredLengths, AreTheTablesNotTheArgumentCounts) {
    startContext();
    EXPECT_EQ(eval(std::string(GetParam().function) + ".length"), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    , DeclaredLengths,
    ::testing::Values(LengthCase{"ComponentScript.prototype.animation", "0"},
                      LengthCase{"ComponentScript.prototype.enableTouch", "2"},
                      LengthCase{"Animation.prototype.play", "1"},
                      LengthCase{"Entity.prototype.setWorldPosition", "0"},
                      LengthCase{"Entity.prototype.removeBrainEventCallback", "2"},
                      LengthCase{"Scene.prototype.worldToScreen", "3"}, LengthCase{"Mat4.prototype.rotate", "3"},
                      LengthCase{"Mat4.createOrthographic", "6"}, LengthCase{"Quaternion.lookAt", "3"},
                      LengthCase{"Linker.entityLinkers", "1"}, LengthCase{"this['Physics World'].prototype.rayTest", "2"},
                      LengthCase{"ComponentLabel.prototype.opacity", "1"}, LengthCase{"System.sendGlobalEvent", "2"},
                      LengthCase{"this['Sub Scene'].prototype.setColor", "3"}, LengthCase{"Mat4", "0"}));

TEST_F(QVScriptClassesTest, EachClassHasARootedPrototypeOfItsOwnClass) {
    startContext();
    // Collecting garbage first shows that the prototypes survive without any script holding them.
    JS_GC(cx());
    for (std::size_t i = 0; i < kScriptClassCount; ++i) {
        const auto id = static_cast<QVScriptClassId>(i);
        JSObject* prototype = context->prototype(id);
        ASSERT_NE(prototype, nullptr) << scriptClassName(id);
        // Each prototype is an object of its own class with an empty slot, so it is never taken
        // for a native object's twin.
        EXPECT_EQ(scriptClassOf(prototype), id);
        EXPECT_EQ(scriptPrivate(prototype), nullptr);
    }
}

TEST_F(QVScriptClassesTest, NamesWithSpacesAreReachableOnlyAsGlobalProperties) {
    startContext();
    // A name like Physics World is registered as one global property, not split into words.
    EXPECT_EQ(eval("typeof this['Physics World'] + ' ' + typeof this['Keyframe Animation Model']"), "function function");
    EXPECT_EQ(eval("typeof Physics"), "undefined");
}

TEST_F(QVScriptClassesTest, NewOnAClassWithoutItsOwnConstructorGivesAnObjectWithAnEmptySlot) {
    startContext();
    JS::RootedValue made(cx());
    ASSERT_TRUE(evalValue("new Entity()", &made));
    ASSERT_TRUE(made.isObject());
    EXPECT_EQ(scriptClassOf(&made.toObject()), QVScriptClassId::Entity);
    EXPECT_EQ(scriptPrivate(&made.toObject()), nullptr);
    EXPECT_EQ(eval("new this['Sub Scene']() instanceof this['Sub Scene']"), "true");
    // Calling a class without new gives undefined instead of an object.
    EXPECT_EQ(eval("typeof Entity()"), "undefined");
    EXPECT_EQ(eval("typeof System.os()"), "undefined");
}

TEST_F(QVScriptClassesTest, ConstructorsOfTheirOwnCalledWithoutNewGiveUndefined) {
    startContext();
    EXPECT_EQ(eval("[typeof Mat4(), typeof Quaternion(), typeof ComponentScript()].join()"),
              "undefined,undefined,undefined");
}

}  // namespace
