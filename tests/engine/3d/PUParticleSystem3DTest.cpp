/*
 * Writes particle scripts into a temporary directory, loads them as PUParticleSystem3D and checks
 * the results. The checks cover which scripts load, emission only while the system is started, the
 * quota cap, world-space motion scaled by the node, colour and scale affectors, bounding of
 * out-of-range values with a log line, and blend lookup in the material file beside the effect. It
 * also checks ParticleScript's raw parse into blocks and properties. Each test reseeds the random
 * engine with 7 before it runs and clears the current autorelease pool after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/3d/ParticleScript.h"
#include "engine/3d/PUParticleSystem3D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RandomHelper.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

// A technique of 1-second particles from one emitter and what follows it.
std::string effect(const std::string& emitter, const std::string& more = "", int quota = 100) {
    // The emitter makes 10 particles a second, each living 1 second and moving up at speed 4. The
    // text in more is placed inside the technique, after the emitter block.
    return "// sparks\nsystem sparks\n{\n    technique\n    {\n        quota " + std::to_string(quota) +
           "\n        material Spark\n        default_particle_width 2\n        default_particle_height 2\n"
           "        emitter " + emitter + "\n        {\n            emission_rate 10\n"
           "            time_to_live 1\n            velocity 4\n            direction 0 1 0\n"
           "            colour 1 0 0 1\n        }\n" + more + "    }\n}\n";
}

class PUParticleSystem3DTest : public ::testing::Test {
protected:
    void SetUp() override { RandomHelper::getEngine().seed(7); }
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

    // The effect is always written to fx.pu, and the material name fx.material refers to a file
    // that exists only if a test writes it.
    PUParticleSystem3D* load(const std::string& text) {
        std::ofstream(dir.file("fx.pu")) << text;
        return PUParticleSystem3D::create(dir.file("fx.pu"), "fx.material");
    }
    TempDirectory dir;
};

struct ScriptCase {
    const char* name;
    std::string text;
    bool loads;
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class EffectScripts : public PUParticleSystem3DTest, public ::testing::WithParamInterface<ScriptCase> {};

// Opens depth + 1 braces and closes them all, so nested(31) has 32 levels and nested(33) has 34.
std::string nested(int depth) {
    std::string text = "system deep\n";
    for (int i = 0; i < depth; ++i) text += "{\nblock\n";
    text += "{\n";
    for (int i = 0; i <= depth; ++i) text += "}\n";
    return text;
}

}  // namespace

TEST_P(EffectScripts, LoadOnlyWithASystem) {
    EXPECT_EQ(load(GetParam().text) != nullptr, GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EffectScripts,
    ::testing::Values(ScriptCase{"Plain", effect("Point"), true},
                      ScriptCase{"UnknownBlocksSkipped",
                                 "fog thick\n{\n  inner { deep { } }\n}\n" + effect("Point", "  observer X\n  {\n  "
                                                                                    "  handler { a 1 }\n  }\n"),
                                 true},
                      ScriptCase{"NoSystem", "technique\n{\n  quota 3\n}\n", false},
                      ScriptCase{"Empty", "", false},
                      ScriptCase{"Unclosed", "system a\n{\n technique\n {\n", false},
                      ScriptCase{"StrayClose", "system a\n{\n}\n}\n", false},
                      ScriptCase{"NestedTooDeep", nested(33), false},
                      ScriptCase{"NestedToTheLimit", nested(31), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PUParticleSystem3DTest, AMissingFileGivesNoSystem) {
    EXPECT_EQ(PUParticleSystem3D::create(dir.file("none.pu"), "fx.material"), nullptr);
}

TEST_F(PUParticleSystem3DTest, EmitsAtItsRateOnlyWhileStarted) {
    PUParticleSystem3D* system = load(effect("Box"));
    ASSERT_NE(system, nullptr);
    // A new system starts stopped, and an update while stopped emits nothing.
    EXPECT_EQ(system->getState(), PUParticleSystem3D::State::STOP);
    system->update(0.5f);
    EXPECT_EQ(system->getAliveParticleCount(), 0u);
    system->startParticleSystem();
    // 5 × 0.1 seconds at 10 a second gives 5 particles, none yet past its 1-second life. Stopping
    // removes them all at once.
    for (int i = 0; i < 5; ++i) system->update(0.1f);
    EXPECT_EQ(system->getAliveParticleCount(), 5u);
    system->stopParticleSystem();
    EXPECT_EQ(system->getAliveParticleCount(), 0u);
}

TEST_F(PUParticleSystem3DTest, TheQuotaCapsLiveParticles) {
    PUParticleSystem3D* system = load(effect("Sphere", "", 3));
    ASSERT_NE(system, nullptr);
    system->startParticleSystem();
    // 0.8 seconds at 10 a second would give 8 particles, but the quota holds 3.
    for (int i = 0; i < 8; ++i) system->update(0.1f);
    EXPECT_EQ(system->getAliveParticleCount(), 3u);
}

TEST_F(PUParticleSystem3DTest, ParticlesMoveInWorldSpaceScaledByTheNode) {
    PUParticleSystem3D* system = load(effect("Point", "        affector LinearForce\n        {\n"
                                                      "            force_vector 0 -4 0\n        }\n"));
    ASSERT_NE(system, nullptr);
    system->setPosition3D(Vec3(100, 0, 0));
    // setScale and setScaleZ together scale every axis by 2.
    system->setScale(2.0f);
    system->setScaleZ(2.0f);
    system->startParticleSystem();
    system->update(0.1f);
    // 0.1 seconds at 10 a second gives exactly one particle, emitted at the node's x = 100. Its
    // speed is 4 × 2 = 8, and its width is 2 × 2 = 4.
    ASSERT_EQ(system->getAliveParticleCount(), 1u);
    const auto& particle = system->getParticles(0)[0];
    EXPECT_FLOAT_EQ(particle.position.x, 100.0f);
    EXPECT_FLOAT_EQ(particle.velocity.y, 8.0f);
    EXPECT_FLOAT_EQ(particle.width, 4.0f);
    // Moving the node leaves emitted particles where they are.
    system->setPosition3D(Vec3(0, 0, 0));
    system->update(0.5f);
    EXPECT_FLOAT_EQ(system->getParticles(0)[0].position.x, 100.0f);
    // The force of -4 is scaled to -8, so after 0.5 seconds the speed is 8 - 4 = 4.
    EXPECT_FLOAT_EQ(system->getParticles(0)[0].velocity.y, 8.0f - 8.0f * 0.5f);
}

TEST_F(PUParticleSystem3DTest, ColourKeysFollowEachParticlesAge) {
    PUParticleSystem3D* system = load(effect("Point", "        affector Colour\n        {\n"
                                                      "            time_colour 1 0 0 1 0\n"
                                                      "            time_colour 0 1 1 1 1\n        }\n"
                                                      "        affector Scaler\n        {\n"
                                                      "            rate 2\n        }\n"));
    ASSERT_NE(system, nullptr);
    system->startParticleSystem();
    system->update(0.1f);
    system->update(0.5f);
    const auto& particle = system->getParticles(0).front();
    // Halfway between the keys, red goes from 1 to 0 and gives 0.5, blue stays 1, and alpha goes
    // from 1 to 0 and gives 0.5. The Scaler's rate of 2 over 0.5 seconds grows the width from 2 to
    // 3.
    EXPECT_NEAR(particle.colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(particle.colour.b, 1.0f, 1e-5f);
    EXPECT_NEAR(particle.colour.a, 0.5f, 1e-5f);
    EXPECT_NEAR(particle.width, 3.0f, 1e-5f);
}

TEST_F(PUParticleSystem3DTest, ValuesOutOfRangeAreBounded) {
    LogCapture log;
    PUParticleSystem3D* system = load(effect("Point", "", 1000000));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEffect().techniques[0].quota, PUParticleEffect::kMaxQuota);
    EXPECT_TRUE(log.contains("PUParticleEffect: system sparks asks for a quota of 1000000 particles; 100000 at most are kept"))
        << ::testing::PrintToString(log.lines());
    PUParticleSystem3D* nan = load(
        "system s\n{\n technique\n {\n  quota nan\n  default_particle_width -5\n  emitter Point\n  {\n"
        "   emission_rate 1e30\n   angle 720\n  }\n }\n}\n");
    ASSERT_NE(nan, nullptr);
    const auto& technique = nan->getEffect().techniques[0];
    EXPECT_EQ(technique.quota, 500u);
    EXPECT_FLOAT_EQ(technique.particleWidth, 0.0f);
    EXPECT_FLOAT_EQ(technique.emitters[0].rate, PUParticleEffect::kMaxRate);
    EXPECT_FLOAT_EQ(technique.emitters[0].angle, 180.0f);
}

TEST_F(PUParticleSystem3DTest, TheMaterialBesideTheEffectSetsTheBlend) {
    // Only the material named Spark, the one the script asks for, applies: its pass's scene_blend
    // add gives additive blending. Other's replace is ignored, and with no texture named the
    // technique has none.
    std::ofstream(dir.file("fx.material")) << "material Other\n{\n scene_blend replace\n}\n"
                                              "material Spark\n{\n technique\n {\n  pass\n  {\n"
                                              "   scene_blend add\n  }\n }\n}\n";
    PUParticleSystem3D* system = load(effect("Point"));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getBlendFunc(0), BlendFunc::ADDITIVE);
    EXPECT_EQ(system->getTexture(0), nullptr);
}

TEST(ParticleScriptTest, ReadsBlocksAndProperties) {
    ParticleScriptBlock root;
    std::string error;
    // "a x y" gives type a with names x and y, the // note is dropped from property p, and b with
    // its brace on the next line becomes a's child.
    ASSERT_TRUE(ParticleScript::parse("a x y {\n  p 1 2 // note\n  b\n  {\n  }\n}\n", &root, &error));
    ASSERT_EQ(root.children.size(), 1u);
    const ParticleScriptBlock& a = root.children[0];
    EXPECT_EQ(a.type, "a");
    EXPECT_EQ(a.names, (std::vector<std::string>{"x", "y"}));
    ASSERT_NE(a.find("p"), nullptr);
    EXPECT_EQ(*a.find("p"), (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(a.children.size(), 1u);
    EXPECT_EQ(a.children[0].type, "b");
    EXPECT_FALSE(ParticleScript::parse("a\n{\n", &root, &error));
    EXPECT_EQ(error, "line 2: a block of type 'a' is not closed");
}
