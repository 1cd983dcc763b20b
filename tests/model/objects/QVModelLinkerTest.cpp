/*
 * Tests QVModelLinker, which joins an object A to an object B. The test checks a new linker's
 * defaults and how getLinkersOf collects linkers. That function finds the linkers that name an
 * object and, when recursive, follows them on to the objects at their other ends. The recursive
 * search must handle self-links, cycles, a chain 20000 links long and a null object. The last test
 * feeds one-entry connection records to a linker's A reference. It expects only object models to
 * be bound, a repeated id to add no second reference, and no events to reach a consumer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObject.h"
#include "model/references/QVAttributeObject.h"
#include "support/ControllerTest.h"

namespace {

using Linkers = std::vector<std::shared_ptr<QVModelLinker>>;

class ModelLinker : public ControllerTest {
protected:
    static std::shared_ptr<QVModelObject> object() {
        return std::static_pointer_cast<QVModelObject>(QVModelObject::create());
    }
    static std::shared_ptr<QVModelLinker> link(const std::shared_ptr<QVModelObject>& a,
                                               const std::shared_ptr<QVModelObject>& b) {
        // Both ends are set through the reference attributes, so each object records the linker's
        // attribute as a referrer.
        auto linker = std::static_pointer_cast<QVModelLinker>(QVModelLinker::create());
        linker->objectAAttribute()->setModel(a);
        linker->objectBAttribute()->setModel(b);
        return linker;
    }
    // Sorting by pointer value lets the tests compare the results as sets, because a recursive
    // search does not promise any order.
    static Linkers sorted(Linkers linkers) {
        std::sort(linkers.begin(), linkers.end());
        return linkers;
    }
};

}  // namespace

TEST_F(ModelLinker, NewLinkerHasNoObjectsAndATorqueOf200) {
    auto linker = std::static_pointer_cast<QVModelLinker>(QVModelController::shared()->createModel("QVModelLinker"));
    EXPECT_EQ(linker->name(), "");
    EXPECT_FALSE(linker->getObjectA());
    EXPECT_FALSE(linker->getObjectB());
    EXPECT_FLOAT_EQ(linker->getSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(linker->torqueAttribute()->value(), 200.0f);
    EXPECT_FALSE(linker->getButtonActivated());
}

// Both ends name the same object, yet the linker is expected once and not once per end.
TEST_F(ModelLinker, ALinkerJoiningAnObjectToItselfIsFoundOnce) {
    auto o = object();
    auto l = link(o, o);
    EXPECT_EQ(QVModelLinker::getLinkersOf(o, false), Linkers{l});
    EXPECT_EQ(QVModelLinker::getLinkersOf(o, true), Linkers{l});
}

// Chain o1–o2–o3 with o4 joined to o3. From o1 the recursive search reaches l3 through o3, even
// though o3 is l3's B end.
TEST_F(ModelLinker, AChainIsFollowedOnlyWhenRecursive) {
    auto o1 = object(), o2 = object(), o3 = object(), o4 = object();
    auto l1 = link(o1, o2);
    auto l2 = link(o2, o3);
    auto l3 = link(o4, o3);
    EXPECT_EQ(QVModelLinker::getLinkersOf(o1, false), Linkers{l1});
    EXPECT_EQ(sorted(QVModelLinker::getLinkersOf(o1, true)), sorted({l1, l2, l3}));
    EXPECT_EQ(sorted(QVModelLinker::getLinkersOf(o2, false)), sorted({l1, l2}));
}

// Starting at o3 leads to l3 and l4, then on to o1 and o2 and back. Each linker must still appear
// once.
TEST_F(ModelLinker, ACycleEndsWithEachLinkerOnce) {
    auto o1 = object(), o2 = object(), o3 = object();
    auto l1 = link(o1, o2);
    auto l2 = link(o2, o1);
    auto l3 = link(o2, o3);
    auto l4 = link(o3, o1);
    EXPECT_EQ(sorted(QVModelLinker::getLinkersOf(o3, true)), sorted({l1, l2, l3, l4}));
}

// A plain object reference on another model is a referrer but not a linker, so it adds nothing to
// the result.
TEST_F(ModelLinker, OtherReferrersAndUnlinkedObjectsGiveNoLinkers) {
    auto o = object();
    auto holder = TestModel::make();
    auto* reference = new QVAttributeObject("Target", holder.get());
    reference->setModel(o);
    EXPECT_TRUE(QVModelLinker::getLinkersOf(o, true).empty());
    EXPECT_TRUE(QVModelLinker::getLinkersOf(nullptr, true).empty());
}

TEST_F(ModelLinker, ALongChainIsSearchedWithoutRecursion) {
    std::vector<std::shared_ptr<QVModelObject>> objects{object()};
    Linkers linkers;
    // Each new object is linked to the one before it, so the chain is 20000 links deep. That is
    // deep enough that a search recursing once per link could run out of stack.
    for (int i = 0; i < 20000; ++i) {
        objects.push_back(object());
        linkers.push_back(link(objects[objects.size() - 2], objects.back()));
    }
    EXPECT_EQ(QVModelLinker::getLinkersOf(objects.front(), true).size(), linkers.size());
}

TEST_F(ModelLinker, ConnectionsRecordBindsOnlyObjectModels) {
    installModelKeys();
    auto o = object();
    auto screenLike = TestModel::make();
    QVModelController::shared()->addModel(o);
    QVModelController::shared()->addModel(screenLike);
    // Both ends start empty, so the first read is the one that binds.
    auto linker = link(nullptr, nullptr);
    RecordingConsumer consumer;
    linker->addConsumer(&consumer);

    // Each read builds a record holding only a "value" id and hands it to the A reference.
    auto read = [&](std::uint32_t id) {
        msgpack::zone zone;
        QVMessagePackMap record(zone);
        record.setUInt("value", id);
        linker->objectAAttribute()->unpackConnections(record);
    };
    read(o->id());
    EXPECT_EQ(linker->getObjectA(), o);
    read(o->id());
    // Reading the same id a second time must not add a second entry to o's referrer list.
    EXPECT_EQ(o->referencingAttributes().size(), 1u);
    // An id that names a model other than an object clears the reference and removes it from o's
    // referrers.
    read(screenLike->id());
    EXPECT_FALSE(linker->getObjectA());
    EXPECT_TRUE(o->referencingAttributes().empty());
    read(0);
    EXPECT_FALSE(linker->getObjectA());
    // None of these reads sends an event to the consumer.
    EXPECT_TRUE(consumer.events.empty());
    linker->removeConsumer(&consumer);
}
