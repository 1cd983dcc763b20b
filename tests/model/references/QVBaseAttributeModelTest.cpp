/*
 * Tests model references through the TestReference and CloningReference test types and two real
 * subclasses. The tests check that referencingAttributes lists follow setModel, and that
 * packConnections writes a value key only while a model is held. They also check that
 * unpackConnections resolves an id to a registered model of the right kind and clears otherwise.
 * Malformed values must throw, and copies either share or clone the referenced model. Records are
 * built with RecordBuilder and decoded from bytes.
 */
#include <algorithm>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "model/QVModelController.h"
#include "model/attributes/AttributeTestSupport.h"
#include "model/references/QVAttributeEntityAsset.h"
#include "model/references/QVAttributeSubScene.h"
#include "model/references/ReferenceTestSupport.h"
#include "support/ControllerTest.h"

namespace {

class ModelReference : public ControllerTest {
protected:
    // The controller starts clean before the first model takes an id.
    void SetUp() override {
        ControllerTest::SetUp();
        installAttributeKeys({"Target", "Image"});
        owner = TestModel::make("Owner");
    }

    // Counts entries rather than testing for presence, so a duplicate entry shows up as 2.
    static std::size_t referrerCount(const QVModel& model, const QVBaseAttribute* attribute) {
        const auto& list = model.referencingAttributes();
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), attribute));
    }

    // A connections map for one attribute, decoded from bytes.
    template <typename T>
    QVMessagePackMap connectionsWithValue(const T& value) {
        // Kept in the fixture so the bytes behind the returned map stay alive after this returns;
        // each call replaces the previous builder.
        record = std::make_unique<RecordBuilder>();
        record->with("value", value);
        return record->read();
    }

    std::shared_ptr<TestModel> owner;
    std::unique_ptr<RecordBuilder> record;
};

}  // namespace

TEST_F(ModelReference, RebindingKeepsTheReferrerListsRight) {
    auto* reference = new TestReference("Target", owner.get());
    auto a = TestModel::make("A");
    auto b = TestModel::make("B");
    RecordingConsumer consumer;
    owner->addConsumer(&consumer);

    reference->setModel(a);
    // Setting the same model again must not add a second referrer entry.
    reference->setModel(a);
    EXPECT_EQ(referrerCount(*a, reference), 1u);
    reference->setModel(b);
    EXPECT_EQ(referrerCount(*a, reference), 0u);
    EXPECT_EQ(referrerCount(*b, reference), 1u);
    EXPECT_EQ(reference->referencedModel(), b);
    reference->setModel(nullptr);
    EXPECT_TRUE(b->referencingAttributes().empty());
    // Four setModel calls are expected to yield three events, one fewer than the calls.
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Target 0", "attribute Target 0",
                                                         "attribute Target 0"}));
    owner->removeConsumer(&consumer);
}

TEST_F(ModelReference, TheReferencedModelForgetsADestroyedReference) {
    auto target = TestModel::make("Target");
    auto referring = TestModel::make("Referring");
    (new TestReference("Target", referring.get()))->setModel(target);
    EXPECT_EQ(target->referencingAttributes().size(), 1u);
    // Destroying the owning model destroys the reference, which takes itself off target's list.
    referring.reset();
    EXPECT_TRUE(target->referencingAttributes().empty());
}

TEST_F(ModelReference, OnlyAHeldModelWritesValue) {
    auto* reference = new TestReference("Target", owner.get());
    msgpack::zone zone;
    QVMessagePackMap empty(zone);
    reference->packConnections(empty);
    EXPECT_TRUE(empty.empty());
    // With no model held, only the attribute's own override keys are written.
    EXPECT_TRUE(packedKeys(*reference) == (std::vector<std::string>{"overridden", "silentOverride"}));

    auto target = TestModel::make();
    reference->setModel(target);
    QVMessagePackMap written(zone);
    reference->packConnections(written);
    std::uint32_t id = 0;
    EXPECT_TRUE(written.getUInt("value", id));
    EXPECT_EQ(id, target->id());
}

