/*
 * Tests QVModelCompound and QVModelComponent. A compound keeps a separate components list next to
 * its children: only component children enter it, and they are listed in the order they arrived,
 * not by child position. The tests cover additions and removals through the public and direct
 * child calls, the consumer callback before the list is emptied, copying and cloning, the
 * component cast, and the Self output port every component starts with.
 */
#include <gtest/gtest.h>

#include "model/ModelTestSupport.h"
#include "model/resources/QVModelComponent.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelCompound.h"

namespace {

// Both helpers build through makeModel with an explicit name.
std::shared_ptr<QVModelCompound> makeCompound() { return QVModel::makeModel<QVModelCompound>("Compound"); }
std::shared_ptr<QVModel> makeComponent(const std::string& name) {
    return QVModel::makeModel<QVModelComponent>(name);
}

}  // namespace

// health is inserted at child position 0 after the other two were appended. It is still listed
// second among components, after first, while the TestModel child is left out of the list.
TEST(ModelCompound, KeepsComponentChildrenInArrivalOrder) {
    auto compound = makeCompound();
    auto first = makeComponent("First");
    auto health = QVModelComponentHealth::create();
    auto other = TestModel::make("Other");
    compound->appendChild(first);
    compound->appendChild(other);
    compound->insertChild(health, 0);

    ASSERT_EQ(compound->components().size(), 2u);
    EXPECT_EQ(compound->components()[0], first);
    EXPECT_EQ(compound->components()[1], health);
    EXPECT_EQ(compound->children().size(), 3u);
}

// A non-component child is kept out of the components list but is still reported to consumers as
// added.
TEST(ModelCompound, OtherChildrenOnlyNotifyTheConsumers) {
    auto compound = makeCompound();
    RecordingConsumer consumer;
    compound->addConsumer(&consumer);
    compound->appendChild(TestModel::make("Sprite"));
    EXPECT_TRUE(compound->components().empty());
    EXPECT_EQ(consumer.events.front(), "added Sprite");
    compound->removeConsumer(&consumer);
}

TEST(ModelCompound, ErasingAComponentTakesItOutOfTheList) {
    auto compound = makeCompound();
    auto a = makeComponent("A");
    auto b = makeComponent("B");
    compound->appendChild(a);
    compound->appendChild(b);
    compound->eraseChild(a);
    ASSERT_EQ(compound->components().size(), 1u);
    EXPECT_EQ(compound->components()[0], b);
}

// addChild skips the duplicate check, so the same component appears twice. removeChild takes out
// one entry, and removing a component never added changes nothing.
TEST(ModelCompound, DirectAddChildDoesNotFilterDuplicates) {
    auto compound = makeCompound();
    auto a = makeComponent("A");
    compound->addChild(a);
    compound->addChild(a);
    EXPECT_EQ(compound->components().size(), 2u);
    compound->removeChild(a);
    EXPECT_EQ(compound->components().size(), 1u);
    compound->removeChild(makeComponent("Stranger"));
    EXPECT_EQ(compound->components().size(), 1u);
}

// The consumers still see the old components while they are told.
TEST(ModelCompound, RemoveAllChildrenTellsTheConsumersBeforeEmptyingTheList) {
    // seen starts at 99 so a missing callback stays visible. The callback reads the compound's
    // list at the moment it is told.
    struct Watcher : QVModelConsumer {
        const QVModelCompound* compound = nullptr;
        std::size_t seen = 99;
        int argument = 0;
        void allChildrenRemoved(const std::shared_ptr<QVModel>&, int passed) override {
            seen = compound->components().size();
            argument = passed;
        }
    } watcher;
    auto compound = makeCompound();
    watcher.compound = compound.get();
    compound->appendChild(makeComponent("A"));
    compound->addConsumer(&watcher);
    // The 7 passed in must reach the consumer unchanged.
    compound->removeAllChildren(7);
    EXPECT_EQ(watcher.seen, 1u);
    EXPECT_EQ(watcher.argument, 7);
    EXPECT_TRUE(compound->components().empty());
    compound->removeConsumer(&watcher);
}

// The plain copy constructor leaves the list empty. clone(false) refills it with the same
// component objects, and clone(true) refills it with new objects that keep the names and order.
TEST(ModelCompound, CopyStartsWithoutComponentsAndCloneRefillsThem) {
    auto compound = makeCompound();
    auto a = makeComponent("A");
    auto b = makeComponent("B");
    compound->appendChild(a);
    compound->appendChild(b);

    QVModelCompound copy(*compound);
    EXPECT_TRUE(copy.components().empty());

    auto shared = std::static_pointer_cast<QVModelCompound>(compound->clone(false, false));
    ASSERT_EQ(shared->components().size(), 2u);
    EXPECT_EQ(shared->components()[0], a);

    auto cloned = std::static_pointer_cast<QVModelCompound>(compound->clone(true, false));
    ASSERT_EQ(cloned->components().size(), 2u);
    EXPECT_NE(cloned->components()[0], a);
    EXPECT_EQ(cloned->components()[1]->name(), "B");
}

// Only kinds of component pass the cast; a plain model and nullptr both give an empty result.
TEST(ModelCompound, ComponentCastAcceptsKindsOfComponent) {
    EXPECT_TRUE(QVBaseModelCompound::asComponent(QVModelComponentHealth::create()));
    EXPECT_FALSE(QVBaseModelCompound::asComponent(TestModel::make()));
    EXPECT_FALSE(QVBaseModelCompound::asComponent(nullptr));
}

// Attribute 1, after Name, is a plain QVAttribute used as an output port. A copy gets its own
// Self, owned by the copy and still an output port.
TEST(ModelComponent, BeginsWithTheSelfOutputPort) {
    auto component = makeComponent("Component");
    ASSERT_EQ(component->attributeCount(), 2u);
    QVBaseAttribute* self = component->attributeAt(1);
    EXPECT_EQ(self->name(), "Self");
    EXPECT_STREQ(self->className(), "QVAttribute");
    EXPECT_EQ(self->connectionType(), QVBaseAttribute::kOutputPort);

    auto copy = std::static_pointer_cast<QVModelComponent>(component->clone(false, false));
    ASSERT_NE(copy->getSelf(), nullptr);
    EXPECT_EQ(copy->getSelf()->owner(), copy.get());
    EXPECT_EQ(copy->getSelf()->connectionType(), QVBaseAttribute::kOutputPort);
}
