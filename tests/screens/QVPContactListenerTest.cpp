/*
 * Checks the contact listener a Box2D world calls. It tells each fixture's owning object, read
 * from the fixture's user data, that a contact began, telling fixture A's owner first. It disables
 * a contact between a fixture whose mask is exactly 2 and one whose category is exactly 2 when
 * they lie beyond the frame of the first one's camera. Each test builds overlapping boxes, steps
 * the world once and reads the world's contact list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "World2DTestSupport.h"
#include "objects/QVPObjectAsset.h"
#include "screens/QVPContactListener.h"

namespace {

// An asset whose contacts a test watches.
class Toucher : public QVPObjectAsset {
public:
    // Instances are autoreleased; each one records itself in the shared list when told that a
    // contact began.
    static Toucher* create(std::vector<Toucher*>* begun) {
        auto* toucher = new Toucher(begun);
        toucher->autorelease();
        return toucher;
    }
    void beginContact(QVPObject*, b2Contact*, bool) override { begun->push_back(this); }

private:
    explicit Toucher(std::vector<Toucher*>* begun) : QVPObjectAsset(nullptr), begun(begun) {}
    std::vector<Toucher*>* begun;
};

// Two overlapping boxes in a world with the listener, the first one's
// object shown by a camera over the 1136 x 640 window.
class ContactListener : public World2DTest {
protected:
    void SetUp() override {
        World2DTest::SetUp();
        if (IsSkipped()) return;
        camera = QVPGameFieldCamera::create();
        camera->retain();
        camera->setFrameFromModel(field);
        physics.SetContactListener(&listener);
    }
    void TearDown() override {
        if (camera) camera->release();
        World2DTest::TearDown();
    }

    // Positions are given in points and scaled by 0.05 to world units, so (100, 100) becomes (5,
    // 5). SetAsBox(1, 1) makes a box 2 units wide, which is 40 points, so boxes 10 points apart
    // overlap.
    b2Fixture* box(Toucher* owner, const engine::Vec2& at, std::uint16_t category, std::uint16_t mask) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(at.x * 0.05f, at.y * 0.05f);
        b2Body* body = physics.CreateBody(&definition);
        b2PolygonShape shape;
        shape.SetAsBox(1.0f, 1.0f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.filter.categoryBits = category;
        fixture.filter.maskBits = mask;
        // The owner is cast to QVPObject* before it is stored, so reading the pointer back as
        // QVPObject*, as the test does, gives the same address.
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<QVPObject*>(owner));
        return body->CreateFixture(&fixture);
    }

    b2World physics{b2Vec2(0.0f, 0.0f)};
    QVPContactListener listener;
    QVPGameFieldCamera* camera = nullptr;
    std::vector<Toucher*> begun;
};

}  // namespace

TEST_F(ContactListener, BothObjectsHearOfABeginningContactFixtureAFirst) {
    Toucher* first = Toucher::create(&begun);
    Toucher* second = Toucher::create(&begun);
    box(first, {100, 100}, 1, 0xFFFF);
    box(second, {110, 100}, 1, 0xFFFF);
    // A single step runs the broad phase, which finds the overlap, and the listener hears of the
    // new contact during that step.
    physics.Step(1.0f / 60.0f, 6, 6);
    ASSERT_EQ(begun.size(), 2u);
    b2Contact* contact = physics.GetContactList();
    ASSERT_NE(contact, nullptr);
    auto* a = reinterpret_cast<QVPObject*>(contact->GetFixtureA()->GetUserData().pointer);
    EXPECT_EQ(static_cast<QVPObject*>(begun[0]), a);
    EXPECT_NE(begun[0], begun[1]);
}

TEST_F(ContactListener, OnlyAnExactlyCharacterMaskMeetsCharactersOnlyInsideTheFrame) {
    struct Case {
        std::uint16_t edgeMask, otherCategory;
        float x;
        bool enabled;
    };
    const Case cases[] = {
        {2, 2, 1300, false},  // a character outside the frame
        {2, 2, 568, true},    // inside
        {3, 2, 1300, true},   // mask 3 is not mask 2: never tested
        {2, 3, 1300, true},   // nor is a fixture of category 3
    };
    // Both bodies are destroyed at the end of each case, so the world's contact list holds only
    // the next pair's contact.
    for (const Case& c : cases) {
        Toucher* edge = Toucher::create(&begun);
        // Only the edge box's owner is given the camera. The frame is 1136 points wide, so x =
        // 1300 lies beyond its right edge and 568 lies at its middle.
        edge->setWorldLayer(camera);
        Toucher* other = Toucher::create(&begun);
        b2Fixture* a = box(edge, {c.x, 320}, 1, c.edgeMask);
        b2Fixture* b = box(other, {c.x + 10, 320}, c.otherCategory, 0xFFFF);
        physics.Step(1.0f / 60.0f, 6, 6);
        b2Contact* contact = physics.GetContactList();
        ASSERT_NE(contact, nullptr) << c.edgeMask << " " << c.otherCategory;
        EXPECT_EQ(contact->IsEnabled(), c.enabled) << c.edgeMask << " " << c.otherCategory << " at " << c.x;
        physics.DestroyBody(a->GetBody());
        physics.DestroyBody(b->GetBody());
    }
}
