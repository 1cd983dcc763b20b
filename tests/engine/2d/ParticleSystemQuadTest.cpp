/*
 * Tests the quad particle system by stepping it by hand. stillSystem builds a system with its
 * scheduled update removed, so only explicit update calls and the step helper advance time, and
 * each test then changes the parameter it probes. Counts, lifetimes, motion, position types,
 * stopping, duration and seeding are read from the particle list and drawnPosition. Random tests
 * seed the shared RandomHelper engine first so emission repeats exactly. The ParticleDrawing
 * fixture renders systems with a one-pixel white texture, so the drawn colour comes from the
 * particle colour alone, and checks blending and batch counts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/2d/ParticleSystemQuad.h"
#include "engine/2d/Sprite.h"
#include "engine/base/RandomHelper.h"
#include "engine/renderer/RenderSceneTest.h"
#include "engine/renderer/Texture2D.h"

using engine::ParticleSystemQuad;
using engine::Vec2;

namespace {

// A system of still, long-lived particles at its origin; tests change what they look at.
ParticleSystemQuad* stillSystem(int total, float rate) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(total);
    // Unscheduled so that only the test's own update calls advance the system.
    system->unscheduleUpdate();
    system->setEmissionRate(rate);
    // A life of 10 s and equal start and end sizes keep particles alive and unchanged through a
    // test's few seconds, unless the test sets otherwise.
    system->setLife(10.0f);
    system->setStartSize(10.0f);
    system->setEndSize(10.0f);
    return system;
}

void step(ParticleSystemQuad& system, float seconds, float dt = 0.01f) {
    // The half-step margin absorbs float drift in t: 0.2 s at 0.01 gives 20 updates, not 21.
    for (float t = 0.0f; t < seconds - dt / 2; t += dt) system.update(dt);
}

}  // namespace

TEST(ParticleSystemQuad, ParticleCountsOutsideOneToTheCapMakeNoSystem) {
    const struct {
        int count;
        bool made;
    } cases[] = {{0, false}, {-1, false}, {1, true}, {ParticleSystemQuad::MAX_PARTICLES, true},
                 {ParticleSystemQuad::MAX_PARTICLES + 1, false}};
    // Zero, negative and one past MAX_PARTICLES make no system, and a system that is made defaults
    // to an infinite duration.
    for (const auto& c : cases) {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(c.count);
        EXPECT_EQ(system != nullptr, c.made) << c.count;
        if (system) {
            EXPECT_EQ(system->getDuration(), ParticleSystemQuad::DURATION_INFINITY);
        }
    }
}

TEST(ParticleSystemQuad, EmitsUpToItsTotalAndRateZeroLetsTheLivingFinish) {
    ParticleSystemQuad* system = stillSystem(50, 1000.0f);
    system->setLife(1.0f);
    // At 1000 per second, 0.2 s would emit 200, but the total of 50 caps it, reached within about
    // 0.05 s.
    step(*system, 0.2f);
    EXPECT_EQ(system->getParticleCount(), 50) << "capped at the total";
    system->setEmissionRate(0.0f);
    // At 0.9 s in, no particle has reached its 1 s life. At 1.2 s in, all have, since emission
    // stopped by about 0.05 s.
    step(*system, 0.7f);
    EXPECT_EQ(system->getParticleCount(), 50) << "still alive";
    step(*system, 0.3f);
    EXPECT_EQ(system->getParticleCount(), 0) << "all lived their second";
    // A rate of zero stops emission without stopping the system.
    EXPECT_TRUE(system->isActive());
}

TEST(ParticleSystemQuad, LivesLastTheirLifeWithinItsVariance) {
    // Seeded so that the lifetimes drawn from the variance are the same on every run.
    engine::RandomHelper::getEngine().seed(7);
    ParticleSystemQuad* system = stillSystem(1000, 1000.0f);
    system->setLife(2.0f);
    system->setLifeVar(0.5f);
    // One 0.5 s update at 1000 per second emits about 500 particles, and stopSystem keeps any more
    // from coming.
    system->update(0.5f);
    system->stopSystem();
    const int emitted = system->getParticleCount();
    ASSERT_NEAR(emitted, 500, 1) << "one every millisecond";
    // Each life lies in 2 ± 0.5 s, and the bounds take the 0.5 s step off it, giving a remaining
    // 1.0..2.0 s with a small float allowance.
    for (const auto& p : system->getParticles()) {
        EXPECT_GE(p.timeToLive, 1.5f - 0.5f - 1e-4f);
        EXPECT_LE(p.timeToLive, 2.5f - 0.5f + 1e-4f);
    }
    // 0.99 s is under the shortest remaining 1.0 s. Adding 1.02 s reaches 2.01 s, past the longest
    // remaining 2.0 s.
    system->update(0.99f);
    EXPECT_EQ(system->getParticleCount(), emitted) << "none shorter than 1.5 s";
    system->update(1.02f);
    EXPECT_EQ(system->getParticleCount(), 0) << "none longer than 2.5 s";
}

TEST(ParticleSystemQuad, SpeedAngleAndGravityMoveAParticle) {
    // The expected positions follow velocity being updated before position on each 0.01 s step.
    // For speed 10 at 180 degrees with gravity (20, 0): x = sum over k = 1..100 of (-10 + 0.2k) ×
    // 0.01 = -10 + 10.1 = 0.1.
    const struct {
        float speed, angle;
        Vec2 gravity;
        Vec2 after;
    } cases[] = {
        {60.0f, 90.0f, {0, 0}, {0, 60}},
        {60.0f, 0.0f, {0, 0}, {60, 0}},
        {0.0f, 0.0f, {0, -10}, {0, -5.05f}},  // stepped: 10 × 0.01² × (1 + 2 + … + 100)
        {10.0f, 180.0f, {20, 0}, {0.1f, 0}},
    };
    for (const auto& c : cases) {
        ParticleSystemQuad* system = stillSystem(1, 1000.0f);
        system->setSpeed(c.speed);
        system->setAngle(c.angle);
        system->setGravity(c.gravity);
        // 0.0011 s at 1000 per second is 1.1 particles' worth, so exactly one is emitted, and the
        // total of 1 blocks any more.
        system->update(0.0011f);
        ASSERT_EQ(system->getParticleCount(), 1);
        // Rate zero means no particle replaces this one. The 1 s step then makes 100 updates of
        // 0.01 s.
        system->setEmissionRate(0.0f);
        step(*system, 1.0f);
        const Vec2 at = system->drawnPosition(system->getParticles().front());
        EXPECT_NEAR(at.x, c.after.x, 0.1f) << c.speed << " at " << c.angle;
        EXPECT_NEAR(at.y, c.after.y, 0.1f) << c.speed << " at " << c.angle;
    }
}

TEST(ParticleSystemQuad, PositionTypesKeepParticlesInTheirSpace) {
    using Type = ParticleSystemQuad::PositionType;
    // Expected values are the particle's drawn position in the emitter's space. FREE keeps the
    // particle fixed in the world, RELATIVE keeps it fixed in the parent, and GROUPED keeps it
    // fixed to the emitter. Moving the emitter 50 right shifts the first two by -50, and moving
    // the parent 30 up shifts only FREE by a further -30.
    const struct {
        Type type;
        Vec2 afterEmitterMoves, afterParentMoves;
    } cases[] = {
        {Type::FREE, {-50, 0}, {-50, -30}},
        {Type::RELATIVE, {-50, 0}, {-50, 0}},
        {Type::GROUPED, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        engine::Node* parent = engine::Node::create();
        ParticleSystemQuad* system = stillSystem(1, 1000.0f);
        system->setPositionType(c.type);
        system->setPosition(100.0f, 100.0f);
        parent->addChild(system);
        // The particle is emitted at the emitter's origin, which is (100, 100) in the parent.
        system->update(0.0011f);
        ASSERT_EQ(system->getParticleCount(), 1);
        const auto& particle = system->getParticles().front();
        system->setPosition(150.0f, 100.0f);
        EXPECT_EQ(system->drawnPosition(particle), c.afterEmitterMoves) << int(c.type);
        parent->setPosition(0.0f, 30.0f);
        EXPECT_EQ(system->drawnPosition(particle), c.afterParentMoves) << int(c.type);
    }
}

TEST(ParticleSystemQuad, AFreeParticleKeepsItsWorldPlaceWhenTheEmitterIsReparented) {
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    second->setPosition(40.0f, -20.0f);
    ParticleSystemQuad* system = stillSystem(1, 1000.0f);
    first->addChild(system);
    system->update(0.0011f);
    const Vec2 world = system->convertToWorldSpace(system->drawnPosition(system->getParticles().front()));
    // Retained so that removal from first, which drops that parent's hold, can't free the system
    // before second takes it.
    system->retain();
    // Removed without cleanup, so the system's state and particles carry over.
    system->removeFromParentAndCleanup(false);
    second->addChild(system);
    system->release();
    // second sits at (40, -20), so world equality holds only if the drawn position shifts by (-40,
    // 20) to cancel it.
    EXPECT_EQ(system->convertToWorldSpace(system->drawnPosition(system->getParticles().front())), world);
}

TEST(ParticleSystemQuad, StopEndsEmissionAndResetStartsAgainFromEmpty) {
    ParticleSystemQuad* system = stillSystem(100, 100.0f);
    // 100 per second for 0.5 s gives about 50, and the check leaves slack for stepping.
    step(*system, 0.5f);
    const int living = system->getParticleCount();
    EXPECT_GT(living, 40);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // A life of 10 s means no particle dies while stopped, so the count holds.
    step(*system, 0.5f);
    EXPECT_EQ(system->getParticleCount(), living);
    // resetSystem empties the list and restarts emission.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    step(*system, 0.5f);
    EXPECT_GT(system->getParticleCount(), 40);
}

TEST(ParticleSystemQuad, AFiniteDurationStopsTheSystem) {
    ParticleSystemQuad* system = stillSystem(100, 100.0f);
    // 0.2 s at 100 per second emits about 20; the bound of 21 leaves room for one more at the
    // boundary.
    system->setDuration(0.2f);
    step(*system, 0.5f);
    EXPECT_FALSE(system->isActive());
    EXPECT_LE(system->getParticleCount(), 21);
}

TEST(ParticleSystemQuad, AStepOfZeroMovesAndEmitsNothing) {
    ParticleSystemQuad* system = stillSystem(10, 1000.0f);
    system->setSpeed(50.0f);
    system->update(0.0011f);
    const Vec2 before = system->getParticles().front().pos;
    // A zero step neither ages, moves nor emits. With speed 50 any motion would change pos, and
    // rate 1000 still emits nothing without time.
    system->update(0.0f);
    EXPECT_EQ(system->getParticleCount(), 1);
    EXPECT_EQ(system->getParticles().front().pos, before);
}

TEST(ParticleSystemQuad, TheSameSeedGivesTheSameParticles) {
    auto emit = [] {
        // Seeding inside the lambda makes both runs draw the same random sequence.
        engine::RandomHelper::getEngine().seed(42);
        ParticleSystemQuad* system = stillSystem(20, 1000.0f);
        system->setSpeed(60.0f);
        system->setSpeedVar(20.0f);
        system->setAngleVar(180.0f);
        system->setStartSizeVar(5.0f);
        system->update(0.05f);  // the whole total
        std::vector<float> values;
        // Three floats per particle, so the 20 particles give 60 values.
        for (const auto& p : system->getParticles()) values.insert(values.end(), {p.direction.x, p.direction.y, p.size});
        return values;
    };
    const std::vector<float> first = emit();
    EXPECT_EQ(first.size(), 60u);
    EXPECT_EQ(emit(), first);
    // direction holds the velocity, so its length is the drawn speed, 60 ± 20.
    for (std::size_t i = 0; i < first.size(); i += 3) {
        const float speed = Vec2(first[i], first[i + 1]).length();
        EXPECT_GE(speed, 40.0f - 1e-3f);
        EXPECT_LE(speed, 80.0f + 1e-3f);
    }
}

TEST(ParticleSystemQuad, SettingASmallerTotalDropsTheOldestParticles) {
    ParticleSystemQuad* system = stillSystem(10, 1000.0f);
    step(*system, 0.1f);
    ASSERT_EQ(system->getParticleCount(), 10);
    // Shrinking below the living count trims the list to the new total.
    system->setTotalParticles(4);
    EXPECT_EQ(system->getParticleCount(), 4);
    // Zero is outside the allowed range, so the old total of 4 stays.
    system->setTotalParticles(0);
    EXPECT_EQ(system->getTotalParticles(), 4) << "refused";
}

// --- Drawing ---

class ParticleDrawing : public RenderSceneTest {
protected:
    // Still particles of a white texture, size 20, in the colour, at the point.
    ParticleSystemQuad* addSystem(Vec2 at, engine::Color4F color, int count = 1) {
        // A rate of 10000 with the 0.01 s update below wants 100 particles, so each system fills
        // its count.
        ParticleSystemQuad* system = stillSystem(count, 10000.0f);
        const unsigned char white[4] = {255, 255, 255, 255};
        auto* texture = new engine::Texture2D();
        texture->initWithData(white, 4, engine::Texture2D::PixelFormat::RGBA8888, 1, 1, engine::Size(1, 1));
        system->setTexture(texture);
        // Releasing right after setTexture relies on the system keeping its own reference to the
        // texture.
        texture->release();
        system->setStartSize(20.0f);
        system->setEndSize(20.0f);
        system->setStartColor(color);
        system->setEndColor(color);
        system->setPosition(at);
        scene->addChild(system);
        system->update(0.01f);  // as many as the total allows
        return system;
    }
};

TEST_F(ParticleDrawing, ParticlesDrawInOneBatchBlendedOrAdded) {
    engine::Sprite* background = solidSprite(200, 100, {0, 0, 255, 255});
    background->setPosition(100, 50);
    // Z order -1 draws the blue background first, under every system.
    scene->addChild(background, -1);
    // Red at alpha 0.5 over blue blends to about (128, 0, 128), and additive red over blue sums to
    // magenta. A tolerance of 10 covers rounding.
    addSystem({40, 50}, {1, 0, 0, 0.5f});
    addSystem({100, 50}, {0, 1, 0, 1}, 5);
    addSystem({160, 50}, {1, 0, 0, 1})->setBlendAdditive(true);
    window.draw();
    EXPECT_TRUE(window.regionIs(35, 45, 10, 10, {128, 0, 128}, 10)) << "half red over blue";
    EXPECT_TRUE(window.regionIs(95, 45, 10, 10, {0, 255, 0}, 10));
    EXPECT_TRUE(window.regionIs(155, 45, 10, 10, {255, 0, 255}, 10)) << "red added to blue";
    EXPECT_TRUE(window.regionIs(65, 45, 10, 10, {0, 0, 255}, 10)) << "nothing between";
    // Four batches means each system's particles, including the green system's five, go in a
    // single draw.
    EXPECT_EQ(engine::Director::getInstance()->getRenderer()->getDrawnBatches(), 4u)
        << "the background, then one batch a system";
}
