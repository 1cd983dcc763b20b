/*
 * Tests QVBaseAttributeSprite bound to TestContainer. They cover binding from connection records
 * by exact class only, the excluded-from-atlas state flowing between the sprite attribute and its
 * container, owner notifications, record round trips and cloning. Each test starts from a fixture
 * that installs the "Image" attribute key, makes an owner model and attaches a TestSprite to it.
 * Containers are added to the shared controller before their ids go into connection records, so
 * the sprite can find them by id when it unpacks.
 */
#include "model/references/QVBaseAttributeSprite.h"

#include <memory>

#include <gtest/gtest.h>

#include "model/QVModelController.h"
#include "model/attributes/AttributeTestSupport.h"
#include "model/references/ReferenceTestSupport.h"
#include "support/ControllerTest.h"

namespace {

class SpriteReference : public ControllerTest {
protected:
    // The fixture keeps only a raw pointer to the sprite it hands to the owner and never deletes
    // it itself.
    void SetUp() override {
        ControllerTest::SetUp();
        installAttributeKeys({"Image"});
        owner = TestModel::make("Owner");
        sprite = new TestSprite("Image", owner.get());
    }

    // Builds a connections record whose single "value" key holds the container id. The builder
    // lives in a fixture member rather than a local, so it stays alive until the next call after
    // read() returns.
    QVMessagePackMap connectionsWith(std::uint32_t id) {
        record = std::make_unique<RecordBuilder>();
        record->with("value", id);
        return record->read();
    }

    std::shared_ptr<TestModel> owner;
    TestSprite* sprite = nullptr;
    std::unique_ptr<RecordBuilder> record;
};

}  // namespace

// The calls run in a fixed order: bind a real container, then try a subclass, an id no model has,
// and an empty map. Each later attempt must leave the first container bound, and the count of 1
// shows the container was referenced only once throughout.
TEST_F(SpriteReference, BindsOnlyAContainerOfExactlyItsClass) {
    auto container = TestContainer::make();
    auto subclass = SubContainer::make();
    QVModelController::shared()->addModel(container);
    QVModelController::shared()->addModel(subclass);

    sprite->unpackConnections(connectionsWith(container->id()));
    EXPECT_EQ(sprite->sprite(), container);
    sprite->unpackConnections(connectionsWith(subclass->id()));
    EXPECT_EQ(sprite->sprite(), container) << "a subclass is refused and the container kept";
    sprite->unpackConnections(connectionsWith(424242u));
    EXPECT_EQ(sprite->sprite(), container);
    sprite->unpackConnections(QVMessagePackMap());
    EXPECT_EQ(sprite->sprite(), container);
    EXPECT_EQ(container->referencingAttributes().size(), 1u);
}

// The unpacked attributes set the state to true first. Connecting a container whose flag is false
// then turns the sprite's state to false, so the container's value overrides the one read earlier.
TEST_F(SpriteReference, TheContainersStateWinsWhenConnectionsAreRead) {
    auto container = TestContainer::make();
    QVModelController::shared()->addModel(container);
    RecordBuilder attributes;
    attributes.with("excludedFromAtlasState", true);
    sprite->unpack(attributes.read());
    EXPECT_TRUE(sprite->excludedFromAtlasState());

    sprite->unpackConnections(connectionsWith(container->id()));
    EXPECT_FALSE(sprite->excludedFromAtlasState());
    EXPECT_FALSE(container->getExcludedFromAtlas());
}

// The state set before binding is pushed to the container when it is bound, and later changes keep
// following it.
TEST_F(SpriteReference, TheStateIsPassedToTheContainer) {
    auto container = TestContainer::make();
    sprite->setExcludedFromAtlasState(true);
    sprite->setSprite(container);
    EXPECT_TRUE(container->getExcludedFromAtlas());
    sprite->setExcludedFromAtlasState(false);
    EXPECT_FALSE(container->getExcludedFromAtlas());
}

// Of the three calls with the same container, only two produce an owner event, and the container
// still counts a single referencing attribute.
TEST_F(SpriteReference, SettingTheSameContainerStillTellsTheOwner) {
    RecordingConsumer consumer;
    owner->addConsumer(&consumer);
    auto container = TestContainer::make();
    sprite->setSprite(container);
    sprite->setSprite(container);
    sprite->setSprite(container, true);
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Image 0", "attribute Image 0"}));
    EXPECT_EQ(container->referencingAttributes().size(), 1u);
    owner->removeConsumer(&consumer);
}

// The packed attribute keys hold the state but no container id. The id travels only in the
// connections map, which stays empty while nothing is bound.
TEST_F(SpriteReference, RecordsCarryTheStateAndTheContainerId) {
    auto container = TestContainer::make();
    QVModelController::shared()->addModel(container);
    sprite->setExcludedFromAtlasState(true);
    EXPECT_EQ(packedKeys(*sprite), (std::vector<std::string>{"excludedFromAtlasState", "overridden", "silentOverride"}));
    msgpack::zone zone;
    QVMessagePackMap noContainer(zone);
    sprite->packConnections(noContainer);
    EXPECT_TRUE(noContainer.empty());

    sprite->setSprite(container);
    auto loadedOwner = TestModel::make("Loaded");
    auto* loaded = new TestSprite("Image", loadedOwner.get());
    copyThroughRecord(*sprite, *loaded);
    QVMessagePackMap connections(zone);
    sprite->packConnections(connections);
    // keep holds the unpacked msgpack object that the returned map points into, so it must outlive
    // the unpackConnections call below.
    msgpack::object_handle keep;
    loaded->unpackConnections(throughBuffer(connections, keep));
    EXPECT_EQ(loaded->sprite(), container);
    EXPECT_TRUE(loaded->excludedFromAtlasState());
}

// The clone shares the same container and copies the state but not the flag. It registers as a
// second referencing attribute on the container.
TEST_F(SpriteReference, CopiesShareTheContainerAndItsState) {
    auto container = TestContainer::make();
    sprite->setExcludedFromAtlasState(true);
    sprite->setSprite(container, true);
    sprite->setFlag(true);
    auto* copy = static_cast<TestSprite*>(sprite->cloneNamed("Copy"));
    EXPECT_EQ(copy->sprite(), container);
    EXPECT_TRUE(copy->excludedFromAtlasState());
    EXPECT_FALSE(copy->flag());
    EXPECT_EQ(container->referencingAttributes().size(), 2u);
}
