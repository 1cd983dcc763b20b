/*
 * Tests the particle effect object, which turns each textured emitter child of a particles model
 * into an engine ParticleSystemQuad. Emitter textures come from a sprite container whose 4×4 PNG
 * is written into a temporary folder. Emitters without a texture make nothing, and ones the engine
 * refuses are logged. Outside a world the object holds its systems; after setWorldLayer the
 * systems move to that layer, follow the object's position and are stepped by its update.
 * Visibility, alpha, stopEmitters and resume act on every system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "QVMediaImage.h"
#include "engine/2d/ParticleSystemQuad.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/gameplay/QVModelObjectParticles.h"
#include "model/objects/gameplay/QVModelObjectParticlesEmitter.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "objects/QVPObjectAssetParticles.h"
#include "screens/World2DTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

// Particles models whose emitters have a small written picture, in a
// folder the test runs in; a world is made when a test asks for one.
class ParticlesObject : public World2DTest {
protected:
    // Cached, so every emitter in a test shares one registered container and the PNG is written
    // once, under the sprite's image path in the test folder.
    std::shared_ptr<QVModelSpriteContainer> spark() {
        if (sparkPicture) return sparkPicture;
        auto sprite = registered<QVModelSprite>("Spark");
        sprite->attributeAs<QVAttributeSize>("Size")->setValue(engine::Size(4, 4), true);
        const std::filesystem::path path = folder.path() + "/" + sprite->imagePath();
        std::filesystem::create_directories(path.parent_path());
        QVMediaImage::solid(4, 4, {255, 200, 40, 255}).writePng(path);
        sparkPicture = registered<QVModelSpriteContainer>("Spark");
        sparkPicture->appendChild(sprite);
        return sparkPicture;
    }

    // A total of 0 is how AnEmitterTheEngineRefuses... gets an emitter the engine will not
    // initialise. The position (10, 20) is the system's offset from the object.
    std::shared_ptr<QVModelObjectParticlesEmitter> emitter(bool textured = true, float total = 40.0f) {
        auto e = registered<QVModelObjectParticlesEmitter>("Flame");
        if (textured) e->texture()->setSprite(spark());
        e->totalParticles()->setValue(total, true);
        e->emissionRate()->setValue(20.0f, true);
        e->setPosition({10, 20});
        return e;
    }

    QVPObjectAssetParticles* particles(std::initializer_list<std::shared_ptr<QVModelObjectParticlesEmitter>> list) {
        auto model = registered<QVModelObjectParticles>("Fire");
        for (const auto& e : list) model->appendChild(e);
        return dynamic_cast<QVPObjectAssetParticles*>(QVPObjectAsset::create(model));
    }

    TempDirectory folder{TempDirectory::Options{true}};
    std::shared_ptr<QVModelSpriteContainer> sparkPicture;
};

}  // namespace

TEST_F(ParticlesObject, EachTexturedEmitterGetsAConfiguredSystem) {
    auto flame = emitter();
    flame->blendAdditive()->setValue(true, true);
    flame->life()->setValue(2.0f, true);
    flame->life()->setVariableValue(0.5f, true);
    flame->positionType()->setValue("kCCPositionTypeGrouped", true);
    LogCapture log;
    QVPObjectAssetParticles* fire = particles({flame, emitter(false)});
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->typeFlags(), QVPObject::kEffect);
    // The second emitter has no texture, so only the first makes a system, and no log line is
    // written for the skipped one.
    ASSERT_EQ(fire->emitters().size(), 1u) << "the emitter without a texture makes nothing";
    EXPECT_TRUE(log.lines().empty());
    // Each entry pairs something with its system; the system is the second member.
    engine::ParticleSystemQuad* system = fire->emitters()[0].second;
    EXPECT_EQ(system->getParent(), fire) << "outside a world the object holds its systems";
    EXPECT_EQ(system->getTotalParticles(), 40);
    EXPECT_EQ(system->getEmissionRate(), 20.0f);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getLife(), 2.0f);
    EXPECT_EQ(system->getLifeVar(), 0.5f);
    EXPECT_EQ(system->getDuration(), engine::ParticleSystemQuad::DURATION_INFINITY);
    EXPECT_EQ(system->getPositionType(), engine::ParticleSystemQuad::PositionType::GROUPED);
    EXPECT_EQ(system->getPosition(), engine::Vec2(10, 20));
    EXPECT_NE(system->getTexture(), nullptr);
}

TEST_F(ParticlesObject, AnEmitterTheEngineRefusesIsLogged) {
    LogCapture log;
    QVPObjectAssetParticles* fire = particles({emitter(true, 0.0f)});
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->emitters().empty());
    EXPECT_TRUE(log.contains("QVPObjectAssetParticles::createEmitter - unable to init emitter"));
}

TEST_F(ParticlesObject, InAWorldTheSystemsDrawAtTheFieldZOrderOrOneBelowForZeroAndFollowTheObject) {
    makeWorld();
    engine::Node* camera = world->gameFieldCamera();
    // A z order of 0 puts the systems at -1, one below the field, while any other z order such as
    // 5 is kept.
    for (int z : {0, 5}) {
        QVPObjectAssetParticles* fire = particles({emitter()});
        camera->addChild(fire, z);
        fire->setPosition(200, 100);
        fire->setWorldLayer(camera);
        engine::ParticleSystemQuad* system = fire->emitters()[0].second;
        EXPECT_EQ(system->getParent(), camera);
        fire->update(0.5f);
        EXPECT_EQ(system->getLocalZOrder(), z == 0 ? -1 : 5) << z;
        // The object's (200, 100) plus the emitter's (10, 20).
        EXPECT_EQ(system->getPosition(), engine::Vec2(210, 120));
        // At 20 particles a second, half a second of stepping must have emitted some.
        EXPECT_GT(system->getParticleCount(), 0) << "the object steps its systems";
        // Removed so the next pass starts with only its own object on the camera.
        fire->removeFromParentAndCleanup(true);
    }
}

TEST_F(ParticlesObject, HidingInAWorldStopsEmittingAndShowingRestoresTheRate) {
    makeWorld();
    QVPObjectAssetParticles* fire = particles({emitter()});
    world->gameFieldCamera()->addChild(fire);
    fire->setWorldLayer(world->gameFieldCamera());
    engine::ParticleSystemQuad* system = fire->emitters()[0].second;
    // Hiding sets the rate to 0, and showing restores the model's 20.
    fire->setVisible(false);
    EXPECT_EQ(system->getEmissionRate(), 0.0f);
    fire->setVisible(true);
    EXPECT_EQ(system->getEmissionRate(), 20.0f);
}

TEST_F(ParticlesObject, AlphaScalesTheColoursAndStopAndResumeDriveEmission) {
    auto flame = emitter();
    QVPObjectAssetParticles* fire = particles({flame});
    engine::ParticleSystemQuad* system = fire->emitters()[0].second;
    // Alpha 0.5 halves the colour and alpha of both the start colour (the model's colour at 0) and
    // the end colour (its colour at 1).
    fire->setAlpha(0.5f);
    const engine::Color4F start = flame->getColorAt(0.0f);
    EXPECT_FLOAT_EQ(system->getStartColor().r, start.r * 0.5f);
    EXPECT_FLOAT_EQ(system->getStartColor().a, start.a * 0.5f);
    EXPECT_FLOAT_EQ(system->getEndColor().a, flame->getColorAt(1.0f).a * 0.5f);
    fire->stopEmitters();
    EXPECT_FALSE(system->isActive());
    // Resume reactivates the system, but with no update between there are no particles yet.
    fire->resume();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticlesObject, OutsideAWorldItUndoesMostOfItsHoldersScale) {
    struct Case {
        engine::Vec2 holder;
        engine::Vec2 expected;
    };
    // Holder scale 4 is fully undone to 0.25, 0.5 becomes 1.5 rather than 2, and a negative holder
    // scale keeps its sign: -2 gives -0.5.
    const Case cases[] = {{{0.5f, 0.5f}, {1.5f, 1.5f}}, {{4, 4}, {0.25f, 0.25f}}, {{-2, 2}, {-0.5f, 0.5f}}};
    for (const Case& c : cases) {
        engine::Node* holder = engine::Node::create();
        holder->setScaleX(c.holder.x);
        holder->setScaleY(c.holder.y);
        QVPObjectAssetParticles* fire = particles({emitter()});
        holder->addChild(fire);
        // The compensation is applied only on update, so the test calls it once after adding the
        // object to its holder.
        fire->update(0.0f);
        EXPECT_FLOAT_EQ(fire->getScaleX(), c.expected.x) << c.holder.x;
        EXPECT_FLOAT_EQ(fire->getScaleY(), c.expected.y) << c.holder.y;
    }
}
