/*
 * Tests the model-watching behaviour of references built on QVBaseAttributeModelConsumer, through
 * the WatchingReference test type. Such a reference registers as a consumer of the model it refers
 * to and moves that registration when rebound. It turns the model's changes into attribute events
 * on its owner. The fixture records the owner's events, and the tests check the referenced model's
 * consumer list.
 */
#include "model/references/QVBaseAttributeModelConsumer.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "model/QVModelController.h"
#include "model/attributes/AttributeTestSupport.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/ReferenceTestSupport.h"
#include "support/ControllerTest.h"

namespace {

class WatchingModelReference : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        installAttributeKeys({"Component"});
        owner = TestModel::make("Owner");
        component = TestModel::make("Component");
        owner->addConsumer(&ownerEvents);
    }
    void TearDown() override {
        owner->removeConsumer(&ownerEvents);
        ControllerTest::TearDown();
    }

    static bool isConsumerOf(const QVModel& model, const QVModelConsumer* consumer) {
        const auto& list = model.consumers();
        // Compares pointers, so the reference itself must be on the list.
        return std::find(list.begin(), list.end(), consumer) != list.end();
    }

    std::shared_ptr<TestModel> owner;
    std::shared_ptr<TestModel> component;
    RecordingConsumer ownerEvents;
};

}  // namespace

TEST_F(WatchingModelReference, RegistersWithTheModelItReadsAndForwardsItsChanges) {
    auto* reference = new WatchingReference("Component", owner.get());
    QVModelController::shared()->addModel(component);
    RecordBuilder record;
    record.with("value", component->id());
    // Cleared so that only events caused by the read are checked; none are expected.
    ownerEvents.events.clear();
    reference->unpackConnections(record.read());
    EXPECT_TRUE(isConsumerOf(*component, reference));
    EXPECT_TRUE(ownerEvents.events.empty()) << "reading tells nobody";

    auto* speed = new QVAttributeFloat("Speed", component.get());
    ownerEvents.events.clear();
    speed->setValue(3.0f);
    component->notifyChanged();
    // The float's set and the notifyChanged call are expected to arrive as two Component attribute
    // events on the owner.
    EXPECT_EQ(ownerEvents.events, (std::vector<std::string>{"attribute Component 0", "attribute Component 0"}));
}

TEST_F(WatchingModelReference, MovesItsRegistrationWithTheReference) {
    auto* reference = new WatchingReference("Component", owner.get());
    auto other = TestModel::make("Other");
    reference->setModel(component);
    EXPECT_TRUE(isConsumerOf(*component, reference));
    reference->setModel(other);
    EXPECT_FALSE(isConsumerOf(*component, reference));
    EXPECT_TRUE(isConsumerOf(*other, reference));
    reference->setModel(nullptr);
    // Clearing the reference also removes its registration from the last model.
    EXPECT_TRUE(other->consumers().empty());
}

TEST_F(WatchingModelReference, ACopySharesTheModelButRegistersOnlyAtItsFirstChange) {
    auto* reference = new WatchingReference("Component", owner.get());
    reference->setModel(component);
    auto copyOwner = TestModel::make("Copy");
    auto* copy = static_cast<WatchingReference*>(reference->cloneFor(copyOwner.get()));
    EXPECT_EQ(copy->model(), component);
    // The copy refers to the same model but stays off its consumer list until it reports its own
    // value change.
    EXPECT_FALSE(isConsumerOf(*component, copy));
    copy->notifyOwner(QVBaseAttribute::kValueChanged);
    EXPECT_TRUE(isConsumerOf(*component, copy));
}

TEST_F(WatchingModelReference, LeavesTheConsumersWhenDestroyed) {
    {
        auto holder = TestModel::make("Holder");
        (new WatchingReference("Component", holder.get()))->setModel(component);
        EXPECT_EQ(component->consumers().size(), 1u);
    }
    EXPECT_TRUE(component->consumers().empty());
    EXPECT_TRUE(component->referencingAttributes().empty());
}

TEST_F(WatchingModelReference, ModelsWatchingEachOtherDoNotRecurseWithoutEnd) {
    auto* ownerToComponent = new WatchingReference("Component", owner.get());
    auto* componentToOwner = new WatchingReference("Back", component.get());
    ownerToComponent->setModel(component);
    componentToOwner->setModel(owner);
    // Three loops result: owner and component watch each other, and self watches its own owner.
    auto* self = new WatchingReference("Self", owner.get());
    self->setModel(owner);

    ownerEvents.events.clear();
    component->notifyChanged();
    EXPECT_FALSE(ownerEvents.events.empty());
    // Some events must arrive, but fewer than 20, so the forwarding ends.
    EXPECT_LT(ownerEvents.events.size(), 20u);

    // Break the cycles so the models can go.
    componentToOwner->setModel(nullptr);
    self->setModel(nullptr);
}
