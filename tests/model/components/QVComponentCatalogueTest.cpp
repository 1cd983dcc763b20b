/*
 * A table of expected signatures, one per class the controller's factory can build by name, drives
 * three parameterized tests per row. First, a freshly made model's signature must equal the row.
 * Second, a clone made with both flags false must have a new id, the same type, the same signature
 * and attributes owned by the copy. Third, a packed record read into a second fresh model must
 * give the same signature back. Shared string fragments hold the runs of attributes several rows
 * have in common, and the instantiation names each test after its class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "model/QVModelController.h"
#include "model/components/CatalogueTestSupport.h"
#include "model/components/ComponentTestSupport.h"

namespace {

// The output port that follows Name in every component row; entity rows use kEntity instead and
// have no Self port. Each attribute is written as " | ", the name, a colon, the type and, where
// the type shows one, "=" with the default; ">in" and ">out" mark port direction.
const std::string kSelf = " | Self:QVAttribute >out";
// Transform, visibility, lock and timing attributes shared by every entity row, placed directly
// after Name.
const std::string kEntity =
    " | Position:Vector3D=(0,0,0) | Rotation:Vector3D=(0,0,0) | Scale:Vector3D=(1,1,1) | Hidden:Bool=false"
    " | Locked:Bool=false | Duration:Int=100 | Looped:Bool=false | Global Z:Float=0";
// Collision attributes shared by the Shape, Physics and If Collide rows, which place them directly
// after Self and before their own attributes.
const std::string kShape =
    " | Collision Shape:StringList='' | Collision Mesh:Mesh | Position:Vector3D=(0,0,0) | Rotation:Vector3D=(0,0,0)"
    " | Scale:Vector3D=(1,1,1) | Shape Always Visible:Bool=false";
// Attributes shared by the trigger and Goto event rows. The two classes differ only in their Name
// default, matching Goto event being a kind of trigger; Enabled is their one input port.
const std::string kTrigger =
    " | Asset:StringList='' | Global:Bool=false | Event:BrainEvent | Ignore Rules:Bool=false | Enabled:Bool=false >in";

// One expected result per class: the name the factory builds it from and the exact text
// catalogue::signature must return for a fresh model of that class.
struct CatalogueRow {
    // Passed to createModel and used as the test-name suffix, so it must be a valid gtest name and
    // unique within kCatalogue, since gtest rejects duplicate parameter names.
    const char* className;
    // Compared as exact text, so spelling, spacing and order all count: the Math output is named
    // by a single space and the brain event's port has an empty name, and both must stay as
    // written. A "~" follows the attributes drawn with a variance, such as Spawn Rate and Timer,
    // and brackets give bounds, such as Alpha Test Threshold's [0,1], which turns 2 into 1 and -1
    // into 0 when read.
    std::string signature;
};

// Every class of the catalogue as the class factory makes it: its attributes in record
// order with their defaults, bounds, ports, variance and flags.
const CatalogueRow kCatalogue[] = {
    // Character and movement.
    {"QVModelComponentCharacterGameplaySettings",
     "Name:String='Character Gameplay Settings'" + kSelf +
         " | Max Speed:Point=(27,0) | Bounce Force:Point=(0,50) | Jump Force:Point=(0,0) | Jump Timeout:Float=0.25"
         " | Jump Counter:Float=0 | Ground Threshold:Float=0.01 | Jump From Ground:Bool=false | Left Lean Force:Float=0"
         " | Right Lean Force:Float=0 | Platform Friction:Float=0 | Rotation Drag:Float=1 | Air Drag:Point=(1,1)"
         " | Direct Movement:Bool=false | Forced Movement:Bool=true | Fixed Rotation:Bool=false | Image Direction:Bool=false"},
    {"QVModelComponentCharacterIcon",
     "Name:String='Character Icon'" + kSelf + " | Regular Icon:Animation | Locked Icon:Animation | Selected Icon:Animation"},
    {"QVModelComponentForcedMovement",
     "Name:String='Forced Movement'" + kSelf + " | Froce Min:Float=3 | Force Max:Float=10 | Force Increase:Float=0.1"},
    {"QVModelComponentIsoJump",
     "Name:String='Ghost Jump'" + kSelf +
         " | Jump Velocity:Point=(0,50) | Jump Gravity:Point=(0,100) | Jump Speed:Float=1 | Jump Duration:Float=0.75"
         " | Jump Timeout:Float=0.25 | Jump Count:Float=1 | Continuous Jump:Bool=false | Activate On Release:Bool=false"
         " | Event:StringList='' | Syncronize Animation:Bool=false | Collision Shape:Shape | Animation:Animation"
         " | Ground:Animation | Jump Sound:Sound | Double Jump Sound:Sound"},
    {"QVModelComponentMotor",
     "Name:String='Motor'" + kSelf +
         " | Linear Velocity:Point=(0,0) | Angular Velocity:Float=0 | Event:StringList='' | Linear Multiplier:Point=(1,1)"
         " | Angular Multiplier:Float=1 | Affected asset:StringList=''"},
    {"QVModelComponentMove",
     "Name:String='Advanced Move'" + kSelf +
         " | Collision Shape:Shape | Animation:Animation | Sound:Sound | Activate On Release:Bool=false"
         " | Forced Switch Button:Bool=false | Linear Velocity:Point=(0,0) ? ! | Angular Velocity:Float=0 ? !"
         " | Mathematical Operation:StringList='' | Event:StringList='' | Affected asset:StringList='' | Timeout:Float=0"},
    {"QVModelComponentRotationMapper", "Name:String='Rotation Mapper'" + kSelf + " | Animation:Animation"},
    {"QVModelComponentSlide",
     "Name:String='Slide'" + kSelf + " | Collision Shape:Shape | Animation:Animation | Event:StringList='' | Slide Sound:Sound"},
    // Gameplay logic.
    {"QVModelComponentDamage", "Name:String='Damage'" + kSelf + " | Damage:Float=1 | Damage delay:Float=0"},
    {"QVModelComponentDeletionThreshold",
     "Name:String='Object Deletion Threshold'" + kSelf +
         " | Back Deletion Threshold:Float=300 | Sides Deletion Threshold:Float=550"},
    {"QVModelComponentSpawner",
     "Name:String='Spawner'" + kSelf +
         " | Enabled:Bool=false >in | Object:QVAttribute >out | Spawn Rate:Float=1 ~ | Spawn Action:StringList=''"
         " | Spawn Asset:StringList=''"},
    {"QVModelComponentWakeup",
     "Name:String='Wake Up'" + kSelf +
         " | Wake Up:StringList='' | Wakeup Distance:Float=0 | Sleep:StringList='' | Sleep Distance:Float=0"},
    {"QVModelComponentScore",
     "Name:String='Score'" + kSelf + " | Reset Coins:Bool=false | Reset Points:Bool=false | Reset Distance:Bool=false"},
    {"QVModelComponentState", "Name:String='State'" + kSelf},
    {"QVModelComponentDelay",
     "Name:String='Delay'" + kSelf + " | Delay:Float=0.5 | In:Bool=false >in | Reset:Bool=false >in | Out:Bool=false >out"},
    {"QVModelComponentRemove", "Name:String='Remove'" + kSelf + " | Enabled:Bool=false >in"},
    // Mesh and sprite animation.
    {"QVModelComponentAnimation3D",
     "Name:String='3D Model'" + kSelf +
         " | Texture:Sprite * | Texture Scale:Point=(1,1) * | Texture Offset:Point=(0,0) * | Subscene Component:Bool=false"
         " | Assigned Texture Name:String='' | Color:Color=(255,255,255,255) | Enabled:Bool=false >in | Mesh:Mesh *"
         " | Material:StringList='' | Blending:StringList='' | Cast Shadow:Bool=true | Receive Shadow:Bool=true"
         " | 2 Sided:Bool=false | Alpha Test:Bool=false | Alpha Test Threshold:Float=0.5 [0,1] | Incandescence:Float=0"
         " | Specular Intensity:Float=0 | Specular Hardness:Float=0 | Position:Vector3D=(0,0,0)"
         " | Rotation:Vector3D=(0,0,0) | Scale:Vector3D=(1,1,1)"},
    {"QVModelComponentAnimation",
     "Name:String='Animation'" + kSelf +
         " | Enabled:Bool=false >in | Animation:Animation | Color:Color=(255,255,255,255) | End:QVAttribute >out"
         " | Additive Blending:Bool=false | 3D Mode:Bool=true | Depth Order:Int=0 | Billboard Mode:StringList=''"
         " | 2 Sided:Bool=false | Position 3D:Vector3D=(0,0,0) | Rotation 3D:Vector3D=(0,0,0) | Scale 3D:Point=(1,1)"
         " | Looped:Bool=false"},
    // Shape, physics, brain events and 3D movement.
    {"QVModelComponentShape", "Name:String='Shape'" + kSelf + kShape},
    {"QVModelComponentPhysics3D",
     "Name:String='Physics'" + kSelf + kShape +
         " | Object Type:StringList='' * | Created:Bool=false >out | Affected Asset:StringList='' *"
         " | Friction:Float=0.5 [0,_] | Restitution:Float=0.1 [0,_] | Mass:Float=1 [0,_] | Position Factor:Vector3D=(1,1,1)"
         " | Rotation Factor:Vector3D=(1,1,1) | Always Active:Bool=false | Collide:Bool=false >out"
         " | Friction Cutoff:Bool=false"},
    {"QVModelComponentBrainEvent",
     "Name:String=''" + kSelf + " | Priority:Float=0 | Self-Interruptible:Bool=false | :BrainEvent >out"},
    {"QVModelComponentCollision",
     "Name:String='If Collide'" + kSelf + kShape +
         " | Enabled:Bool=false >in | Affected Asset:StringList='' * | Collide:Bool=false >out | Fixed Rotation:Bool=false"},
    {"QVModelComponentPhysics3DMove",
     "Name:String='Move'" + kSelf +
         " | Enabled:Bool=false >in | Affected Direction:Bool=false | Linear Velocity:Vector3D=(0,0,0) >in"
         " | Angular Velocity:Vector3D=(0,0,0) >in | Duration:Float=0"},
    {"QVModelComponentMove3D",
     "Name:String='Move'" + kSelf +
         " | Force:Float=10 | Position:Vector3D=(0,0,0) >in | Rotation:Vector3D=(0,0,0) >in | Affected Direction:Bool=false"},
    // Logic, input and movement.
    {"QVModelComponentConverter",
     "Name:String='Converter'" + kSelf +
         " | inPoint:Point=(0,0) >in | inXFloat:Float=0 >in | inYFloat:Float=0 >in | inZFloat:Float=0 >in"
         " | outXFloat:Float=0 >out | outYFloat:Float=0 >out | out3D:Vector3D=(0,0,0) >out | Conversion:StringList=''"},
    {"QVModelComponentJoystick",
     "Name:String='Touch Move'" + kSelf +
         " | X:Float=0 >out | Y:Float=0 >out | Scale:Point=(1,1) | Offest:Point=(0,0) | Control Style:StringList=''"},
    {"QVModelComponentTimer",
     "Name:String='Timer'" + kSelf + " | Timeout:Bool=false >out | Timer:Float=0 ~ | Time:Float=0 >out"},
    {"QVModelComponentAnimationCurve",
     "Name:String='Animation Curve'" + kSelf +
         " | Out:Float=0 >out | 3D:Vector3D=(0,0,0) >out | Duration:Int=100 | Play:Bool=false >in | Looped:Bool=false"
         " | Output:QVAttribute >out"},
    {"QVModelComponentMath",
     "Name:String='Math'" + kSelf + " | Operators:StringList='' | A:Float=0 >in | B:Float=0 >in |  :Float=0 >out"},
    {"QVModelComponentLevelPath",
     "Name:String='Move Path'" + kSelf +
         " | Position:Vector3D=(0,0,0) >in | Rotation:Vector3D=(0,0,0) >in | Position Out:Vector3D=(0,0,0) >out"
         " | Rotation Out:Vector3D=(0,0,0) >out"},
    {"QVModelComponentDistance", "Name:String='Distance'" + kSelf + " | Reached:Bool=false >out | Target:Float=0"},
    {"QVModelComponentFollow",
     "Name:String='Follow'" + kSelf + " | Model To Copy:StringList='' | Copies:Float=0 >in | Space:Float=0"},
    {"QVModelComponentTrail",
     "Name:String='Trail'" + kSelf +
         " | Enabled:Bool=false >in | Position:Vector3D=(0,0,0) | Color:Color=(255,255,255,255) | Texture:Sprite"
         " | Fade:Float=1 | Width:Float=30 | Blending:StringList=''"},
    {"QVModelComponentAttraction",
     "Name:String='Attraction'" + kSelf +
         " | Enabled:Bool=false >in | Magnitude:Float=0.5 | Speed:Float=1 | Target:QVAttribute >in"},
    // Input and interface.
    {"QVModelComponentTouch",
     "Name:String='Touch'" + kSelf + " | Enabled:Bool=false >in | Pressed:Bool=false >out | Released:Bool=false >out"},
    {"QVModelComponentKeyButton",
     "Name:String='Keyboard Button'" + kSelf + " | Pressed:Bool=false >out | Released:Bool=false >out | Button:Key=0"},
    {"QVModelComponentKeyMove",
     "Name:String='Keyboard Move'" + kSelf + " | X:Float=0 >out | Y:Float=0 >out | Key Type:StringList=''"},
    {"QVModelComponentUIButton",
     "Name:String='UI Button'" + kSelf +
         " | UI Buttons:StringList='' | Enabled:Bool=false >in | Pressed:Bool=false >out | Released:Bool=false >out"},
    {"QVModelComponentMouseButton",
     "Name:String='Mouse Button'" + kSelf +
         " | Mouse Buttons:StringList='' | Pressed:Bool=false >out | Released:Bool=false >out"},
    {"QVModelComponentMouseMove", "Name:String='Mouse Move'" + kSelf + " | Position:Point=(0,0) >out"},
    {"QVModelComponentMouseScroll", "Name:String='Mouse Scroll'" + kSelf + " | Scroll:Point=(0,0) >out"},
    {"QVModelComponentLabel",
     "Name:String='Label'" + kSelf +
         " | Enabled:Bool=false >in | Position:Vector3D=(0,0,0) | Rotation:Vector3D=(0,0,0) | Scale:Vector3D=(1,1,1)"
         " | Color:Color=(255,255,255,255) | Horizontal Alignment:StringList='' | Vertical Alignment:StringList=''"
         " | Text:String='' | Font:StringList='' | 3D Mode:Bool=true | Billboard Mode:StringList='' | 2 Sided:Bool=false"
         " | Depth Order:Int=0"},
    {"QVModelComponentBillboardIcon",
     "Name:String='Billboard Icon'" + kSelf + " | Texture:Sprite | Position:Vector3D=(0,0,0) | Scale:Point=(1,1)"},
    // Event, sound, linker and brain-event trigger.
    {"QVModelComponentLinker", "Name:String='Linker'" + kSelf + " | Object:QVAttribute >in"},
    {"QVModelComponentEvent",
     "Name:String='Event'" + kSelf +
         " | Game Over:Bool=false >in | Menu Jump:Bool=false >in | Pause Current World:Bool=false"},
    {"QVModelComponentSound",
     "Name:String='Sound'" + kSelf +
         " | Enable:Bool=false >in | Sound:Sound | Volume:Float=1 [0,1] | Looped:Bool=false | Overlapping:Bool=true"},
    {"QVModelComponentTriggerBrainEvent", "Name:String='Trigger Brainevent'" + kSelf + kTrigger},
    {"QVModelComponentGotoEvent", "Name:String='Goto Event'" + kSelf + kTrigger},
    // Effects, particles and graphics settings.
    {"QVModelComponentPostEffects", "Name:String='Post Effects'" + kSelf + " | Enabled:Bool=false >in"},
    {"QVModelComponentSimpleEffects",
     "Name:String='Simple Effects'" + kSelf +
         " | Kernel Effect:StringList='' | Kernel Offset:Float=0 | Grayscale:Bool=false | Pixelate Amount:Point=(0,0)"},
    {"QVModelComponentGaussianBlurEffect",
     "Name:String='Gaussian Blur'" + kSelf +
         " | Passets Count:UInt=5 | Blur Size:UInt=5 | Horizontal Offset:Point=(1,1) | Vertical Offset:Point=(1,1)"},
    {"QVModelComponentGraphicsSettings", "Name:String='Graphics Settings'" + kSelf + " | Image Filtering:Bool=true"},
    {"QVModelComponentParticles",
     "Name:String='Particles'" + kSelf +
         " | Enabled:Bool=false >in | Position:Vector3D=(0,0,0) | Scale:Float=1 | Preset:StringList=''"},
    // Sub-scene and keyframe animation.
    {"QVModelComponentSubScene",
     "Name:String='Sub Scene'" + kSelf +
         " | Scene:SubScene | Enabled:Bool=false >in | Animation:QVAttribute >in | Position:Vector3D=(0,0,0)"
         " | Rotation:Vector3D=(0,0,0) | Scale:Vector3D=(1,1,1)"},
    {"QVModelComponentKeyframeAnimation",
     "Name:String='Keyframe Animation'" + kSelf +
         " | Animation:KeyframeAnimation | Looped:Bool=false | Speed:Float=1 | Transition Time:Float=0.5 [0,_]"
         " | Play:Bool=false >in | Stop:QVAttribute >in | End:QVAttribute >out"},
    // Group, scripted generator and tiles.
    {"QVModelComponentGroup", "Name:String=''" + kSelf},
    {"QVModelComponentTileSheet", "Name:String=''" + kSelf + " | Padding:UInt=4 [2,_]"},
    {"QVModelComponentTileMap", "Name:String=''" + kSelf + " | Padding:UInt=4 [2,_]"},
    // Entities.
    {"QVModelCamera",
     "Name:String=''" + kEntity +
         " | Projection:StringList='' | Position Follow:StringList='' | Rotation Follow:StringList=''"
         " | Rotation Advance:Float=0 | Leaning Factor:Float=0 | Follow Force:Vector3D=(1,1,1)"
         " | Follow Threshold:Vector3D=(0,0,0) | Follow Offset:Vector3D=(0,0,0) | Field Of View:Float=60 [10,175]"
         " | Orthographic Scale:Float=1 [0.01,100] | Render Distance:Float=4000 [100,100000]"
         " | Near Render Distance:Float=1 [0,5000]"},
    {"QVModelLightSun",
     "Name:String='Sun'" + kEntity +
         " | Light Color:Color=(255,255,255,255) | Intensity:Float=1 [0,1000] | Ambient Color:Color=(0,0,0,255)"
         " | Shadow Distance:Float=2500 | Shadow Intensity:Float=0.65 [0,3]"},
    {"QVModelEntityPointLight",
     "Name:String='Point Light'" + kEntity +
         " | Color:Color=(255,255,255,255) | Intensity:Float=1 [0,1000] | Range:Float=10 [0,_]"},
    {"QVModelEntitySpotLight",
     "Name:String='Spot Light'" + kEntity +
         " | Color:Color=(255,255,255,255) | Intensity:Float=1 [0,1000] | Range:Float=50 [0,_]"
         " | Cut Off Angle:Float=45 [0,180]"},
    {"QVModelEntityGround",
     "Name:String='Ground'" + kEntity +
         " | Ground Type:StringList='' | Texture:Sprite | Color:Color=(255,255,255,255) | Texture Scale:Point=(1,1)"
         " | Texture Offset:Point=(0,0) | Infinite:Bool=false | Length:Float=0 [0,300] | Width:Float=0 [0,300]"
         " | LengthHidden:Float=0 | WidthHidden:Float=0"},
    {"QVModelLevelBorder",
     "Name:String=''" + kEntity +
         " | Draw Path:Bool=true | Border Type:Int=2 | Border Index:Int=0 | Draw Shape:StringList='' | Texture:Sprite"},
    {"QVModelLevelPath",
     "Name:String=''" + kEntity +
         " | Texture:Sprite | Shape:StringList='' | Physics:Bool=false | Material:StringList='' | Incandescence:Float=0"
         " | Specular Intensity:Float=0 | Specular Hardness:Float=0"},
    {"QVModelEntityLinker",
     "Name:String='Linker'" + kEntity +
         " | Entity A:EntityAsset | Entity B:EntityAsset | Type:StringList='' | Hinge Axis:StringList=''"},
    {"QVModelEntityLabel", "Name:String=''" + kEntity},
};

// gtest finds this overload by argument-dependent lookup, since it sits in the same namespace as
// CatalogueRow. It uses it when printing a parameter in failure output, so a failing row shows its
// class name rather than a byte dump of the struct.
void PrintTo(const CatalogueRow& row, std::ostream* out) { *out << row.className; }

// Each test instance receives one row of kCatalogue through GetParam().
class ComponentCatalogue : public testing::TestWithParam<CatalogueRow> {};

// The model is built through the controller's factory from the class name alone, so the row checks
// what a load by class name produces: attribute order, defaults and markers.
TEST_P(ComponentCatalogue, ListsItsAttributesInRecordOrderWithTheirDefaults) {
    std::shared_ptr<QVModel> model = QVModelController::shared()->createModel(GetParam().className);
    // A null result means the factory has no class by that name; ASSERT ends the test before
    // signature would dereference it, and the class name is streamed into the failure message.
    ASSERT_TRUE(model) << GetParam().className;
    // The whole signature is compared at once, so an added, removed, renamed or reordered
    // attribute, or a changed default, bound or port, fails here.
    EXPECT_EQ(catalogue::signature(*model), GetParam().signature);
}

// A brain-event component hands its copied port to a new event model (tested with the class).
TEST_P(ComponentCatalogue, ACloneHasTheSameAttributesOfItsOwn) {
    // className is wrapped in std::string because == on two const char* pointers would compare
    // addresses, not text.
    if (std::string(GetParam().className) == "QVModelComponentBrainEvent") GTEST_SKIP();
    std::shared_ptr<QVModel> model = QVModelController::shared()->createModel(GetParam().className);
    ASSERT_TRUE(model);
    std::shared_ptr<QVModel> copy = model->clone(false, false);
    EXPECT_NE(copy->id(), model->id());
    // Equal typeId means the clone is the exact class, not only a kind of it, which matters for
    // pairs such as Goto event and trigger that share a base.
    EXPECT_EQ(copy->typeId(), model->typeId());
    EXPECT_EQ(catalogue::signature(*copy), catalogue::signature(*model));
    // Every attribute of the copy must name the copy as owner, so no attribute object is shared
    // with or still points back at the source model.
    for (const QVBaseAttribute* attribute : copy->attributes()) EXPECT_EQ(attribute->owner(), copy.get());
}

// A default model is packed and its record read into a second fresh model of the same class; equal
// signatures show that every attribute's value and markers survive the round trip.
TEST_P(ComponentCatalogue, ReadsBackWhatItWrites) {
    QVModelController* controller = QVModelController::shared();
    std::shared_ptr<QVModel> model = controller->createModel(GetParam().className);
    ASSERT_TRUE(model);
    installKeysFor(*model);
    PackedRecord record;
    // packRecord fills record, and its map is what the second model unpacks directly, without a
    // buffer in between.
    packRecord(*model, record);

    std::shared_ptr<QVModel> read = controller->createModel(GetParam().className);
    read->unpack(record.map);
    EXPECT_EQ(catalogue::signature(*read), catalogue::signature(*model));
}

// Runs all three tests once per row, each named after the class, e.g.
// EveryClass/ComponentCatalogue.ReadsBackWhatItWrites/QVModelComponentMotor.
INSTANTIATE_TEST_SUITE_P(EveryClass, ComponentCatalogue, testing::ValuesIn(kCatalogue),
                         [](const testing::TestParamInfo<CatalogueRow>& info) { return std::string(info.param.className); });

}  // namespace
