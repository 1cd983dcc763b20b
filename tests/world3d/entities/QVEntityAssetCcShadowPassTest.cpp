/*
 * Checks that a shadowmap pass leaves out non-casting and blended meshes of an asset entity but
 * draws all visible ones in the forward pass, frame after frame. NamedMesh stands in for the
 * animation component and turns its model name into shadow, blend and visibility settings. Each
 * NamedMesh puts a SeenSprite under its node, which logs the pass it was visited in. The test sets
 * NamedMesh's world before building the entity, adds a light camera with a shadow pass, then
 * visits and renders two frames.
 */
#include <gtest/gtest.h>

#include "components/QVComponentAnimation3D.h"
#include "world3d/QVSprite3D.h"
#include "components/QVComponentFactory.h"
#include "engine/3d/Sprite3D.h"
#include "engine/base/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Camera.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/render/QVShadowmapPass.h"

namespace {

// A mesh node that writes whether it was visible at each visit, and in which pass.
class SeenSprite : public engine::Sprite3D {
public:
    static SeenSprite* create(std::string name, const QVScreenScene3D** world, std::vector<std::string>* log) {
        auto* sprite = new SeenSprite();
        sprite->init();
        sprite->name_ = std::move(name);
        sprite->world_ = world;
        sprite->log_ = log;
        sprite->autorelease();
        return sprite;
    }
    void visit(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
        // Only visible visits are logged, and only while a world is set. world_ points at
        // NamedMesh::world, so the current value is read at each visit and clearing it in TearDown
        // stops logging.
        if (isVisible() && *world_) {
            // A current pass with the shadowmap type id counts as shadow; no pass or any other
            // pass counts as forward.
            const bool shadow = (*world_)->currentPass() &&
                                (*world_)->currentPass()->getTypeId() == QVShadowmapPass::staticTypeId();
            log_->push_back(std::string(shadow ? "shadow " : "forward ") + name_);
        }
        // The base visit runs in every case, whether or not anything was logged.
        engine::Sprite3D::visit(renderer, transform, flags);
    }

private:
    std::string name_;
    const QVScreenScene3D** world_ = nullptr;
    std::vector<std::string>* log_ = nullptr;
};

// The mesh's name says its settings: "caster", "non-caster", "blended" (a blended caster) or "hidden".
class NamedMesh : public QVComponentAnimation3D {
public:
    static inline const QVScreenScene3D* world = nullptr;
    static inline std::vector<std::string> log;

    void attachToCompound(QVCompound* compound) override {
        QVComponentAnimation3D::attachToCompound(compound);
        const std::string name = model()->name();
        // Only "non-caster" turns castShadow_ off; "blended" stays a caster but gets additive
        // blending.
        castShadow_ = name != "non-caster";
        // The mesh node the entity hides carries the sprite that logs its draws.
        sprite_ = QVSprite3D::create();
        // Retained so it survives the autorelease pool until the test adds it under the entity.
        sprite_->retain();
        sprite_->addChild(SeenSprite::create(name, &world, &log));
        sprite_->setBlendFunc(name == "blended" ? engine::BlendFunc::ADDITIVE : engine::BlendFunc::DISABLE);
        sprite_->setVisible(name != "hidden");
    }
};

class ShadowPassHiding : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (IsSkipped()) return;
        QVComponentFactory::addKind(QVModelComponentAnimation3D::staticTypeId(), [] { return new NamedMesh(); });
        NamedMesh::log.clear();
    }
    void TearDown() override {
        QVComponentFactory::removeKind(QVModelComponentAnimation3D::staticTypeId());
        // Cleared before the world is torn down, so no SeenSprite reads it after this test.
        NamedMesh::world = nullptr;
        WorldTest::TearDown();
    }
};

}  // namespace

TEST_F(ShadowPassHiding, MeshesThatCastNoShadowAreHiddenInTheShadowPassOnly) {
    QVScreenScene3D* world = run(addScene("World"));
    ASSERT_NE(world, nullptr);
    NamedMesh::world = world;
    auto asset = QVModel::makeModel<QVModelAssetObstacle>("Crate");
    for (const char* name : {"caster", "non-caster", "blended", "hidden"})
        asset->appendChild(QVModel::makeModel<QVModelComponentAnimation3D>(name));
    QVEntityAssetCc* entity = QVEntityAssetCc::create(QVModel::makeModel<QVModelEntityAsset>("", asset), world);
    world->addChild(entity);
    // The named meshes make their nodes themselves, so they join the entity here.
    for (QVComponent* component : entity->meshComponents())
        entity->addChild(static_cast<QVComponentAnimation3D*>(component)->sprite());
    // An orthographic light of 1 by 1 with near 0 and far 1, rendering a 32 by 32 shadow map.
    engine::Camera* light = engine::Camera::createOrthographic(1, 1, 0, 1);
    world->addChild(light);
    world->addShadowmapPass(light, 32, 32);

    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    // The world's camera is the visiting camera only around the visit and is cleared before
    // rendering.
    engine::Camera::setVisitingCamera(world->getCameraEntity()->camera());
    world->visit(renderer, engine::Mat4::IDENTITY, 0);
    engine::Camera::setVisitingCamera(nullptr);
    renderer->render();

    // The shadow pass comes first and draws only the caster: the non-caster and the blended caster
    // are left out, and the hidden mesh appears in neither pass.
    EXPECT_EQ(NamedMesh::log, (std::vector<std::string>{"shadow caster", "forward caster", "forward non-caster",
                                                         "forward blended"}));
    NamedMesh::log.clear();
    engine::Camera::setVisitingCamera(world->getCameraEntity()->camera());
    world->visit(renderer, engine::Mat4::IDENTITY, 0);
    engine::Camera::setVisitingCamera(nullptr);
    renderer->render();
    // What the shadow pass hid is shown again: the next frame draws the same.
    EXPECT_EQ(NamedMesh::log.size(), 4u);
}
