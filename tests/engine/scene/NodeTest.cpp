/*
 * Tests the scene-graph node: child ordering by z and arrival, lookup by tag and name, reference
 * counting between parent and child, conversion between node and world space, cascading opacity
 * and colour, camera masks, the enter, exit and cleanup life cycle, scheduling, draw order during
 * a visit, and teardown. Helper nodes record life-cycle calls into a shared journal or draw order
 * into a string, or hold a sibling that they remove when destroyed. Nodes are autoreleased, and
 * after each test the fixture drains the pool and destroys the director.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// Records its life-cycle calls into a shared journal.
class JournalNode : public Node {
public:
    // The node is autoreleased, so the pool owns its first reference until the fixture clears it.
    static JournalNode* create(std::vector<std::string>* journal, const std::string& name) {
        auto* node = new JournalNode(journal);
        node->setName(name);
        node->autorelease();
        return node;
    }
    // Records before calling the base, which enters the children, so a parent's entry comes before
    // its children's.
    void onEnter() override {
        journal_->push_back("enter " + getName());
        Node::onEnter();
    }
    // Records before the base exits the children, so exits also run parent first.
    void onExit() override {
        journal_->push_back("exit " + getName());
        Node::onExit();
    }
    // Lets tests see that cleanup comes after exit when a child is removed.
    void cleanup() override {
        journal_->push_back("cleanup " + getName());
        Node::cleanup();
    }
    // Counts scheduler ticks so tests can tell whether the update ran.
    void update(float) override { ++updates; }

    int updates = 0;

private:
    // The journal is borrowed and belongs to the test.
    explicit JournalNode(std::vector<std::string>* journal) : journal_(journal) {}
    std::vector<std::string>* journal_;
};

// Records the order in which visits draw nodes.
class DrawRecorder : public Node {
public:
    static DrawRecorder* create(std::string* order, char name) {
        auto* node = new DrawRecorder(order, name);
        node->autorelease();
        return node;
    }
    // Appends its letter in visit order and keeps the transform it was handed, so tests can check
    // both.
    void draw(engine::Renderer*, const engine::Mat4& transform, uint32_t) override {
        *order_ += name_;
        lastTransform = transform;
    }
    engine::Mat4 lastTransform;

private:
    DrawRecorder(std::string* order, char name) : order_(order), name_(name) {}
    std::string* order_;
    char name_;
};

class NodeTest : public ::testing::Test {
protected:
    // Draining the pool frees the test's autoreleased nodes before the director is torn down.
    void TearDown() override {
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        engine::Director::destroyInstance();
    }
};

// Collects names in the parent's stored child order.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Holds a sibling, as a component holds a node it placed beside its owner,
// and removes it from its parent when it goes.
class SiblingHolder : public Node {
public:
    // Retains the sibling so it outlives its removal from the parent; the destructor detaches it,
    // drops that reference and counts its own run through freed.
    SiblingHolder(Node* sibling, int* freed) : sibling_(sibling), freed_(freed) { sibling_->retain(); }
    ~SiblingHolder() override {
        sibling_->removeFromParent();
        sibling_->release();
        ++*freed_;
    }

private:
    Node* sibling_;
    int* freed_;
};

}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByLocalZThenByArrival) {
    Node* parent = Node::create();
    // The expected order is b (z -1), then d (z 0), then a and c at z 1 in the order they arrived.
    for (auto [name, z] : std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}}) {
        Node* child = Node::create();
        parent->addChild(child, z, name);
    }
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));

    // A changed z counts as a new arrival among its equals.
    parent->getChildByName("a")->setLocalZOrder(0);
    parent->getChildByName("c")->setLocalZOrder(0);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    // Raising d to 5 sends it to the end.
    parent->getChildByName("d")->setLocalZOrder(5);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST_F(NodeTest, FindsChildrenByTagAndName) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    // The integer overload sets a tag, and the string overload sets a name.
    parent->addChild(tagged, 0, 7);
    parent->addChild(named, 0, "named");
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByName("named"), named);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("other"), nullptr);
    EXPECT_EQ(tagged->getParent(), parent);
}

TEST_F(NodeTest, ParentHoldsOneReferenceOnEachChild) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The extra retain keeps the parent alive once the pool is drained, so the child keeps only
    // the reference its parent holds.
    parent->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(child->getReferenceCount(), 1u);

    child->retain();
    // The test's own retain keeps the child alive through removal, which drops the parent's
    // reference: 2 becomes 1.
    child->removeFromParent();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    child->release();
    parent->release();
}

TEST_F(NodeTest, ConvertsPointsThroughPositionAnchorScaleAndRotation) {
    struct Case {
        Vec2 position;
        Vec2 anchor;
        float scale;
        float rotation;
        Vec2 local;
        Vec2 world;
    };
    // Content 100 by 50; the 2D rotation turns clockwise.
    const Case cases[] = {
        {{200, 100}, {0, 0}, 1, 0, {10, 5}, {210, 105}},
        {{200, 100}, {0.5f, 0.5f}, 1, 0, {50, 25}, {200, 100}},
        {{200, 100}, {0.5f, 0.5f}, 2, 0, {0, 0}, {100, 50}},
        {{200, 100}, {0.5f, 0.5f}, 2, 90, {0, 0}, {150, 200}},
        {{0, 0}, {0, 0}, 1, 90, {10, 0}, {0, -10}},
    };
    // Worked through the fourth case: with scale 2 and a centred anchor, the local origin sits
    // (-100, -50) from the position; a clockwise turn of 90 degrees maps (x, y) to (y, -x), giving
    // (-50, 100), and (200, 100) + (-50, 100) = (150, 200).
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(engine::Size(100, 50));
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        // Each case is checked in both directions, so the inverse transform is covered too.
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

TEST_F(NodeTest, WorldTransformComposesEveryAncestor) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setPosition(100, 0);
    middle->setScale(2.0f);
    leaf->setPosition(5, 5);

    // Local (1, 0) plus the leaf's (5, 5) is (6, 5); the middle node doubles it to (12, 10), and
    // the root moves it to (112, 10).
    expectNear(leaf->convertToWorldSpace(Vec2(1, 0)), Vec2(112, 10));
    engine::Mat4 roundTrip = leaf->getNodeToWorldTransform() * leaf->getWorldToNodeTransform();
    // A transform times its inverse should give the identity, element by element.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(roundTrip.m[i], engine::Mat4::IDENTITY.m[i], 1e-5f);
    engine::AffineTransform affine = leaf->getNodeToWorldAffineTransform();
    // The affine scale is the middle node's 2, and tx is 100 + 2 * 5 = 110.
    EXPECT_FLOAT_EQ(affine.a, 2.0f);
    EXPECT_FLOAT_EQ(affine.tx, 110.0f);
}

TEST_F(NodeTest, AnchorPointCanBeIgnoredForPosition) {
    Node* node = Node::create();
    node->setContentSize(engine::Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(10, 10);
    // Ignoring the anchor puts the local origin on the position itself; the anchor-relative form
    // measures from the anchor at (50, 25), giving (60, 35).
    expectNear(node->convertToWorldSpace(Vec2::ZERO), Vec2(10, 10));
    expectNear(node->convertToWorldSpaceAR(Vec2::ZERO), Vec2(60, 35));
}

TEST_F(NodeTest, AdditionalTransformAppliesAfterTheNodesOwn) {
    Node* node = Node::create();
    node->setPosition(100, 0);
    node->setScale(2.0f);
    node->setAdditionalTransform(engine::Mat4::createTranslation(1, 2, 0));
    // The extra translation (1, 2) is scaled by the node's factor of 2 before its position
    // applies, giving (100 + 2, 0 + 4).
    expectNear(node->convertToWorldSpace(Vec2::ZERO), Vec2(102, 4));
    node->clearAdditionalTransform();
    expectNear(node->convertToWorldSpace(Vec2::ZERO), Vec2(100, 0));
}

TEST_F(NodeTest, EulerRotationAndQuaternionAgree) {
    Node* source = Node::create();
    source->setRotation3D(Vec3(10, 20, 30));
    Node* copy = Node::create();
    // Only the quaternion is copied, and the Euler angles are then read back from it on the copy.
    copy->setRotationQuat(source->getRotationQuat());
    Vec3 euler = copy->getRotation3D();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 20.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 30.0f, 1e-3f);
    // The 2D rotation reports the z angle.
    EXPECT_NEAR(copy->getRotation(), 30.0f, 1e-3f);

    // The same rotation as the 2D one when only z is set.
    Node* flat = Node::create();
    flat->setRotation3D(Vec3(0, 0, 90));
    flat->setPosition3D(Vec3(0, 0, 0));
    // Matches the 2D clockwise case above: (10, 0) goes to (0, -10).
    expectNear(flat->convertToWorldSpace(Vec2(10, 0)), Vec2(0, -10));
}

TEST_F(NodeTest, BoundingBoxCoversTheTransformedContent) {
    Node* node = Node::create();
    node->setContentSize(engine::Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(0, 0);
    node->setRotation(90);
    // The centred 100 x 50 content, turned 90 degrees about the origin, spans 50 x 100 starting at
    // (-25, -50).
    engine::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -25.0f, 1e-3f);
    EXPECT_NEAR(box.origin.y, -50.0f, 1e-3f);
    EXPECT_NEAR(box.size.width, 50.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 100.0f, 1e-3f);
}

TEST_F(NodeTest, CascadingOpacityAndColourReachTheChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    // Without cascading, the parent's opacity does not reach the child, which shows its own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeOpacityEnabled(true);
    // With cascading, the child shows 128 * 128 / 255, about 64, while its own opacity stays at
    // 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 128));
    // The child's own colour is left at its default, and its displayed colour is expected to equal
    // the parent's.
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
}

TEST_F(NodeTest, CameraMaskReachesDescendantsOnRequest) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCameraMask(4, false);
    // Without the recursive flag, the child keeps its mask of 1.
    EXPECT_EQ(child->getCameraMask(), 1);
    parent->setCameraMask(2, true);
    // With the flag set, the new mask is copied down to the child.
    EXPECT_EQ(child->getCameraMask(), 2);
}

TEST_F(NodeTest, UserObjectIsRetainedUntilReplaced) {
    Node* node = Node::create();
    Node* holder = Node::create();
    holder->retain();
    node->setUserObject(holder);
    EXPECT_EQ(node->getUserObject(), holder);
    // There are three references: the pool's from create, the test's retain, and the one
    // setUserObject takes.
    EXPECT_EQ(holder->getReferenceCount(), 3u);
    node->setUserObject(nullptr);
    // Clearing the user object gives back its reference.
    EXPECT_EQ(holder->getReferenceCount(), 2u);
    holder->release();
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningTree) {
    std::vector<std::string> journal;
    Node* root = JournalNode::create(&journal, "root");
    Node* child = JournalNode::create(&journal, "child");
    root->addChild(child);
    // Entering the root also enters its child; no scene is involved here.
    root->onEnter();
    EXPECT_TRUE(child->isRunning());

    Node* late = JournalNode::create(&journal, "late");
    root->addChild(late);  // joining a running tree enters at once
    EXPECT_TRUE(late->isRunning());

    // Removing a running child exits it and then cleans it up, so the root's later exit reaches
    // only the remaining child.
    root->removeChild(late);
    root->onExit();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter root", "enter child", "enter late", "exit late", "cleanup late",
                                                 "exit root", "exit child"}));
}

TEST_F(NodeTest, ScheduledUpdateWaitsForEnterAndStopsOnCleanup) {
    std::vector<std::string> journal;
    auto* node = JournalNode::create(&journal, "node");
    engine::Scheduler* scheduler = node->getScheduler();
    // An update scheduled before the node runs is held until onEnter, so the first tick below does
    // nothing.
    node->scheduleUpdate();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 0);

    node->onEnter();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 1);

    // Pausing suspends the update until resume.
    node->pause();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 1);
    node->resume();

    int ticks = 0;
    // A named callback scheduled on a running node ticks alongside the update.
    node->schedule([&](float) { ++ticks; }, "tick");
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(ticks, 1);

    // Cleanup unschedules both the update and the named callback, so neither runs again.
    node->cleanup();
    scheduler->update(0.1f);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTest, CallbacksScheduledOnAPausedNodeWaitForItsResume) {
    // Covers a paused node both with and without an earlier scheduled update.
    for (bool hadUpdate : {false, true}) {
        SCOPED_TRACE(hadUpdate ? "with a scheduled update" : "with nothing scheduled");
        std::vector<std::string> journal;
        auto* node = JournalNode::create(&journal, "node");
        engine::Scheduler* scheduler = node->getScheduler();
        node->onEnter();
        if (hadUpdate) node->scheduleUpdate();
        node->pause();
        int ticks = 0;
        node->schedule([&](float) { ++ticks; }, "tick");
        // With a delay of zero, the once callback fires on the first tick after resume, so ticks
        // reaches 2, one from each callback.
        node->scheduleOnce([&](float) { ++ticks; }, 0.0f, "once");
        scheduler->update(0.1f);
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(node->updates, 0);

        node->resume();
        scheduler->update(0.1f);
        EXPECT_EQ(ticks, 2);
        // The update runs only if it was scheduled.
        EXPECT_EQ(node->updates, hadUpdate ? 1 : 0);
        node->onExit();
    }
}

TEST_F(NodeTest, ANodeMovedToAnotherSchedulerStaysPaused) {
    std::vector<std::string> journal;
    auto* node = JournalNode::create(&journal, "node");
    node->onEnter();
    node->pause();
    auto* other = new engine::Scheduler();
    // The paused state travels with the node to the new scheduler, so callbacks scheduled there
    // wait for resume.
    node->setScheduler(other);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    other->update(0.1f);
    EXPECT_EQ(ticks, 0);
    node->resume();
    other->update(0.1f);
    EXPECT_EQ(ticks, 1);
    // The node exits before the scheduler it uses is released.
    node->onExit();
    other->release();
}

TEST_F(NodeTest, SceneIsFoundFromAnyDescendant) {
    engine::Scene* scene = engine::Scene::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    scene->addChild(middle);
    middle->addChild(leaf);
    EXPECT_EQ(leaf->getScene(), scene);
    // A node with no scene above it yields nullptr.
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

TEST_F(NodeTest, VisitDrawsNegativeZChildrenFirstThenTheNodeThenTheRest) {
    std::string order;
    Node* root = DrawRecorder::create(&order, 'r');
    root->addChild(DrawRecorder::create(&order, 'a'), 1);
    root->addChild(DrawRecorder::create(&order, 'b'), -1);
    Node* hidden = DrawRecorder::create(&order, 'h');
    hidden->setVisible(false);
    hidden->addChild(DrawRecorder::create(&order, 'x'));
    root->addChild(hidden, 0);
    auto* moved = DrawRecorder::create(&order, 'c');
    moved->setPosition(3, 4);
    root->addChild(moved, 0);
    root->setPosition(10, 0);

    // No renderer is passed, because the recorders ignore it.
    root->visit(nullptr, engine::Mat4::IDENTITY, 0);

    // b (z -1) draws before the root, then the z 0 children in arrival order with the hidden node
    // and its child skipped, then a (z 1).
    EXPECT_EQ(order, "brca");
    // The root's (10, 0) plus the child's (3, 4) give (13, 4, 0).
    EXPECT_EQ(moved->lastTransform.getTranslation(), Vec3(13, 4, 0));
}

TEST_F(NodeTest, SetParentRunsOnAddAndRemove) {
    struct ParentRecorder : Node {
        // Called with the parent on add and with nullptr on removal, which gives the journal
        // checked below.
        void setParent(Node* parent) override {
            journal.push_back(parent ? parent->getName() : "none");
            Node::setParent(parent);
        }
        std::vector<std::string> journal;
    };
    Node* parent = Node::create();
    parent->setName("p");
    // Autoreleased so that the pool owns the reference that new returned.
    auto* child = new ParentRecorder;
    child->autorelease();
    parent->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->journal, (std::vector<std::string>{"p", "none"}));
}

TEST_F(NodeTest, BoundingBoxIsVirtual) {
    struct FixedBox : Node {
        engine::Rect getBoundingBox() const override { return {1, 2, 3, 4}; }
    };
    // Holds the one reference from new, which the test releases directly at the end.
    auto* box = new FixedBox;
    const Node& node = *box;
    // The call through a const Node reference reaches the override.
    EXPECT_EQ(node.getBoundingBox().size.width, 3);
    box->release();
}

TEST_F(NodeTest, AChildRemovingASiblingWhileItsParentGoesFreesEachOnce) {
    int freed = 0;
    Node* parent = Node::create();
    Node* sibling = Node::create();
    // Made with new, so the test holds the first reference and hands it to the parent by releasing
    // it after addChild.
    auto* holder = new SiblingHolder(sibling, &freed);
    parent->addChild(holder);
    holder->release();
    parent->addChild(sibling);
    // A third child sits after the sibling in the parent's list.
    parent->addChild(Node::create());
    parent->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // Once the pool is drained, the parent's reference and the holder's remain.
    EXPECT_EQ(sibling->getReferenceCount(), 2u);

    parent->release();
    // Releasing the parent destroys the holder, whose destructor removes the sibling from that
    // same parent; the counter shows the destructor ran exactly once.
    EXPECT_EQ(freed, 1);
}
