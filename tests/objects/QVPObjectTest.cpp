/*
 * Tests base object behaviour through PlainObject, an object with no model that records every
 * state given to setState. The tests cover when a pending state is applied, how children in the
 * removed state are dropped, the on-screen test against the world layer and deletion thresholds,
 * and the copying of component enabled states. They also cover exact-type health lookup and zero
 * physics bounds without a body.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ObjectTestSupport.h"
#include "components/QVComponentHealth.h"
#include "components/QVComponentMove.h"
#include "objects/QVPObject.h"

namespace {

// Made with a null model and autoreleased as engine create functions are; `applied` logs each
// state in call order.
class PlainObject : public QVPObject {
public:
    static PlainObject* create() {
        auto* object = new PlainObject;
        object->autorelease();
        return object;
    }
    void setState(int state) override {
        applied.push_back(state);
        // Forwards to the base so the state still takes effect after being logged.
        QVPObject::setState(state);
    }
    std::vector<int> applied;

private:
    PlainObject() : QVPObject(nullptr) {}
};

struct Health : QVComponentHealth {};

class QVPObjectTest : public ObjectTest {};

}  // namespace

TEST_F(QVPObjectTest, PendingStateIsAppliedAtTheNextUpdate) {
    struct Case {
        std::vector<int> pending;
        std::vector<int> applied;
    };
    // Two updates follow each case, yet every state appears at most once: a pending state is
    // applied at the first update and then cleared. Of several requests only the last one
    // survives.
    const Case cases[] = {
        {{}, {}},
        {{3}, {3}},
        {{2, 4}, {4}},  // only the last request counts
        {{0}, {0}},     // 0 is a state, only -1 means none
        {{-1}, {}},
    };
    for (const Case& c : cases) {
        PlainObject* object = PlainObject::create();
        for (int state : c.pending) object->setPendingState(state);
        object->update(0.0f);
        object->update(0.0f);
        EXPECT_EQ(object->applied, c.applied);
        EXPECT_EQ(object->pendingState(), QVPObject::kNoPendingState);
    }
}

TEST_F(QVPObjectTest, ChildObjectsInStateSevenAreUpdatedOnceMoreThenRemoved) {
    PlainObject* parent = PlainObject::create();
    PlainObject* removed = PlainObject::create();
    PlainObject* staying = PlainObject::create();
    engine::Node* plain = engine::Node::create();
    plain->setTag(7);
    parent->addChild(removed);
    parent->addChild(staying);
    parent->addChild(plain);
    // Only `removed` is put into the removed state; the plain node carries tag 7 but stays, so
    // removal follows the object's state and not a node tag.
    removed->setPendingState(QVPObject::kRemoved);
    parent->update(0.0f);
    // The removed child gets its state applied once before it leaves the parent.
    EXPECT_EQ(removed->applied, std::vector<int>{QVPObject::kRemoved});
    ASSERT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(parent->getChildren()[0], staying);
    EXPECT_EQ(parent->getChildren()[1], plain);
}

TEST_F(QVPObjectTest, IsOnScreenNearTheVisibleWindowOfTheWorldLayer) {
    // Margins of 100 on the back and the sides widen the visible window.
    QVPGameplaySettings::getInstance()->setBackDeletionThreshold(100.0f);
    QVPGameplaySettings::getInstance()->setSidesDeletionThreshold(100.0f);
    engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Node* layer = engine::Node::create();
    layer->setPosition({-1000.0f, 0.0f});
    // The window seen through the layer starts at x 1000, widened by the margins;
    // objects count as 100 by 100 around their position.
    struct Case {
        engine::Vec2 position;
        bool withLayer;
        bool visible;
    };
    // Worked bounds: the left edge is 1000 − 100 = 900. An object at 851 reaches 901 with its half
    // size of 50, so it is visible; at 849 it ends at 899, so it is not. The right side mirrors
    // this, and y at height + 151 starts 101 past the top. An object without a world layer counts
    // as visible anywhere.
    const Case cases[] = {
        {{5000.0f, 5000.0f}, false, true},
        {{1000.0f + window.width * 0.5f, window.height * 0.5f}, true, true},
        {{1000.0f - 100.0f - 49.0f, 0.0f}, true, true},
        {{1000.0f - 100.0f - 51.0f, 0.0f}, true, false},
        {{1000.0f + window.width + 100.0f + 49.0f, 0.0f}, true, true},
        {{1000.0f + window.width + 100.0f + 51.0f, 0.0f}, true, false},
        {{1000.0f, window.height + 100.0f + 51.0f}, true, false},
    };
    for (const Case& c : cases) {
        PlainObject* object = PlainObject::create();
        object->setPosition(c.position);
        if (c.withLayer) {
            object->setWorldLayer(layer);
            layer->addChild(object);
        }
        EXPECT_EQ(object->isOnScreen(), c.visible) << c.position.x << ", " << c.position.y;
        // Removed so the next case's object is alone in the layer.
        object->removeFromParent();
    }
}

TEST_F(QVPObjectTest, LastPositivelyTaggedVisibleChildKeepsTheObjectShown) {
    engine::Node* layer = engine::Node::create();
    PlainObject* object = PlainObject::create();
    object->setWorldLayer(layer);
    // Far outside the window, so only a child can make the object count as shown.
    object->setPosition({1e6f, 1e6f});
    engine::Node* hidden = engine::Node::create();
    hidden->setTag(1);
    hidden->setVisible(false);
    engine::Node* shown = engine::Node::create();
    shown->setTag(2);
    object->addChild(hidden);
    // A hidden child keeps the object off screen even though its tag is positive.
    EXPECT_FALSE(object->isOnScreen());
    object->addChild(shown);
    EXPECT_TRUE(object->isOnScreen());
}

TEST_F(QVPObjectTest, CopiesComponentStatesUpToTheShorterList) {
    PlainObject* source = PlainObject::create();
    PlainObject* copy = PlainObject::create();
    for (int i = 0; i < 3; ++i) {
        auto* component = new QVComponentMove;
        component->setEnabled(false);
        source->addComponent(component);
        component->release();
    }
    for (int i = 0; i < 5; ++i) {
        auto* component = new Health;
        component->setEnabled(true);
        copy->addComponent(component);
        component->release();
    }
    // Source has 3 disabled components and copy has 5 enabled ones. Only the first 3 take the
    // source's state and the last two stay enabled.
    copy->copyComponentStates(*source);
    std::vector<bool> enabled;
    for (QVComponent* component : copy->components()) enabled.push_back(component->isEnabled());
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(QVPObjectTest, FindsOnlyAnExactHealthComponent) {
    PlainObject* object = PlainObject::create();
    auto* derived = new Health;
    object->addComponent(derived);
    derived->release();
    // A subclass of the health component is not returned; only an exact QVComponentHealth is.
    EXPECT_EQ(object->findHealthComponent(), nullptr);
    auto* health = new QVComponentHealth;
    object->addComponent(health);
    health->release();
    EXPECT_EQ(object->findHealthComponent(), health);
}

TEST_F(QVPObjectTest, PhysicsBoundsAreZeroWithoutABody) {
    EXPECT_EQ(PlainObject::create()->physicsBounds(), engine::Rect::ZERO);
}
