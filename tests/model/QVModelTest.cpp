/*
 * Tests the core model. A new model holds only a Name attribute and takes the next id. Other cases
 * cover copying, attribute lookup by name (also after renames), change notices to consumers that
 * may leave while being told, and parent and child links that refuse cycles. They also cover
 * rekeying in the controller, packing to MessagePack records and unpacking from them, cloning, and
 * class queries. The last tests build chains of 300000 models, cycles over 20000, parents 200000
 * wide and a lattice 60 levels deep. These show that freeing, linking, cycle checks and walks
 * finish without deep recursion and visit a shared child once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "base/QVRandom.h"
#include "model/QVAttributeString.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/QVModelController.h"
#include "support/ControllerTest.h"

namespace {

class Model : public ControllerTest {
protected:
    // The base setup runs first, then the Speed and Port keys are installed for these tests.
    void SetUp() override {
        ControllerTest::SetUp();
        installModelKeys({"Speed", "Port"});
    }
    // An empty key table is installed after the base teardown, so these keys do not carry over to
    // later tests.
    void TearDown() override {
        ControllerTest::TearDown();
        installKeyTable({});
    }
};

// Removes itself, and optionally another consumer, when told of a change.
class LeavingConsumer : public RecordingConsumer {
public:
    LeavingConsumer(QVModel& model, std::string tag) : RecordingConsumer(std::move(tag)), model_(model) {}
    // Records the event first, then removes itself, and other if set, from the model that is
    // notifying it, which exercises removal while a notification is going on.
    void modelChanged(const std::shared_ptr<QVModel>& model) override {
        RecordingConsumer::modelChanged(model);
        model_.removeConsumer(this);
        if (other) model_.removeConsumer(other);
    }
    // A second consumer to remove along with this one; null removes only this one.
    QVModelConsumer* other = nullptr;

private:
    // Held by reference, so the model must outlive every notice this consumer receives.
    QVModel& model_;
};

}  // namespace

TEST_F(Model, ConstructedModelHoldsOnlyItsNameAndTheNextId) {
    auto first = TestModel::make("Alpha");
    auto second = TestModel::make("Beta");
    ASSERT_EQ(first->attributeCount(), 1u);
    EXPECT_EQ(first->attributeAt(0)->name(), "Name");
    EXPECT_EQ(first->name(), "Alpha");
    EXPECT_EQ(first->attributeAsString("Name"), first->nameAttribute());
    // The fixture restarts id numbering, so the first model made in a test has id 1 and the next
    // has id 2.
    EXPECT_EQ(first->id(), 1u);
    EXPECT_EQ(second->id(), 2u);
    EXPECT_EQ(first->sharedPtr(), first);
}

TEST_F(Model, CopyTakesANewIdAndCopiesOnlyItsAttributes) {
    auto source = TestModel::make("Source");
    // Passing the model as owner adds the attribute to it, which makes two attributes in order:
    // Name, then Port.
    new QVAttribute("Port", source.get());
    source->appendChild(TestModel::make("Child"));
    RecordingConsumer consumer;
    source->addConsumer(&consumer);

    // The copy gets a new id and its own Name and Port attributes owned by the copy, but no
    // children and no consumers.
    TestModel bare(*source);
    EXPECT_NE(bare.id(), source->id());
    ASSERT_EQ(bare.attributeCount(), 2u);
    EXPECT_EQ(bare.attributeAt(0)->name(), "Name");
    EXPECT_EQ(bare.attributeAt(1)->name(), "Port");
    EXPECT_EQ(bare.attributeAt(1)->owner(), &bare);
    EXPECT_EQ(bare.name(), "Source");
    EXPECT_EQ(bare.nameAttribute(), bare.attributeAt(0));
    EXPECT_TRUE(bare.children().empty());
    EXPECT_TRUE(bare.consumers().empty());
    // Consumers are held as raw pointers, so the stack consumer is removed before it goes out of
    // scope.
    source->removeConsumer(&consumer);
}

TEST_F(Model, RefusesASecondAttributeOfTheSameName) {
    auto model = TestModel::make();
    try {
        // Constructing a second attribute named "Name" throws logic_error with this exact message
        // and leaves the count at 1.
        new QVAttribute("Name", model.get());
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "QVModel::addAttribute - an attribute with the same name is already added");
    }
    EXPECT_EQ(model->attributeCount(), 1u);
    // Adding the attribute the model already holds changes nothing and does not throw.
    model->addAttribute(model->attributeAt(0));
    EXPECT_EQ(model->attributeCount(), 1u);
}

// Enough attributes that their names share the marks the model keeps of them,
// found by copies of their names, and found or refused under a new name.
TEST_F(Model, FindsEveryAttributeByNameAmongManyAndAfterARename) {
    auto model = TestModel::make();
    std::vector<QVBaseAttribute*> added;
    // 200 attributes, "Port 0" to "Port 199", which together with Name make 201.
    for (int i = 0; i < 200; ++i) added.push_back(new QVAttribute("Port " + std::to_string(i), model.get()));
    for (int i = 0; i < 200; ++i) {
        const std::string name = "Port " + std::to_string(i);
        EXPECT_EQ(model->attribute(name), added[std::size_t(i)]) << name;
        // Each name is looked up through a fresh string, and building another attribute with that
        // name throws.
        EXPECT_THROW(new QVAttribute(name, model.get()), std::logic_error) << name;
    }
    EXPECT_EQ(model->attribute("Port 200"), nullptr);
    EXPECT_EQ(model->attribute(""), nullptr);

    // After the rename the new name finds the attribute and blocks duplicates, while "Port 7"
    // becomes free again.
    added[7]->setName("Renamed");
    EXPECT_EQ(model->attribute("Renamed"), added[7]);
    EXPECT_EQ(model->attribute("Port 7"), nullptr);
    EXPECT_THROW(new QVAttribute("Renamed", model.get()), std::logic_error);
    QVBaseAttribute* again = new QVAttribute("Port 7", model.get());
    EXPECT_EQ(model->attribute("Port 7"), again);

    // Adding an attribute the model lists already changes nothing.
    const std::size_t count = model->attributeCount();
    model->addAttribute(added[3]);
    model->addAttribute(again);
    EXPECT_EQ(model->attributeCount(), count);
    // "Port 3" sits at index 4: Name is at 0 and Port 0 to Port 3 take 1 to 4.
    EXPECT_EQ(model->indexOfAttribute(added[3]), 4);
}

TEST_F(Model, SetNameNotifiesOnlyOnChange) {
    auto model = TestModel::make("A");
    RecordingConsumer consumer;
    model->addConsumer(&consumer);
    model->setName("B");
    // Setting the same name again sends nothing, so the consumer sees exactly one event.
    model->setName("B");
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Name 0"}));
    model->removeConsumer(&consumer);
}

TEST_F(Model, InsertChildPlacesByIndexAndIgnoresRepeats) {
    auto parent = TestModel::make("P");
    auto a = TestModel::make("a"), b = TestModel::make("b"), c = TestModel::make("c"), d = TestModel::make("d");
    RecordingConsumer consumer;
    parent->appendChild(a);
    parent->appendChild(b);
    parent->addConsumer(&consumer);
    // The consumer was added after a and b, so only later changes are recorded. Index 5 is past
    // the end, so c is appended, giving a, b, c.
    parent->insertChild(c, 5);
    parent->insertChild(d, 0);
    // d went to the front, giving d, a, b, c; a is already a child, so inserting it again is
    // ignored and sends no events.
    parent->insertChild(a, 0);
    EXPECT_EQ(parent->children(), (std::vector<std::shared_ptr<QVModel>>{d, a, b, c}));
    // Each accepted insertion sends an "added" event followed by a "changed" event.
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"added c", "changed", "added d", "changed"}));
    EXPECT_EQ(c->parent(), parent);
    parent->removeConsumer(&consumer);
}

TEST_F(Model, ParentLinksFollowChildChanges) {
    auto parent = TestModel::make("P");
    auto child = TestModel::make("c");
    parent->appendChild(child);
    EXPECT_TRUE(child->hasParent(parent.get()));
    parent->eraseChild(child);
    EXPECT_EQ(child->parent(), nullptr);
    // With the list empty, indexOfChild of the removed child is expected to give 0.
    EXPECT_EQ(parent->indexOfChild(child.get()), 0u);

    // Linking from the child's side links the parent too.
    child->addParent(parent);
    EXPECT_EQ(parent->children().size(), 1u);
    child->removeParent(parent);
    EXPECT_TRUE(parent->children().empty());
}

TEST_F(Model, ChildOfADestroyedParentHasNoParent) {
    auto child = TestModel::make("c");
    {
        auto parent = TestModel::make("P");
        parent->appendChild(child);
    }
    // The destroyed parent is gone from the child's view, so a child does not keep its parents
    // alive.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(child->parents().empty());
}

TEST_F(Model, RefusesChildrenThatWouldMakeACycle) {
    auto a = TestModel::make("a"), b = TestModel::make("b"), c = TestModel::make("c");
    a->appendChild(b);
    b->appendChild(c);
    // a holds b and b holds c, so c taking a would close a loop; it is refused, as is a taking
    // itself.
    c->appendChild(a);
    a->appendChild(a);
    EXPECT_TRUE(c->children().empty());
    EXPECT_EQ(a->children().size(), 1u);
    EXPECT_TRUE(a->hasChild(c.get(), true));
    // c is a descendant of a through b, but not a direct child.
    EXPECT_FALSE(a->hasChild(c.get(), false));
    // Linking from the child's side is refused the same way, on both sides.
    a->addParent(c);
    EXPECT_FALSE(a->hasParent(c.get()));
    EXPECT_TRUE(c->children().empty());
}

TEST_F(Model, ConsumersAreToldInOrderAndMayLeaveMeanwhile) {
    auto model = TestModel::make();
    LeavingConsumer first(*model, "1:");
    RecordingConsumer second("2:"), third("3:");
    model->addConsumer(&first);
    model->addConsumer(&third);
    // Inserted at index 1, second lands between first and third; the repeat below is ignored.
    model->addConsumer(&second, 1);
    model->addConsumer(&second);  // already listed
    // first removes itself while being notified, yet second and third are each still told once.
    model->notifyChanged();
    EXPECT_EQ(first.events, (std::vector<std::string>{"1:changed"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"2:changed"}));
    EXPECT_EQ(third.events, (std::vector<std::string>{"3:changed"}));
    // Only the two consumers that did not leave remain, in their original order.
    EXPECT_EQ(model->consumers(), (std::vector<QVModelConsumer*>{&second, &third}));
    model->removeConsumer(&second);
    model->removeConsumer(&third);
}

TEST_F(Model, ConsumerRemovedByAnotherIsNotCalledAfterwards) {
    auto model = TestModel::make();
    LeavingConsumer first(*model, "1:");
    RecordingConsumer second("2:");
    // first removes second during the same notice, so second must not be called after that.
    first.other = &second;
    model->addConsumer(&first);
    model->addConsumer(&second);
    model->notifyChanged();
    EXPECT_TRUE(second.events.empty());
}

TEST_F(Model, SetIdRekeysARegisteredModel) {
    auto model = TestModel::make();
    QVModelController* controller = QVModelController::shared();
    controller->addModel(model);
    // Clearing the modified flag first lets the test show that setId marks the controller as
    // modified.
    controller->setModified(false);
    model->setId(500);
    EXPECT_EQ(controller->getModelById(500), model);
    // The model was made first under the fixture, so its old id was 1, and that key no longer
    // finds it.
    EXPECT_EQ(controller->getModelById(1), nullptr);
    EXPECT_TRUE(controller->isModified());
}

TEST_F(Model, PacksAndUnpacksThroughARealBuffer) {
    auto source = TestModel::make("Runner");
    auto* port = new QVAttribute("Port", source.get());
    // Port is marked overridden so the test can show that the flag survives packing and unpacking.
    port->setOverridden(true);

    msgpack::zone zone;
    QVMessagePackMap record(zone);
    source->pack(record);
    msgpack::object_handle handle;
    // The record is written out and read back, so the test goes through real MessagePack bytes
    // rather than the in-memory map.
    QVMessagePackMap read = throughBuffer(record, handle);

    std::string className;
    EXPECT_TRUE(read.getString("Class Name", className));
    EXPECT_EQ(className, "TestModel");

    auto target = TestModel::make("Default");
    auto* targetPort = new QVAttribute("Port", target.get());
    // Unpacking takes the source's id and name, and Port's overridden flag, into the target;
    // silentOverride stays false.
    target->unpack(read);
    EXPECT_EQ(target->id(), source->id());
    EXPECT_EQ(target->name(), "Runner");
    EXPECT_TRUE(targetPort->overridden());
    EXPECT_FALSE(targetPort->silentOverride());
}

TEST_F(Model, PackWithoutAZoneFailsAtTheFirstWrite) {
    auto model = TestModel::make();
    // A map made without a zone cannot be written, so both pack() and packConnections() throw
    // logic_error on their first write.
    QVMessagePackMap readOnly;
    EXPECT_THROW(model->pack(readOnly), std::logic_error);
    EXPECT_THROW(model->packConnections(readOnly), std::logic_error);
}

TEST_F(Model, ConnectionsOfAModelWithoutChildrenHoldOnlyItsId) {
    auto model = TestModel::make();
    msgpack::zone zone;
    QVMessagePackMap record(zone);
    model->packConnections(record);
    // A model with no children writes only its "id" key.
    EXPECT_EQ(record.size(), 1u);
    EXPECT_NE(record.find("id"), nullptr);
}

TEST_F(Model, UnpackWithoutIdTakesTheLargestId) {
    auto model = TestModel::make();
    // An empty record gives the id 4294967295, the largest 32-bit unsigned value.
    model->unpack(QVMessagePackMap());
    EXPECT_EQ(model->id(), 4294967295u);
}

TEST_F(Model, UnpackConnectionsLinksKnownChildrenSilently) {
    QVModelController* controller = QVModelController::shared();
    auto parent = TestModel::make("P");
    auto child = TestModel::make("c");
    child->setId(7);
    controller->addModel(child);

    msgpack::zone zone;
    QVMessagePackMap record(zone);
    // Id 7 is registered and id 99 is not.
    record.setUIntArray("children", {7, 99});
    RecordingConsumer consumer;
    parent->addConsumer(&consumer);
    // Only the known child is linked and the unknown id is skipped. The consumer sees "added" but
    // no "changed" event, unlike with insertChild.
    parent->unpackConnections(record);
    EXPECT_EQ(parent->children(), (std::vector<std::shared_ptr<QVModel>>{child}));
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"added c"}));
    parent->removeConsumer(&consumer);
}

TEST_F(Model, ChildrenThatAreNotIdsLinkNothing) {
    QVModelController* controller = QVModelController::shared();
    auto child = TestModel::make("c");
    controller->addModel(child);
    // An array built by hand: the registered child's id followed by -1, which is not a valid
    // unsigned id.
    msgpack::object bad[] = {msgpack::object(child->id()), msgpack::object(-1)};
    msgpack::object array;
    array.type = msgpack::type::ARRAY;
    array.via.array.size = 2;
    array.via.array.ptr = bad;

    msgpack::zone zone;
    QVMessagePackMap record(zone);
    record.setObject("children", array);
    auto parent = TestModel::make("P");
    // The conversion throws msgpack::type_error, and even the valid first entry is left unlinked.
    EXPECT_THROW(parent->unpackConnections(record), msgpack::type_error);
    EXPECT_TRUE(parent->children().empty());
}

TEST_F(Model, RegisterKeysNamesEverythingPackCanWrite) {
    auto model = TestModel::make();
    model->appendChild(TestModel::make());
    model->registerKeys();
    // Apart from the model's own fields, the keys include value, overridden and silentOverride,
    // which pack writes for each attribute.
    for (const char* name : {"id", "Class Name", "children", "Name", "value", "overridden", "silentOverride"})
        EXPECT_EQ(registeredKeyNames().count(name), 1u) << name;
}

TEST_F(Model, DescendantsOfClassWalkDepthFirstInChildOrder) {
    auto root = TestModel::make("root");
    // A, A1, B and deep are OtherTestModel, which isKindOf treats as a kind of TestModel; plain is
    // a TestModel.
    auto a = OtherTestModel::make("A"), a1 = OtherTestModel::make("A1"), b = OtherTestModel::make("B");
    auto plain = TestModel::make("plain");
    auto deep = OtherTestModel::make("deep");
    root->appendChild(a);
    a->appendChild(a1);
    root->appendChild(plain);
    plain->appendChild(deep);
    root->appendChild(b);
    std::vector<std::string> names;
    for (const auto& found : root->descendantsOfClass<OtherTestModel>()) names.push_back(found->name());
    // A pre-order walk that also goes under the non-matching plain model.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "deep", "B"}));
    EXPECT_TRUE(TestModel::make()->descendantsOfClass<OtherTestModel>().empty());
    // childrenOfClass looks only at direct children: A and B.
    EXPECT_EQ(root->childrenOfClass<OtherTestModel>().size(), 2u);
    // firstChildOfClass skips A, whose subclass is not an exact match, and returns plain.
    EXPECT_EQ(root->firstChildOfClass<TestModel>(), plain);
}

TEST_F(Model, ModelCastMatchesTheExactClassOnly) {
    std::shared_ptr<QVModel> other = OtherTestModel::make();
    auto cast = modelCast<OtherTestModel>(other);
    EXPECT_EQ(cast.get(), other.get());
    // Two owners: other and cast.
    EXPECT_EQ(other.use_count(), 2);
    EXPECT_EQ(modelCast<TestModel>(other), nullptr);  // a subclass does not match
    EXPECT_TRUE(other->isKindOf(TestModel::staticTypeId()));
    EXPECT_EQ(modelCast<TestModel>(nullptr), nullptr);
}

TEST_F(Model, CloneCopiesOrSharesChildrenAndRegistersLikeItsSource) {
    QVModelController* controller = QVModelController::shared();
    auto source = TestModel::make("S");
    auto child = TestModel::make("c");
    source->appendChild(child);
    controller->addModel(source);

    auto shared = source->clone(false, false);
    // The shallow copy shares the child, which now has two parents, and is not registered because
    // registration was not asked for.
    EXPECT_EQ(shared->children().front(), child);
    EXPECT_EQ(child->parents().size(), 2u);
    EXPECT_EQ(controller->getModelById(shared->id()), nullptr);

    // The deep copy's child is a new model named "c", and both copies are registered under their
    // new ids.
    auto deep = source->clone(true, true);
    EXPECT_NE(deep->children().front(), child);
    EXPECT_EQ(deep->children().front()->name(), "c");
    EXPECT_EQ(controller->getModelById(deep->id()), deep);
    EXPECT_EQ(controller->getModelById(deep->children().front()->id()), deep->children().front());

    auto loose = TestModel::make("loose");
    // A source the controller does not hold gives an unregistered clone even when registration is
    // asked for.
    EXPECT_EQ(controller->getModelById(loose->clone(true, true)->id()), nullptr);
}

// --- Trees whose shape the data chooses ---

namespace {

// Models linked one below the other, built from the top.
std::vector<std::shared_ptr<TestModel>> chainOf(std::size_t length) {
    std::vector<std::shared_ptr<TestModel>> chain;
    chain.reserve(length);
    // Only makes models with empty names; each caller links them as it needs.
    for (std::size_t i = 0; i < length; ++i) chain.push_back(TestModel::make(""));
    return chain;
}

// A model that refers to another one, as the model-reference attributes do.
class ReferringTestModel : public TestModel {
public:
    // The "Next" attribute is created with this model as its owner, so it is added to the model.
    ReferringTestModel() : TestModel("") { next = new QVBaseAttributeModel<TestModel>("Next", this); }
    // Points to the model's own "Next" attribute; setModel on it makes the model refer to another.
    QVBaseAttributeModel<TestModel>* next;
};

}  // namespace

// Long enough to overflow the stack if each model freed the next inside its destructor.
TEST_F(Model, ALongChainOfModelsIsFreedWithoutNestedCalls) {
    std::vector<std::shared_ptr<TestModel>> chain = chainOf(300000);
    // Links each model under the one before it, giving a chain 300000 deep.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->appendChild(chain[i + 1], true);
    std::weak_ptr<TestModel> last = chain.back();
    std::shared_ptr<TestModel> root = chain.front();
    // Once the vector is cleared, each model below the root is kept alive only by its parent.
    chain.clear();
    EXPECT_TRUE(root->hasChild(last.lock().get(), true));
    EXPECT_FALSE(last.expired());
    root.reset();
    // Resetting the root must free all 300000 models; last expiring shows the whole chain went.
    EXPECT_TRUE(last.expired());
}

TEST_F(Model, AChainOfReferencesIsFreedWithoutNestedCalls) {
    std::shared_ptr<ReferringTestModel> first = QVModel::makeModel<ReferringTestModel>();
    std::shared_ptr<ReferringTestModel> current = first;
    for (int i = 0; i < 300000; ++i) {
        auto next = QVModel::makeModel<ReferringTestModel>();
        // Each model refers to the next through its Next attribute, which gives 300001 models in a
        // line.
        current->next->setModel(next);
        current = next;
    }
    std::weak_ptr<ReferringTestModel> last = current;
    // The local pointer to the last model is dropped, so only the references keep the chain alive.
    current.reset();
    first.reset();
    EXPECT_TRUE(last.expired());
}

TEST_F(Model, ChainsLinkedInAnyOrderRefuseOnlyTheLinkThatClosesACycle) {
    const std::size_t length = 20000;
    // A fixed seed makes the shuffled order the same on every run.
    QVRandom::seed(7);
    for (const char* order : {"top down", "bottom up", "shuffled"}) {
        SCOPED_TRACE(order);
        std::vector<std::shared_ptr<TestModel>> chain = chainOf(length);
        std::vector<std::size_t> links(length - 1);
        std::iota(links.begin(), links.end(), 0);
        if (std::string(order) == "bottom up") std::reverse(links.begin(), links.end());
        if (std::string(order) == "shuffled")
            for (std::size_t i = links.size() - 1; i > 0; --i) std::swap(links[i], links[std::size_t(QVRandom::next()) % (i + 1)]);
        for (std::size_t i : links) chain[i]->appendChild(chain[i + 1], true);
        // All 19999 links are accepted whatever order they were made in.
        for (std::size_t i = 0; i + 1 < length; ++i) ASSERT_EQ(chain[i]->children().size(), 1u) << i;

        chain.back()->appendChild(chain.front(), true);
        // length / 3 is 6666, an ancestor of model 10000, so this link would also close a cycle
        // and is refused.
        chain[length / 2]->appendChild(chain[length / 3], true);
        EXPECT_TRUE(chain.back()->children().empty());
        EXPECT_EQ(chain[length / 2]->children().size(), 1u);
        EXPECT_TRUE(chain.front()->hasChild(chain.back().get(), true));
        EXPECT_FALSE(chain.back()->hasChild(chain.front().get(), true));
    }
}

TEST_F(Model, WideParentsAndWidelySharedChildrenLinkAndUnlink) {
    const std::size_t width = 200000;
    auto parent = TestModel::make("parent");
    std::vector<std::shared_ptr<TestModel>> children = chainOf(width);
    // 200000 children, appended twice; the second pass adds nothing.
    for (const auto& child : children) parent->appendChild(child, true);
    for (const auto& child : children) parent->appendChild(child, true);
    EXPECT_EQ(parent->children().size(), width) << "a repeated child is not added twice";
    // The last child is at index 199999.
    EXPECT_EQ(parent->indexOfChild(children.back().get()), width - 1);
    EXPECT_EQ(children[width / 2]->parent(), parent);

    auto shared = TestModel::make("shared");
    std::vector<std::shared_ptr<TestModel>> parents = chainOf(width / 4);
    // 50000 parents are linked from the child's side; linking again from each parent's side is a
    // repeat and is ignored.
    for (const auto& each : parents) shared->addParent(each, true);
    for (const auto& each : parents) each->appendChild(shared, true);
    EXPECT_EQ(shared->parents().size(), parents.size());
    for (const auto& each : parents) ASSERT_EQ(each->children().size(), 1u);
    // Erasing from one parent removes the link on both sides, which leaves 49999 parents.
    parents.front()->eraseChild(shared, true);
    EXPECT_FALSE(shared->hasParent(parents.front().get()));
    EXPECT_EQ(shared->parents().size(), parents.size() - 1);
}

TEST_F(Model, SharedChildrenAreWalkedOnceEach) {
    // Sixty levels of two models, each holding both models of the level below:
    // 2^60 paths lead to the bottom.
    const auto top = TestModel::make("top");
    std::vector<std::shared_ptr<TestModel>> above = {top};
    std::vector<std::shared_ptr<OtherTestModel>> all;
    for (int level = 0; level < 60; ++level) {
        std::vector<std::shared_ptr<TestModel>> below = {OtherTestModel::make(), OtherTestModel::make()};
        // Stored with their own type, since below holds them as TestModel.
        for (const auto& model : below) all.push_back(std::static_pointer_cast<OtherTestModel>(model));
        for (const auto& parent : above)
            for (const auto& child : below) parent->appendChild(child, true);
        above = below;
    }
    // 120 models in all; each is found once, not once for each of the 2^60 paths.
    EXPECT_EQ(top->descendantsOfClass<OtherTestModel>().size(), all.size());
    EXPECT_TRUE(top->hasChild(all.back().get(), true));
    // The bottom model cannot reach the top, and this check also has to finish without walking
    // each path.
    EXPECT_FALSE(all.back()->hasChild(top.get(), true));
}
