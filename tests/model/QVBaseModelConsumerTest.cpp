/*
 * Checks that a QVBaseModelConsumer subclass receives a model's child and change notifications
 * through its typed overrides, in the order the model sends them, and that destroying the consumer
 * removes it from the model's consumers.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/QVBaseModelConsumer.h"
#include "model/QVModelController.h"

namespace {

// Records each call as text, so one comparison checks both which calls arrived and in what order.
class Watcher : public QVBaseModelConsumer<TestModel> {
public:
    using QVBaseModelConsumer<TestModel>::QVBaseModelConsumer;
    using QVBaseModelConsumer<TestModel>::modelChanged;
    using QVBaseModelConsumer<TestModel>::childAdded;
    using QVBaseModelConsumer<TestModel>::allChildrenRemoved;
    void modelChanged() override { events.push_back("changed"); }
    void childAdded(const std::shared_ptr<QVModel>& child) override { events.push_back("added " + child->name()); }
    void allChildrenRemoved(int argument) override { events.push_back("all " + std::to_string(argument)); }
    std::vector<std::string> events;
};

}  // namespace

TEST(BaseModelConsumer, ForwardsToTypedOperationsAndLeavesWhenDestroyed) {
    QVModelController::shared()->clean();
    auto model = TestModel::make("watched");
    {
        Watcher watcher(model);
        model->addConsumer(&watcher);
        model->appendChild(TestModel::make("child"));
        model->removeAllChildren(3);
        // The list requires appendChild to report childAdded before modelChanged, and
        // removeAllChildren to report only allChildrenRemoved with its argument.
        EXPECT_EQ(watcher.events, (std::vector<std::string>{"added child", "changed", "all 3"}));
        EXPECT_EQ(watcher.consumedModel(), model);
    }
    EXPECT_TRUE(model->consumers().empty());
    // No consumer is left, so this notification reaches nobody and must simply return.
    model->notifyChanged();
}
