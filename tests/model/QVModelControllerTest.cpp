/*
 * Exercises the shared model controller through the ControllerTest fixture, which supplies
 * `controller` and the `registered` helper. Each test builds TestModel or asset models, registers
 * them with addModel, and checks lookups by id and by exact class, the modified flag, removal and
 * clean. Registration spreads from a model to its children and to targets of Animation, Sprite and
 * Mesh reference attributes. Removal takes unshared children and referenced animations but leaves
 * sprites and meshes. Later tests pin the id counter: it follows registered ids, ignores models
 * with no id, and throws overflow_error rather than wrap.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "ModelTestSupport.h"
#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/resources/QVModelSubScene.h"
#include "support/ControllerTest.h"
#include "support/LogCapture.h"

// Only the type is needed here, as a tag for qvTypeIdOf when building reference attributes of each
// kind.
class QVAttributeAnimation;
class QVAttributeSprite;
class QVAttributeMesh;

namespace {

// Empty fixture; the controller and the registered helper come from ControllerTest.
class ModelController : public ControllerTest {};

}  // namespace

TEST_F(ModelController, IsOneSharedInstance) { EXPECT_EQ(QVModelController::shared(), controller); }

// getModels<T> and getModelById<T> match the exact class, so OtherTestModel is absent from the
// TestModel list and its id gives null as a TestModel. getKindOfModelById also accepts subclasses
// and finds it. Asking by QVModel's own type id finds nothing, because no model here has QVModel
// as its exact class.
TEST_F(ModelController, RegistersByIdAndExactClass) {
    auto plain = TestModel::make("plain");
    auto other = OtherTestModel::make("other");
    controller->addModel(plain);
    controller->addModel(other);
    EXPECT_EQ(controller->getModelById(plain->id()), plain);
    EXPECT_EQ(controller->getModels<TestModel>(), (std::vector<std::shared_ptr<TestModel>>{plain}));
    EXPECT_EQ(controller->getFirstModel<OtherTestModel>(), other);
    EXPECT_EQ(controller->getModelById<TestModel>(other->id()), nullptr);
    EXPECT_EQ(controller->getKindOfModelById<TestModel>(other->id()), other);
    EXPECT_TRUE(controller->getModelsByTypeId(QVModel::staticTypeId()).empty());
    // The successful addModel calls above set the modified flag.
    EXPECT_TRUE(controller->isModified());
}

// A model whose id is already taken is not registered, and re-adding the registered one is also a
// no-op. The flag was cleared after the first add, and neither later call sets it again.
TEST_F(ModelController, AddingATakenIdChangesNothing) {
    auto first = TestModel::make("first");
    auto second = TestModel::make("second");
    second->setId(first->id());
    controller->addModel(first);
    controller->setModified(false);
    controller->addModel(second);
    controller->addModel(first);
    EXPECT_EQ(controller->getModelById(first->id()), first);
    EXPECT_EQ(controller->getModels<TestModel>().size(), 1u);
    EXPECT_FALSE(controller->isModified());
}

// The index is a position in the per-class list. 0 puts b before a, 7 is past the end of the
// two-element list and appends c, and -1 appends d, giving b, a, c, d.
TEST_F(ModelController, IndexPlacesTheModelInItsClassList) {
    auto a = TestModel::make("a"), b = TestModel::make("b"), c = TestModel::make("c"), d = TestModel::make("d");
    controller->addModel(a);
    controller->addModel(b, 0);
    controller->addModel(c, 7);
    controller->addModel(d, -1);
    EXPECT_EQ(controller->getModels<TestModel>(), (std::vector<std::shared_ptr<TestModel>>{b, a, c, d}));
}

// Registration walks depth first: parent, then left and the animation left references, then right.
// Right's reference to the same animation finds it already registered, so it is not added a second
// time.
TEST_F(ModelController, RegistrationSpreadsThroughChildrenAndReferencesOnce) {
    auto parent = TestModel::make("parent");
    auto left = TestModel::make("left"), right = TestModel::make("right");
    auto animation = TestModel::make("animation");
    parent->appendChild(left);
    parent->appendChild(right);
    new FakeReferenceAttribute("Animation", left.get(), qvTypeIdOf<QVAttributeAnimation>(), animation);
    new FakeReferenceAttribute("Animation", right.get(), qvTypeIdOf<QVAttributeAnimation>(), animation);
    controller->addModel(parent);
    EXPECT_EQ(controller->getModels<TestModel>(),
              (std::vector<std::shared_ptr<TestModel>>{parent, left, animation, right}));
}

// A reference whose type id is plain QVAttribute is not followed, so its target stays
// unregistered.
TEST_F(ModelController, OtherReferencesAreNotFollowed) {
    auto owner = TestModel::make("owner");
    auto target = TestModel::make("target");
    new FakeReferenceAttribute("Plain", owner.get(), QVAttribute::staticTypeId(), target);
    controller->addModel(owner);
    EXPECT_FALSE(registered(target));
}

// A child shared by two parents survives removal of the first, because the second is still
// registered and holds it. Removing the second also takes the child and empties the TestModel
// list.
TEST_F(ModelController, ChildHeldByAnotherRegisteredParentStays) {
    auto first = TestModel::make("first"), second = TestModel::make("second");
    auto child = TestModel::make("child");
    first->appendChild(child);
    second->appendChild(child);
    controller->addModel(first);
    controller->addModel(second);
    controller->removeModel(first);
    EXPECT_TRUE(registered(child));
    controller->removeModel(second);
    EXPECT_FALSE(registered(child));
    EXPECT_TRUE(controller->getModels<TestModel>().empty());
}

// Removing owner unregisters the animation it references even though bystander still references
// it, which is unlike the shared child case above. The sprite and mesh targets stay registered.
TEST_F(ModelController, RemovalTakesAnimationsButKeepsSpritesAndMeshes) {
    auto owner = TestModel::make("owner"), bystander = TestModel::make("bystander");
    auto animation = TestModel::make("animation"), sprite = TestModel::make("sprite"), mesh = TestModel::make("mesh");
    new FakeReferenceAttribute("Animation", owner.get(), qvTypeIdOf<QVAttributeAnimation>(), animation);
    new FakeReferenceAttribute("Sprite", owner.get(), qvTypeIdOf<QVAttributeSprite>(), sprite);
    new FakeReferenceAttribute("Mesh", owner.get(), qvTypeIdOf<QVAttributeMesh>(), mesh);
    new FakeReferenceAttribute("Animation", bystander.get(), qvTypeIdOf<QVAttributeAnimation>(), animation);
    controller->addModel(bystander);
    controller->addModel(owner);
    EXPECT_TRUE(registered(sprite));
    EXPECT_TRUE(registered(mesh));
    controller->removeModel(owner);
    EXPECT_FALSE(registered(animation));  // even though the bystander still refers to it
    EXPECT_TRUE(registered(sprite));
    EXPECT_TRUE(registered(mesh));
    EXPECT_TRUE(registered(bystander));
}

// Adding a sub-scene registers the assets referenced by its entity-asset children, including an
// entity nested under a plain group. Removing the sub-scene unregisters those assets along with
// the nested entity.
TEST_F(ModelController, SubSceneCarriesTheAssetsOfItsEntities) {
    auto subScene = QVModelSubScene::create();
    auto group = TestModel::make("group");
    auto assetA = QVModel::makeModel<QVModelAsset>("assetA"), assetB = QVModel::makeModel<QVModelAsset>("assetB");
    auto entityA = QVModel::makeModel<QVModelEntityAsset>("A", assetA);
    auto entityB = QVModel::makeModel<QVModelEntityAsset>("B", assetB);
    subScene->appendChild(entityA);
    subScene->appendChild(group);
    group->appendChild(entityB);
    controller->addModel(subScene);
    EXPECT_TRUE(registered(assetA));
    EXPECT_TRUE(registered(assetB));
    controller->removeModel(subScene);
    EXPECT_FALSE(registered(assetA));
    EXPECT_FALSE(registered(assetB));
    EXPECT_FALSE(registered(entityB));
}

// clean releases every registered model, resets the id counter to 0, and clears the modified flag
// and error text. Class registrations survive, so the next created model gets id 1. Lookup by
// class name is case sensitive.
TEST_F(ModelController, CleanDropsEverythingButTheFactory) {
    controller->registerClass<QVModelSubScene>("QVModelSubScene");
    std::weak_ptr<QVModel> watched;
    {
        // model goes out of scope at the closing brace, leaving the controller's reference as the
        // last one, so watched expiring after clean shows that clean dropped it.
        auto model = TestModel::make();
        watched = model;
        controller->addModel(model);
    }
    controller->setErrorText("Unable to load data");
    controller->clean();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(controller->modelIdCounter(), 0u);
    EXPECT_FALSE(controller->isModified());
    EXPECT_TRUE(controller->errorText().empty());
    auto made = controller->createModel("QVModelSubScene");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->className(), "QVModelSubScene");
    EXPECT_EQ(made->id(), 1u);
    EXPECT_EQ(controller->createModel("qvmodelsubscene"), nullptr);
}

// A second registerClass under a name already taken is ignored; the first creator keeps the name.
TEST_F(ModelController, FirstCreatorRegisteredUnderANameStays) {
    controller->registerClass("Thing", [] { return TestModel::make("first"); });
    controller->registerClass("Thing", [] { return TestModel::make("second"); });
    EXPECT_EQ(controller->createModel("Thing")->name(), "first");
}

// Kind 0 on an attribute of a registered model sets the flag. Kind 2 on the same attribute, an
// attribute of an unregistered model and a null attribute all leave it clear. Model-level
// notifyChanged follows the same registered-only rule.
TEST_F(ModelController, NotificationsMarkOnlyRegisteredChanges) {
    auto loose = TestModel::make("loose");
    auto model = TestModel::make("model");
    auto* port = new QVAttribute("Port", model.get());
    controller->addModel(model);

    const struct {
        QVBaseAttribute* attribute;
        int kind;
        bool marks;
    } cases[] = {{port, 0, true}, {port, 2, false}, {loose->attributeAt(0), 0, false}, {nullptr, 0, false}};
    for (const auto& c : cases) {
        controller->setModified(false);
        controller->notifyAttributeChanged(c.attribute, c.kind);
        EXPECT_EQ(controller->isModified(), c.marks);
    }
    controller->setModified(false);
    loose->notifyChanged();
    EXPECT_FALSE(controller->isModified());
    model->notifyChanged();
    EXPECT_TRUE(controller->isModified());
}

// After second is re-keyed to first's id, lookup by that id still returns first. Removing second
// leaves first registered under it, so one model's re-keying never overwrites or evicts another's
// entry.
TEST_F(ModelController, RekeyingNeverReplacesAnotherModel) {
    auto first = TestModel::make("first"), second = TestModel::make("second");
    controller->addModel(first);
    controller->addModel(second);
    second->setId(first->id());
    EXPECT_EQ(controller->getModelById(first->id()), first);
    // Removing the re-keyed model leaves the other one registered.
    controller->removeModel(second);
    EXPECT_EQ(controller->getModelById(first->id()), first);
    EXPECT_EQ(controller->getModels<TestModel>(), (std::vector<std::shared_ptr<TestModel>>{first}));
}

// Long enough to overflow the stack if registration spread through nested calls.
TEST_F(ModelController, ALongChainOfModelsIsRegisteredAndCleaned) {
    // Each model becomes the child of the one before it, forming a single 300000-deep path from
    // root.
    std::vector<std::shared_ptr<TestModel>> chain;
    for (int i = 0; i < 300000; ++i) chain.push_back(TestModel::make(""));
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->appendChild(chain[i + 1], true);
    std::shared_ptr<TestModel> root = chain.front();
    std::weak_ptr<TestModel> last = chain.back();
    // After clear, the vector no longer keeps any model alive; only the controller and the links
    // from root do.
    chain.clear();

    controller->addModel(root, -1);
    EXPECT_EQ(controller->modelCount(), 300000u);
    // With root appended at -1, depth-first registration ends the TestModel list on the deepest
    // model.
    EXPECT_EQ(controller->getModels<TestModel>().back(), last.lock()) << "registered depth first";
    root.reset();
    controller->clean();
    EXPECT_TRUE(last.expired());
}

// Re-keying kept to 4294967294 drags the counter up with it. Any further id would have to exceed
// that value, so both make and clone throw overflow_error, each writing one log line and
// registering nothing.
TEST_F(ModelController, NoModelIsMadeOnceTheLargestIdIsTaken) {
    auto kept = TestModel::make("kept");
    controller->addModel(kept, -1);
    kept->setId(4294967294u);
    EXPECT_EQ(controller->modelIdCounter(), 4294967294u);
    LogCapture log;
    EXPECT_THROW(TestModel::make("one too many"), std::overflow_error);
    EXPECT_THROW(kept->clone(false, true), std::overflow_error);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(controller->modelCount(), 1u);
    EXPECT_EQ(controller->getModelById(4294967294u), kept);
    EXPECT_EQ(controller->getModelById(QVModel::kNoId), nullptr) << "the mark of no id is never handed out";
    EXPECT_EQ(controller->getModelById(0), nullptr) << "the counter never goes round to 0";
}

// An id-less model, made by unpacking an empty map, is registered without moving the counter or
// the highest registered id. The later make and clone each take the next counter value, giving
// counter + 1 and counter + 2.
TEST_F(ModelController, AModelWithoutAnIdLeavesTheCounterBe) {
    auto kept = TestModel::make("kept");
    controller->addModel(kept, -1);
    auto unpacked = TestModel::make("no id");
    unpacked->unpack(QVMessagePackMap());
    ASSERT_EQ(unpacked->id(), QVModel::kNoId);
    const std::uint32_t counter = controller->modelIdCounter();

    controller->addModel(unpacked, -1);
    EXPECT_EQ(controller->modelIdCounter(), counter);
    EXPECT_EQ(controller->highestRegisteredId(), kept->id());
    EXPECT_EQ(TestModel::make("made after")->id(), counter + 1);
    auto copy = kept->clone(false, true);
    EXPECT_EQ(copy->id(), counter + 2);
    EXPECT_EQ(controller->getModelById(copy->id()), copy);
}
