/*
 * Tests QVBaseAttribute through plain QVAttribute ports on test models: renaming, moving between
 * owners, connecting ports, packing and reading links, model-scoped names, copies and override
 * flags. The fixture installs the key names these tests use and adds models to the shared
 * QVModelController when a test needs them found by id. It gives each port a type with
 * setPortType: 1 for the ports named In and 2 for those named Out. A RecordingConsumer records
 * each event a model reports as the text seen in the expectations, and each test removes its
 * consumer again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ModelTestSupport.h"
#include "model/QVModelController.h"
#include "support/ControllerTest.h"

namespace {

class Attribute : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // Installs the port names used below as model keys before each test.
        installModelKeys({"Out", "In", "Other"});
    }
    void TearDown() override {
        ControllerTest::TearDown();
        // Clears the key table after the controller teardown, so the next test starts without
        // these keys.
        installKeyTable({});
    }

    // Makes a plain attribute in the model and gives it a port type; the Plain port below uses 0.
    QVAttribute* port(QVModel& model, const std::string& name, int type) {
        auto* attribute = new QVAttribute(name, &model);
        attribute->setPortType(type, true);
        return attribute;
    }

    // Adds the model to the shared controller, which lets unpackConnections and scopedModel find
    // it by id. Models made with TestModel::make alone are not found.
    std::shared_ptr<TestModel> registered(const std::string& name) {
        auto model = TestModel::make(name);
        QVModelController::shared()->addModel(model);
        return model;
    }
};

}  // namespace

TEST_F(Attribute, RenameRefusesANameTakenInTheModel) {
    auto model = TestModel::make();
    auto* speed = new QVAttribute("Speed", model.get());
    RecordingConsumer consumer;
    model->addConsumer(&consumer);
    // Renaming to the current name does nothing: no error and no event.
    speed->setName("Speed");
    EXPECT_TRUE(consumer.events.empty());
    try {
        speed->setName("Name");
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "QVBaseAttribute::setName - an attribute with the same name is already added to the model");
    }
    // The refused rename leaves the old name in place.
    EXPECT_EQ(speed->name(), "Speed");
    speed->setName("Pace");
    // A successful rename reports one change of the attribute under its new name.
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute Pace 0"}));
    model->removeConsumer(&consumer);
}

TEST_F(Attribute, MovingBetweenModelsSendsDetachAndAttach) {
    auto first = TestModel::make("first");
    auto second = TestModel::make("second");
    auto* attribute = new QVAttribute("Speed", first.get());
    RecordingConsumer one("1:"), two("2:");
    first->addConsumer(&one);
    second->addConsumer(&two);
    attribute->setOwner(second.get());
    // The old owner's consumer and the new owner's each see one event for the attribute, with
    // different codes.
    EXPECT_EQ(one.events, (std::vector<std::string>{"1:attribute Speed 5"}));
    EXPECT_EQ(two.events, (std::vector<std::string>{"2:attribute Speed 4"}));
    EXPECT_FALSE(first->hasAttribute("Speed"));
    EXPECT_EQ(second->attribute("Speed"), attribute);
    first->removeConsumer(&one);
    second->removeConsumer(&two);
}

TEST_F(Attribute, InputKeepsSeveralOutputsUnlessLimitedToOne) {
    auto model = TestModel::make();
    auto* out1 = port(*model, "Out1", 2);
    auto* out2 = port(*model, "Out2", 2);
    auto* in = port(*model, "In", 1);
    // With several connections allowed, an input keeps both outputs.
    in->connect(out1);
    in->connect(out2);
    EXPECT_EQ(in->connectedAttributes().size(), 2u);

    in->disconnectAll();
    in->setMultipleConnections(false);
    in->connect(out1);
    in->connect(out2);
    // Limited to one link, connecting out2 replaces out1 on both sides, leaving out1 with no
    // links.
    EXPECT_EQ(in->connectedAttributes(), (std::vector<QVBaseAttribute*>{out2}));
    EXPECT_TRUE(out1->connectedAttributes().empty());
}

TEST_F(Attribute, ConnectsOnlyAnInputWithAnOutput) {
    auto model = TestModel::make();
    auto* in1 = port(*model, "In1", 1);
    auto* in2 = port(*model, "In2", 1);
    auto* plain = port(*model, "Plain", 0);
    auto* out = port(*model, "Out", 2);
    RecordingConsumer consumer;
    model->addConsumer(&consumer);
    // Input to input, no port to output and output to no port are all refused without any event.
    in1->connect(in2);
    plain->connect(out);
    out->connect(plain);
    EXPECT_TRUE(in1->connectedAttributes().empty());
    EXPECT_TRUE(out->connectedAttributes().empty());
    EXPECT_TRUE(consumer.events.empty());

    // Connecting an output to an input links both and informs both owners.
    out->connect(in1);
    // The peer's owner is told first.
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute In1 1", "attribute Out 1"}));
    model->removeConsumer(&consumer);
}

TEST_F(Attribute, ChangingThePortTypeDropsLinksOnBothSides) {
    auto model = TestModel::make();
    auto* out = port(*model, "Out", 2);
    auto* in1 = port(*model, "In1", 1);
    auto* in2 = port(*model, "In2", 1);
    out->connect(in1);
    out->connect(in2);
    out->setPortType(2);
    // Setting the same type again keeps the links.
    EXPECT_EQ(out->connectedAttributes().size(), 2u);
    // A new port type drops every link on both sides.
    out->setPortType(1);
    EXPECT_TRUE(out->connectedAttributes().empty());
    EXPECT_TRUE(in1->connectedAttributes().empty());
    EXPECT_TRUE(in2->connectedAttributes().empty());
}

TEST_F(Attribute, DestroyedAttributeLeavesItsPeers) {
    auto a = TestModel::make("a");
    auto b = TestModel::make("b");
    auto* out = port(*a, "Out", 2);
    auto* in = port(*b, "In", 1);
    out->connect(in);
    RecordingConsumer consumer;
    b->addConsumer(&consumer);
    // Deleting the attribute removes it from its model and unlinks its peer, whose owner reports
    // the change.
    delete out;
    EXPECT_TRUE(in->connectedAttributes().empty());
    EXPECT_FALSE(a->hasAttribute("Out"));
    EXPECT_EQ(consumer.events, (std::vector<std::string>{"attribute In 1"}));
    b->removeConsumer(&consumer);
}

TEST_F(Attribute, OutputPortPacksItsLinksInOrder) {
    auto a = TestModel::make("a");
    auto b = TestModel::make("b");
    auto c = TestModel::make("c");
    auto* out = port(*a, "Out", 2);
    auto* inB = port(*b, "In", 1);
    auto* inC = port(*c, "Other", 1);
    out->connect(inB);
    out->connect(inC);

    msgpack::zone zone;
    QVMessagePackMap links(zone);
    // packConnections writes two parallel arrays, model ids and attribute names, in the order the
    // links were made.
    out->packConnections(links);
    std::vector<std::uint32_t> ids;
    std::vector<std::string> names;
    ASSERT_TRUE(links.getUIntArray("connectedModels", ids));
    ASSERT_TRUE(links.getStringArray("connectedAttributes", names));
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{b->id(), c->id()}));
    EXPECT_EQ(names, (std::vector<std::string>{"In", "Other"}));

    QVMessagePackMap inputLinks(zone);
    inB->packConnections(inputLinks);
    // Only outputs write links, so an input leaves the map empty.
    EXPECT_TRUE(inputLinks.empty());
}

TEST_F(Attribute, ReadsTheSingleLinkFormToAnInputPortOnly) {
    auto target = registered("target");
    port(*target, "In", 2);  // an output of that name is not taken
    auto other = registered("other");
    auto* input = port(*other, "In", 1);

    auto source = TestModel::make("source");
    auto* out = port(*source, "Out", 2);
    msgpack::zone zone;
    QVMessagePackMap links(zone);
    // The single-link form names one model by id and one attribute by name.
    links.setUInt("connectedModelId", target->id());
    links.setString("attributeName", "In");
    out->unpackConnections(links);
    // Refused: the target's In is an output, and unpacking links only to an input.
    EXPECT_TRUE(out->connectedAttributes().empty());

    QVMessagePackMap toOther(zone);
    toOther.setUInt("connectedModelId", other->id());
    toOther.setString("attributeName", "In");
    out->unpackConnections(toOther);
    EXPECT_EQ(out->connectedAttributes(), (std::vector<QVBaseAttribute*>{input}));
}

TEST_F(Attribute, ReadsTheListFormAndSkipsUnknownModels) {
    auto b = registered("b");
    auto c = registered("c");
    auto* inB = port(*b, "In", 1);
    auto* inC = port(*c, "In", 1);
    auto source = TestModel::make("source");
    auto* out = port(*source, "Out", 2);

    msgpack::zone zone;
    QVMessagePackMap links(zone);
    // In the list form the two arrays pair up by index. Id 999 matches no registered model and is
    // skipped together with its name.
    links.setUIntArray("connectedModels", {b->id(), 999, c->id()});
    links.setStringArray("connectedAttributes", {"In", "In", "In"});
    RecordingConsumer consumer;
    source->addConsumer(&consumer);
    out->unpackConnections(links);
    EXPECT_EQ(out->connectedAttributes(), (std::vector<QVBaseAttribute*>{inB, inC}));
    // Links made while unpacking send no event to the source's consumers.
    EXPECT_TRUE(consumer.events.empty());
    source->removeConsumer(&consumer);
}

// Ids beyond the names: those of models that are gone are skipped; one of a
// model that is there is a record error once the earlier links are made.
TEST_F(Attribute, IdsBeyondTheNamesAreSkippedUnlessTheirModelIsThere) {
    auto linked = registered("linked");
    auto beyond = registered("beyond");
    auto* in = port(*linked, "In", 1);
    port(*beyond, "In", 1);
    struct Case {
        const char* name;
        std::vector<std::uint32_t> ids;
        std::string error;  // empty: none
    };
    // Each case has three ids for two names. A third id matching no registered model is skipped;
    // otherwise unpacking throws, but only after the first link is made, which is why in is linked
    // in both cases.
    const Case cases[] = {
        {"unknown ids beyond the names", {linked->id(), 999, 12345}, ""},
        {"a known id beyond the names", {linked->id(), 999, beyond->id()},
         "MessagePack type error: connected model " + std::to_string(beyond->id()) +
             " has no attribute name (3 connected models for 2 attribute names)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = TestModel::make("source");
        auto* out = port(*source, "Out", 2);
        msgpack::zone zone;
        QVMessagePackMap links(zone);
        links.setUIntArray("connectedModels", c.ids);
        links.setStringArray("connectedAttributes", {"In", "In"});
        std::string error;
        try {
            out->unpackConnections(links);
        } catch (const msgpack::type_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out->connectedAttributes(), (std::vector<QVBaseAttribute*>{in}));
    }
}

TEST_F(Attribute, ScopedNamesFindTheirModel) {
    auto target = registered("target");
    auto owner = TestModel::make("owner");
    // The scoped form is qv_, the model id, an underscore, then the name.
    const std::string scoped = QVBaseAttribute::modelScopedName(*target, "Speed");
    EXPECT_EQ(scoped, "qv_" + std::to_string(target->id()) + "_Speed");
    const struct {
        std::string name;
        bool findsTarget;
    } cases[] = {{scoped, true}, {"Speed", false}, {"qv", false}, {"qv_", false}, {"qv_x_Speed", false},
                 {"qv_4000_Speed", false}};
    for (const auto& c : cases) {
        auto* attribute = new QVAttribute(c.name, owner.get());
        EXPECT_EQ(attribute->scopedModel() == target, c.findsTarget) << c.name;
        delete attribute;
    }
}

TEST_F(Attribute, CopyTakesTheOverrideOnlyWhenOverridable) {
    auto model = TestModel::make();
    auto* source = new QVAttribute("Speed", model.get());
    source->setOverridable(true);
    source->setOverridden(true);
    source->setSilentOverride(true);
    // cloneNamed makes the copy in the same owner under the new name; the override flags come
    // along while the source is overridable.
    auto* copy = source->cloneNamed("Speed Copy");
    EXPECT_TRUE(copy->overridden());
    EXPECT_TRUE(copy->silentOverride());
    EXPECT_EQ(copy->owner(), model.get());

    source->setOverridable(false);
    // Once the source is not overridable, the copy leaves both flags off.
    auto* plainCopy = source->cloneNamed("Plain Copy");
    EXPECT_FALSE(plainCopy->overridden());
    EXPECT_FALSE(plainCopy->silentOverride());
}

TEST_F(Attribute, CopySharesOnlyPeersThatAcceptSeveralLinks) {
    auto model = TestModel::make();
    auto* out = port(*model, "Out", 2);
    auto* many = port(*model, "Many", 1);
    auto* single = port(*model, "Single", 1);
    single->setMultipleConnections(false);
    out->connect(many);
    out->connect(single);
    auto other = TestModel::make("other");
    // The copy for another model keeps the link to Many, which accepts several links, but not to
    // Single, which is limited to one; Many then holds two links.
    auto* copy = out->cloneFor(other.get());
    EXPECT_EQ(copy->connectedAttributes(), (std::vector<QVBaseAttribute*>{many}));
    EXPECT_EQ(many->connectedAttributes().size(), 2u);
}

TEST_F(Attribute, UnpackReadsTheOverrideFlagsAsBooleansOnly) {
    auto model = TestModel::make();
    auto* attribute = new QVAttribute("Speed", model.get());
    msgpack::zone zone;
    QVMessagePackMap flags(zone);
    flags.setBool("overridden", true);
    // Unpacking reads overridden as a boolean; silentOverride, absent from the map, stays false.
    attribute->unpack(flags);
    EXPECT_TRUE(attribute->overridden());
    EXPECT_FALSE(attribute->silentOverride());

    QVMessagePackMap wrong(zone);
    wrong.setUInt("silentOverride", 1);
    // A non-boolean value under an override key throws msgpack::type_error.
    EXPECT_THROW(attribute->unpack(wrong), msgpack::type_error);
}
