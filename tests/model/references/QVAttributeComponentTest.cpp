/*
 * Tests QVAttributeComponent, a reference that reports changes of the component it refers to as
 * value changes of itself. The fixture registers two damage components and gives an owner model
 * one such attribute. A consumer on the owner counts that attribute's value changes. read() drives
 * the reference through a connections record, and touch() changes a component's Damage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/ModelTestSupport.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/references/QVAttributeComponent.h"
#include "support/ControllerTest.h"

namespace {

// Counts the value changes its model reports for one attribute.
class ChangeCounter : public QVModelConsumer {
public:
    explicit ChangeCounter(const QVBaseAttribute* watched) : watched_(watched) {}
    void attributeChanged(QVBaseAttribute* attribute, int kind) override {
        // Only value changes of the watched attribute count; other attributes and other kinds are
        // ignored.
        if (attribute == watched_ && kind == QVBaseAttribute::kValueChanged) ++changes;
    }
    int changes = 0;

private:
    const QVBaseAttribute* watched_;
};

class ComponentReference : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        installKeys({"value"});
        for (auto* component : {&first_, &second_}) {
            *component = std::static_pointer_cast<QVModelComponentDamage>(QVModelComponentDamage::create());
            QVModelController::shared()->addModel(*component);
        }
        owner_->addConsumer(&counter_);
    }
    void TearDown() override {
        owner_->removeConsumer(&counter_);
        ControllerTest::TearDown();
    }

    void read(std::uint32_t id) {
        msgpack::zone zone;
        QVMessagePackMap map(zone);
        // An id of 0 leaves the value key out, giving a record without a reference.
        if (id) map.setUInt("value", id);
        msgpack::object_handle keep;
        reference_->unpackConnections(throughBuffer(map, keep));
    }

    // The written value depends on the current count: 7.0 at zero changes, 8.0 after one.
    void touch(QVModelComponentDamage& component) { component.attributeAs<QVAttributeFloat>("Damage")->setValue(7.0f + counter_.changes); }

    // Members are built in declaration order, and this order matters: reference_ needs owner_, and
    // counter_ needs reference_.
    std::shared_ptr<TestModel> owner_ = TestModel::make();
    QVAttributeComponent* reference_ = new QVAttributeComponent("Target", owner_.get());
    ChangeCounter counter_{reference_};
    std::shared_ptr<QVModelComponentDamage> first_, second_;
};

TEST_F(ComponentReference, ReportsChangesOfTheComponentItReads) {
    read(first_->id());
    EXPECT_EQ(reference_->model(), first_);
    touch(*first_);
    EXPECT_EQ(counter_.changes, 1);
}

TEST_F(ComponentReference, AReadOfAnotherIdWatchesOnlyTheNewComponent) {
    read(first_->id());
    read(second_->id());
    touch(*first_);
    EXPECT_EQ(counter_.changes, 0);
    touch(*second_);
    EXPECT_EQ(counter_.changes, 1);
    // The old component also drops the reference from its referrer list.
    EXPECT_TRUE(first_->referencingAttributes().empty());
}

TEST_F(ComponentReference, NoIdMeansNoReferenceAndNothingWritten) {
    read(first_->id());
    read(0);
    EXPECT_EQ(reference_->model(), nullptr);
    EXPECT_TRUE(first_->consumers().empty());
    msgpack::zone zone;
    QVMessagePackMap written(zone);
    reference_->packConnections(written);
    // With no model held, packConnections writes no value key.
    EXPECT_EQ(written.find("value"), nullptr);
}

TEST_F(ComponentReference, ACopyWatchesOnlyAfterItsFirstChange) {
    read(first_->id());
    auto other = TestModel::make();
    QVBaseAttribute* copy = reference_->cloneFor(other.get());
    ChangeCounter copyCounter(copy);
    other->addConsumer(&copyCounter);
    touch(*first_);
    // The copy holds the same component but is not notified until it reports its own first value
    // change.
    EXPECT_EQ(copyCounter.changes, 0);
    copy->notifyOwner(QVBaseAttribute::kValueChanged);
    EXPECT_EQ(copyCounter.changes, 1);
    touch(*first_);
    EXPECT_EQ(copyCounter.changes, 2);
    other->removeConsumer(&copyCounter);
}


}  // namespace
