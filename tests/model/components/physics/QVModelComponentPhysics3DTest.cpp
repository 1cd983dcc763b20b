/*
 * Tests the 3D physics component and the brain event components it can hold as children. Appending
 * a brain event child moves its event attribute, named after the event, onto the physics model as
 * its last attribute, and erasing the child hands it back. A deep clone rebuilds those ports for
 * the cloned children, and an event whose name clashes with an existing attribute is skipped with
 * one log line. The brain event tests pack and unpack the event id and name, then check an unknown
 * id and a clashing name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/components/physics/QVModelComponentShape.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"
#include "support/ControllerTest.h"
#include "support/LogCapture.h"

namespace {

// makeModel gives the component the requested name, which the following tests find again as the
// name of its event attribute once it is moved.
std::shared_ptr<QVModelComponentBrainEvent> brainEvent(const std::string& name) {
    auto event = std::static_pointer_cast<QVModelComponentBrainEvent>(QVModel::makeModel<QVModelComponentBrainEvent>(name));
    return event;
}

class PhysicsModel : public ControllerTest {
protected:
    std::shared_ptr<QVModelComponentPhysics3D> physics_ = make<QVModelComponentPhysics3D>();
};

// Unknown and lowercase texts fall back to 0 with no body; only kStatic, kDynamic and kKinematic
// give 1 to 3 and a body. The component is also a kind of shape.
TEST_F(PhysicsModel, ObjectTypesMapToNumbersAndBodies) {
    auto* type = physics_->attributeAs<QVAttributeStringList>("Object Type");
    const std::tuple<const char*, int, bool> cases[] = {
        {"", 0, false}, {"static", 0, false}, {"kNone", 0, false}, {"kStatic", 1, true}, {"kDynamic", 2, true}, {"kKinematic", 3, true}};
    for (const auto& [text, number, body] : cases) {
        type->setValue(text);
        EXPECT_EQ(physics_->objectType(), number) << text;
        EXPECT_EQ(physics_->hasBody(), body) << text;
    }
    EXPECT_TRUE(physics_->isKindOf(QVModelComponentShape::staticTypeId()));
}

// After the append, the port is the physics model's last attribute and it owns it, while the child
// no longer lists it. findBrainEvent is case-sensitive. Erasing the child makes the child the
// owner again.
TEST_F(PhysicsModel, TakesTheEventPortOfABrainEventChild) {
    auto jump = brainEvent("Jump");
    QVBaseAttribute* port = jump->eventAttribute();
    physics_->appendChild(jump);
    EXPECT_EQ(physics_->attributes().back(), port);
    EXPECT_EQ(port->owner(), physics_.get());
    EXPECT_FALSE(jump->hasAttribute("Jump"));
    EXPECT_EQ(physics_->brainEvents(), (std::vector<std::shared_ptr<QVModelComponentBrainEvent>>{jump}));
    EXPECT_EQ(physics_->findBrainEvent("Jump"), jump);
    EXPECT_EQ(physics_->findBrainEvent("jump"), nullptr);

    physics_->eraseChild(jump);
    EXPECT_FALSE(physics_->hasAttribute("Jump"));
    EXPECT_EQ(port->owner(), jump.get());
}

// A deep clone gets its own two ports, in the same order as the source, each the event attribute
// of the matching cloned child. The cloned Jump still has an event model named Jump, and the
// controller holds two QVModelBrainEvent models in all.
TEST_F(PhysicsModel, ANewPortTakesThePlaceOfAnOldPortOfTheSameName) {
    auto jump = brainEvent("Jump");
    physics_->appendChild(jump);
    physics_->appendChild(brainEvent("Run"));
    auto copy = std::static_pointer_cast<QVModelComponentPhysics3D>(physics_->clone(true, false));
    const std::vector<std::string> names = attributeNames(*physics_);
    EXPECT_EQ(attributeNames(*copy), names);
    const auto events = copy->brainEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(copy->attribute("Jump"), events[0]->eventAttribute());
    EXPECT_EQ(copy->attribute("Run"), events[1]->eventAttribute());
    EXPECT_NE(events[0]->eventModel(), nullptr);
    EXPECT_EQ(events[0]->eventModel()->name(), "Jump");
    EXPECT_EQ(QVModelController::shared()->getModels<QVModelBrainEvent>().size(), 2u);
}

// An event named Mass, already a physics attribute, leaves the attribute list unchanged and keeps
// its own port. It writes exactly one log line and does not throw. A second event named Jump is
// appended without throwing and also keeps its port.
TEST_F(PhysicsModel, AnEventNamedLikeAPhysicsAttributeIsSkippedWithALogLine) {
    LogCapture log;
    const std::vector<std::string> before = attributeNames(*physics_);
    auto mass = brainEvent("Mass");
    EXPECT_NO_THROW(physics_->appendChild(mass));
    EXPECT_EQ(attributeNames(*physics_), before);
    EXPECT_EQ(mass->eventAttribute()->owner(), mass.get());
    EXPECT_EQ(log.lines().size(), 1u);

    auto twice = brainEvent("Jump");
    physics_->appendChild(brainEvent("Jump"));
    EXPECT_NO_THROW(physics_->appendChild(twice));
    EXPECT_EQ(twice->eventAttribute()->owner(), twice.get());
}

class BrainEventModel : public PhysicsModel {};

// The record stores the event model's id under event. Reading it names the port Jump, links the
// same event model and renames that model to Jump.
TEST_F(BrainEventModel, FollowsItsNameAndEventModelFromTheRecord) {
    auto eventModel = make<QVModelBrainEvent>();
    QVModelController::shared()->addModel(eventModel);
    auto written = brainEvent("Jump");
    written->eventAttribute()->setModel(eventModel);
    installKeysFor(*written);
    PackedRecord record;
    packRecord(*written, record);
    std::uint32_t id = 0;
    ASSERT_TRUE(record.map.getUInt("event", id));
    EXPECT_EQ(id, eventModel->id());

    auto read = make<QVModelComponentBrainEvent>();
    EXPECT_EQ(read->eventAttribute()->name(), "");
    read->unpack(record.map);
    EXPECT_EQ(read->eventAttribute()->name(), "Jump");
    EXPECT_EQ(read->eventModel(), eventModel);
    EXPECT_EQ(eventModel->name(), "Jump");
}

// The map goes through throughBuffer, with keep living until the end of the test. An id that no
// controller model has leaves no event model, and packing again writes no event key.
TEST_F(BrainEventModel, AnUnknownEventIdLeavesNoEventAndWritesNone) {
    auto written = brainEvent("Jump");
    installKeysFor(*written, {"event"});
    msgpack::zone zone;
    QVMessagePackMap map(zone);
    written->pack(map);
    map.setUInt("event", 4242);
    msgpack::object_handle keep;
    auto read = make<QVModelComponentBrainEvent>();
    read->unpack(throughBuffer(map, keep));
    EXPECT_EQ(read->eventModel(), nullptr);
    PackedRecord record;
    packRecord(*read, record);
    std::uint32_t id = 0;
    EXPECT_FALSE(record.map.getUInt("event", id));
}

// Priority is already one of the component's own attributes. unpack keeps the model name but
// leaves the port unnamed, logs one line and does not throw.
TEST_F(BrainEventModel, ANameThatClashesWithItsOwnAttributesKeepsThePortWithALogLine) {
    auto written = make<QVModelComponentBrainEvent>();
    written->setName("Priority");
    installKeysFor(*written);
    PackedRecord record;
    packRecord(*written, record);
    LogCapture log;
    auto read = make<QVModelComponentBrainEvent>();
    EXPECT_NO_THROW(read->unpack(record.map));
    EXPECT_EQ(read->name(), "Priority");
    EXPECT_EQ(read->eventAttribute()->name(), "");
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
