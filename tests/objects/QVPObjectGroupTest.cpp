/*
 * Tests that a group node, on update, gives the layer children whose models belong to its group
 * model a run of consecutive z orders in position order, and leaves every other child's z order
 * alone. Each test places objects on a retained layer through `object`, which can also append the
 * object's model to the group model. `sorter` then writes the sort attributes and adds the group
 * node to that layer, and the test calls `update`. SetUp turns auto depth sorting on, and the last
 * test turns it off again.
 */
#include <gtest/gtest.h>

#include "ObjectTestSupport.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "objects/QVPObjectGroup.h"

namespace {

class GroupSortTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        layer = engine::Node::create();
        // Node::create returns an autoreleased node, so the retain keeps the layer alive across
        // the test; the release in TearDown balances it.
        layer->retain();
        group = QVModel::makeModel<QVModelObjectGroup>("Trees");
        // Sorting is on for every test unless a test switches it off, as
        // AGroupWithoutSortingLeavesItsMembers does.
        group->autoDepthSorting()->setValue(true, true);
    }
    void TearDown() override {
        // Children are removed before the release so no object outlives the test still attached to
        // the layer.
        layer->removeAllChildren();
        layer->release();
        ObjectTest::TearDown();
    }

    // An object of the layer at the point with the z order; a member when asked.
    QVPObject* object(const engine::Vec2& at, int z, bool member) {
        auto model = placedAsset(at);
        // Only members go into the group model; non-members are still placed on the same layer, so
        // the tests can check that the sort skips them.
        if (member) group->appendChild(model);
        TestAsset* made = TestAsset::create(model);
        layer->addChild(made, z);
        return made;
    }
    QVPObjectGroup* sorter(const std::string& direction, const std::string& order) {
        // The direction and order are written to the model before the node is made, and the node
        // is then given the same layer as both parent and world layer.
        group->sortDirection()->setValue(direction, true);
        group->sortOrder()->setValue(order, true);
        QVPObjectGroup* made = QVPObjectGroup::create(group);
        layer->addChild(made);
        made->setWorldLayer(layer);
        return made;
    }

    engine::Node* layer = nullptr;
    std::shared_ptr<QVModelObjectGroup> group;
};

}  // namespace

TEST_F(GroupSortTest, MembersGetConsecutiveZOrdersByTheirKey) {
    struct Case {
        const char* direction;
        const char* order;
        int zA, zB, zC;  // for A at (10, 30), B at (20, 10), C at (30, 20)
    };
    // Worked case: "gAxisY" with "gSortDesc" orders A(x 10), B(x 20), C(x 30) and numbers them
    // from the smallest member z, B's 5, giving 5, 6, 7. "gAxisX" with "gSortAsc" orders by y from
    // larger: A(30), C(20), B(10), giving A 5, C 6, B 7.
    const Case cases[] = {
        {"gAxisY", "gSortDesc", 5, 6, 7},    // by x, smaller first
        {"gAxisY", "gSortAsc", 7, 6, 5},     // by x, larger first
        {"gAxisX", "gSortAsc", 5, 7, 6},     // "gAxisX" sorts by y, larger first
        {"gAxisX", "gSortDesc", 7, 5, 6},
    };
    for (const Case& c : cases) {
        // Both the layer and the group model are emptied so each case starts with only its own
        // three members.
        layer->removeAllChildren();
        group->removeAllChildren(0);
        QVPObject* a = object({10, 30}, 9, true);
        QVPObject* b = object({20, 10}, 5, true);
        QVPObject* cObject = object({30, 20}, 8, true);
        // The stranger is not in the group and the plain node is not an object; both must keep
        // their z orders of 3 and 1.
        QVPObject* stranger = object({0, 0}, 3, false);
        engine::Node* plain = engine::Node::create();
        layer->addChild(plain, 1);
        // A fresh sorter per case; the previous one went with removeAllChildren above.
        sorter(c.direction, c.order)->update(0.0f);
        EXPECT_EQ(a->getLocalZOrder(), c.zA) << c.direction << " " << c.order;
        EXPECT_EQ(b->getLocalZOrder(), c.zB) << c.direction << " " << c.order;
        EXPECT_EQ(cObject->getLocalZOrder(), c.zC) << c.direction << " " << c.order;
        EXPECT_EQ(stranger->getLocalZOrder(), 3);
        EXPECT_EQ(plain->getLocalZOrder(), 1);
    }
}

TEST_F(GroupSortTest, HighZOrdersAreRenumberedFromTenThousand) {
    QVPObject* a = object({10, 0}, 20000, true);
    QVPObject* b = object({20, 0}, 15000, true);
    // The members start at 20000 and 15000, yet the run begins at 10000, not at the smallest
    // member z; a (x 10) comes before b (x 20).
    sorter("gAxisY", "gSortDesc")->update(0.0f);
    EXPECT_EQ(a->getLocalZOrder(), 10000);
    EXPECT_EQ(b->getLocalZOrder(), 10001);
}

TEST_F(GroupSortTest, TheCharacterJoinsOnlyAGroupWithCharacterModels) {
    QVPObject* tree = object({10, 0}, 4, true);
    // The hero is not in the group and lies left of the tree, at x 5 against 10.
    QVPObject* hero = object({5, 0}, 50, false);
    hero->setTypeFlags(QVPObject::kCharacter);
    QVPObjectGroup* sorting = sorter("gAxisY", "gSortDesc");
    sorting->update(0.0f);
    EXPECT_EQ(hero->getLocalZOrder(), 50);
    EXPECT_EQ(tree->getLocalZOrder(), 4);

    // Once the group model holds a character model, the character-flagged object joins the sort.
    // By x the order is hero (5), then tree (10), numbered from the smallest z of the pair, 4,
    // which gives hero 4 and tree 5.
    group->appendChild(QVModel::makeModel<QVModelObjectAssetCharacter>("Hero"));
    sorting->update(0.0f);
    EXPECT_EQ(hero->getLocalZOrder(), 4);
    EXPECT_EQ(tree->getLocalZOrder(), 5);
}

TEST_F(GroupSortTest, AGroupWithoutSortingLeavesItsMembers) {
    QVPObject* a = object({30, 0}, 7, true);
    QVPObject* b = object({10, 0}, 8, true);
    // With sorting off, b keeps 8 although its smaller x would put it first.
    group->autoDepthSorting()->setValue(false, true);
    sorter("gAxisY", "gSortDesc")->update(0.0f);
    EXPECT_EQ(a->getLocalZOrder(), 7);
    EXPECT_EQ(b->getLocalZOrder(), 8);
}
