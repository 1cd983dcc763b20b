/*
 * Checks, for each object class, the attribute lines describeAttributes gives for a new model, in
 * record order with their default values. It also checks that a shallow clone keeps those lines
 * under a new id. Expected lists are built from shared pieces: kObject holds six transform and
 * display attributes, kAsset adds Asset, named puts a Name line in front and concat appends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/objects/ObjectTestSupport.h"
#include "support/ControllerTest.h"

namespace {

using Lines = std::vector<std::string>;

// first is taken by value so it can be grown and returned without touching the caller's list.
Lines concat(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Line form is name:type=value; a reference with no model shows -, and strings are quoted.
const Lines kObject = {
    "Position:QVAttributePoint=(0, 0)", "Rotation:QVAttributeFloat=0",  "Scale:QVAttributePoint=(1, 1)",
    "Opacity:QVAttributeFloat=1",       "Z Depth:QVAttributeInt=0",     "Hidden:QVAttributeBool=false",
};
const Lines kAsset = concat(kObject, {"Asset:QVAttributeAsset=-"});

// Name leads the list for every class except QVModelObjectAssetUnit, whose Object Type and
// Movement Type are concatenated in front of it.
Lines named(const std::string& name, const Lines& rest) {
    return concat({"Name:QVAttributeString=\"" + name + "\""}, rest);
}

// className goes to createModel and names the generated tests; attributes is the full expected
// list.
struct ClassCase {
    const char* className;
    Lines attributes;
};

// Every class's attributes in record order, with the value a new model holds.
const ClassCase kClasses[] = {
    {"QVModelObject", named("Untitled", kObject)},
    {"QVModelLinker",
     named("", {"Object A:QVAttributeObject=-", "Object B:QVAttributeObject=-", "Speed:QVAttributeFloat=0",
                "Torque:QVAttributeFloat=200", "Button Activated:QVAttributeBool=false"})},
    {"QVModelObjectAsset", named("", kAsset)},
    {"QVModelObjectAssetCharacter", named("", kAsset)},
    {"QVModelObjectAssetPowerup", named("", kAsset)},
    {"QVModelObjectEntityProxy", named("", kAsset)},
    {"QVModelObjectAssetUnit",
     concat({"Object Type:QVAttributeStringList=\"\"", "Movement Type:QVAttributeStringList=\"\""},
            named("", concat(kAsset, {"Linear Velocity:QVAttributePoint=(0, 0)", "Angular Velocity:QVAttributeFloat=0",
                                      "Collision Type:QVAttributeStringList=\"\"",
                                      "Destroy Type:QVAttributeStringList=\"\""})))},
    {"QVModelObjectBackground",
     named("Untitled", concat(kObject, {"Image:QVAttributeSprite=-", "Speed:QVAttributeFloat=0",
                                        "Tiling Offset:QVAttributeFloat=0", "Fixed Rotation:QVAttributeBool=false"}))},
    {"QVModelObjectImage",
     named("Image", concat(kObject, {"Image:QVAttributeSprite=-", "Autohide:QVAttributeFloat=0",
                                     "Stick To Edge:QVAttributeBool=true",
                                     "Additive Blending:QVAttributeBool=false"}))},
    {"QVModelObjectLight",
     named("Light", concat(kAsset, {"Radius:QVAttributeFloat=25", "Color:QVAttributeColor=(255, 255, 255, 255)",
                                    "Cast Shadow:QVAttributeBool=false"}))},
    {"QVModelObjectLabel",
     named("Untitled",
           concat(kObject, {"Action:QVAttributeStringList=\"\"", "World:QVAttributeStringList=\"\"",
                            "Score Type:QVAttributeStringList=\"\"", "Amount:QVAttributeStringList=\"\"",
                            "Alignment:QVAttributeStringList=\"\"", "Text:QVAttributeString=\"\"",
                            "Font:QVAttributeStringList=\"\"", "Tracking:QVAttributeFloat=0",
                            "Stick To Edge:QVAttributeBool=false", "Autohide:QVAttributeFloat=0",
                            "Calculated Size:QVAttributeSize=(100, 100)"}))},
    {"QVModelObjectMirror", named("Mirror", concat(kAsset, {"Color:QVAttributeColor=(255, 255, 255, 255)"}))},
};

// Adds the parameter to the controller fixture so createModel runs against the shared controller.
class ObjectModelAttributes : public ControllerTest, public ::testing::WithParamInterface<ClassCase> {};

}  // namespace

// createModel must return a model of exactly the requested class, not a base.
TEST_P(ObjectModelAttributes, NewModelListsItsAttributesInRecordOrderWithTheirDefaults) {
    const ClassCase& c = GetParam();
    std::shared_ptr<QVModel> model = QVModelController::shared()->createModel(c.className);
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->className(), c.className);
    EXPECT_EQ(describeAttributes(*model), c.attributes);
}

// clone(false, false) must get a new id yet describe the same lines as a new model.
TEST_P(ObjectModelAttributes, CopyKeepsTheOrderAndValuesUnderANewId) {
    const ClassCase& c = GetParam();
    std::shared_ptr<QVModel> model = QVModelController::shared()->createModel(c.className);
    ASSERT_TRUE(model);
    std::shared_ptr<QVModel> copy = model->clone(false, false);
    EXPECT_STREQ(copy->className(), c.className);
    EXPECT_NE(copy->id(), model->id());
    EXPECT_EQ(describeAttributes(*copy), c.attributes);
}

// Test names come from className, which appears once in the table.
INSTANTIATE_TEST_SUITE_P(EveryClass, ObjectModelAttributes, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.className); });