TEST_F(ModelReference, ConnectionsResolveByKindAndClearWhatDoesNotResolve) {
    auto* reference = new TestReference("Target", owner.get());
    auto exact = TestModel::make();
    auto subclass = OtherTestModel::make();
    auto unrelated = UnrelatedModel::make();
    auto* controller = QVModelController::shared();
    // Registered so their ids resolve; 999999 belongs to no model here.
    for (const std::shared_ptr<QVModel>& model : {std::shared_ptr<QVModel>(exact), std::shared_ptr<QVModel>(subclass),
                                                  std::shared_ptr<QVModel>(unrelated)})
        controller->addModel(model);

    struct Case { std::uint32_t id; std::shared_ptr<QVModel> expected; };
    const Case cases[] = {
        {exact->id(), exact}, {subclass->id(), subclass}, {unrelated->id(), nullptr}, {999999u, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from exact, so a nullptr result shows that an unresolved id clears a
        // held reference rather than leaving it.
        reference->setModel(exact);
        reference->unpackConnections(connectionsWithValue(c.id));
        EXPECT_EQ(reference->referencedModel(), c.expected) << "id " << c.id;
    }
    reference->setModel(exact);
    // A map without value also clears the reference and leaves exact with no referrer.
    reference->unpackConnections(QVMessagePackMap());
    EXPECT_EQ(reference->referencedModel(), nullptr) << "a record without value clears the reference";
    EXPECT_TRUE(exact->referencingAttributes().empty());
}

TEST_F(ModelReference, AValueThatIsNoModelIdRaisesTheTypeError) {
    auto* reference = new TestReference("Target", owner.get());
    // A negative number, a string and 2^32, one past the largest 32-bit id, each throw
    // msgpack::type_error instead of being read as an id.
    EXPECT_THROW(reference->unpackConnections(connectionsWithValue(-3)), msgpack::type_error);
    EXPECT_THROW(reference->unpackConnections(connectionsWithValue(std::string("7"))), msgpack::type_error);
    EXPECT_THROW(reference->unpackConnections(connectionsWithValue(std::uint64_t{1} << 32)), msgpack::type_error);
}

TEST_F(ModelReference, ReferencesRoundTripThroughTheConnectionsRecordInTheSecondPass) {
    auto* controller = QVModelController::shared();
    auto target = OtherTestModel::make("Target model");
    (new TestReference("Target", owner.get()))->setModel(target);
    controller->addModel(owner);
    controller->addModel(target);

    msgpack::zone zone;
    QVMessagePackMap written(zone);
    // Packing the owner writes its attributes' connections. A fresh model with a same-named
    // attribute reads them back and resolves the id to the registered target.
    owner->packConnections(written);
    msgpack::object_handle keep;
    const QVMessagePackMap read = throughBuffer(written, keep);

    auto loaded = TestModel::make("Loaded");
    auto* reference = new TestReference("Target", loaded.get());
    loaded->unpackConnections(read);
    EXPECT_EQ(reference->model(), target);
    EXPECT_EQ(referrerCount(*target, reference), 1u);
}

TEST_F(ModelReference, CopiesShareOrCloneTheReferencedModel) {
    auto* controller = QVModelController::shared();
    auto target = TestModel::make("Shape");
    controller->addModel(target);
    auto* shared = new TestReference("Shared", owner.get());
    auto* cloning = new CloningReference("Cloning", owner.get());
    shared->setModel(target);
    cloning->setModel(target);

    auto copyOwner = TestModel::make("Copy");
    auto* sharedCopy = static_cast<TestReference*>(shared->cloneFor(copyOwner.get()));
    auto* clonedCopy = static_cast<CloningReference*>(cloning->cloneFor(copyOwner.get()));
    // The shared copy refers to target and adds itself to target's referrers.
    EXPECT_EQ(sharedCopy->model(), target);
    EXPECT_EQ(referrerCount(*target, sharedCopy), 1u);

    ASSERT_NE(clonedCopy->model(), nullptr);
    // The cloning copy holds a new registered model with target's name, and target gains no entry
    // for it.
    EXPECT_NE(clonedCopy->model(), target);
    EXPECT_EQ(clonedCopy->model()->name(), "Shape");
    EXPECT_EQ(referrerCount(*target, clonedCopy), 0u);
    EXPECT_EQ(referrerCount(*clonedCopy->model(), clonedCopy), 1u);
    EXPECT_EQ(controller->getModelById(clonedCopy->model()->id()), clonedCopy->model()) << "registered like its source";
    EXPECT_STREQ(clonedCopy->className(), "CloningReference");
}

TEST_F(ModelReference, OneLineMembersAnswerTheirOwnIdentity) {
    auto* entityAsset = new QVAttributeEntityAsset("Entity", owner.get());
    auto* subScene = new QVAttributeSubScene("Sub", owner.get());
    EXPECT_STREQ(entityAsset->className(), "QVAttributeEntityAsset");
    EXPECT_STREQ(subScene->className(), "QVAttributeSubScene");
    EXPECT_NE(entityAsset->typeId(), subScene->typeId());
    EXPECT_EQ(subScene->typeId(), QVAttributeSubScene::staticTypeId());

    auto scene = QVModel::makeModel<QVModelSubScene>();
    QVModelController::shared()->addModel(scene);
    entityAsset->unpackConnections(connectionsWithValue(scene->id()));
    // QVAttributeEntityAsset does not accept a sub-scene model and stays empty, while
    // QVAttributeSubScene takes it.
    EXPECT_EQ(entityAsset->model(), nullptr);
    subScene->unpackConnections(connectionsWithValue(scene->id()));
    EXPECT_EQ(subScene->model(), scene);
}
