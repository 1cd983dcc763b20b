/*
 * Checks the order and the conditions in which a 3D world runs its render passes during a visit. A
 * PassProbe child logs the world's current pass each time it is visited, so the log shows which
 * passes ran and in what order. visitWith sets the visiting camera, visits, keeps a copy of the
 * renderer's execution order and renders. Shadow passes are added with a separate orthographic
 * light camera.
 */
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Camera.h"
#include "model/attributes/QVAttributeBool.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/render/QVForwardPass.h"
#include "world3d/render/QVShadowmapPass.h"
#include "world3d/render/effects/QVFboPostEffectsPass.h"

namespace {

// Writes which pass runs whenever the world visits it, and whether the renderer is flat.
class PassProbe : public engine::Node {
public:
    static PassProbe* create(const QVScreenScene3D* world, std::vector<std::string>* log) {
        auto* probe = new PassProbe();
        probe->world_ = world;
        probe->log_ = log;
        probe->init();
        // Handed to the autorelease pool; start adds it as a child of the world right after.
        probe->autorelease();
        return probe;
    }

    void visit(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
        const QVBaseRenderPass* pass = world_->currentPass();
        // Logs "none" when no pass is current, "shadow" for a shadowmap pass and "forward" for any
        // other pass type.
        std::string entry = !pass ? "none" : pass->getTypeId() == QVShadowmapPass::staticTypeId() ? "shadow" : "forward";
        if (renderer->is2DOnly()) entry += " 2D";
        log_->push_back(entry);
        engine::Node::visit(renderer, transform, flags);
    }

private:
    const QVScreenScene3D* world_ = nullptr;
    std::vector<std::string>* log_ = nullptr;
};

class RenderPasses : public WorldTest {
protected:
    QVScreenScene3D* start(bool essential2D = false) {
        auto scene = addScene("World");
        // Essential Mode and 2D Mode are set together from one flag.
        scene->attributeAs<QVAttributeBool>("Essential Mode")->setValue(essential2D, true);
        scene->attributeAs<QVAttributeBool>("2D Mode")->setValue(essential2D, true);
        world_ = run(scene);
        if (world_) world_->addChild(PassProbe::create(world_, &log_));
        return world_;
    }

    std::vector<std::string> visitWith(engine::Camera* camera) {
        log_.clear();
        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        // The camera is set only for this visit and cleared after it, so no visit inherits
        // another's camera.
        engine::Camera::setVisitingCamera(camera);
        world_->visit(renderer, engine::Mat4::IDENTITY, 0);
        engine::Camera::setVisitingCamera(nullptr);
        // The execution order is copied before render runs, so tests can inspect the commands this
        // visit queued.
        order_ = renderer->getExecutionOrder();
        renderer->render();
        return log_;
    }

    engine::Camera* worldCamera() const { return world_->getCameraEntity()->camera(); }

    engine::Camera* lightCamera() {
        // Each call adds a new orthographic camera to the world, for use as a shadow pass's light.
        engine::Camera* light = engine::Camera::createOrthographic(1, 1, 0, 1);
        world_->addChild(light);
        return light;
    }

    QVScreenScene3D* world_ = nullptr;
    std::vector<std::string> log_;
    std::vector<engine::RenderCommand*> order_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(RenderPasses, TheWorldCameraRunsTheShadowPassBeforeTheForwardPass) {
    ASSERT_NE(start(), nullptr);
    // Without a shadow pass the world has only the forward pass, visited once.
    EXPECT_EQ(visitWith(worldCamera()), Log{"forward"});
    QVShadowmapPass* shadow = world_->addShadowmapPass(lightCamera(), 64, 64);
    ASSERT_EQ(world_->renderPasses().size(), 2u);
    EXPECT_EQ(world_->renderPasses().front().get(), shadow);
    // A second add returns the existing pass, so the list stays at two.
    EXPECT_EQ(world_->addShadowmapPass(lightCamera(), 64, 64), shadow);
    EXPECT_EQ(visitWith(worldCamera()), (Log{"shadow", "forward"}));
    // No pass stays current once the visit ends.
    EXPECT_EQ(world_->currentPass(), nullptr);
}

TEST_F(RenderPasses, TheShadowPassDrawsBetweenItsTargetsBeginAndEndCommands) {
    ASSERT_NE(start(), nullptr);
    QVShadowmapPass* shadow = world_->addShadowmapPass(lightCamera(), 64, 64);
    ASSERT_NE(shadow->getDepthTarget(), nullptr);
    visitWith(worldCamera());
    ASSERT_GE(order_.size(), 2u);
    // The first queued command is a custom, opaque 3D command; after render the depth target is no
    // longer rendering and holds a framebuffer.
    EXPECT_EQ(order_.front()->getType(), engine::RenderCommand::Type::CUSTOM);
    EXPECT_TRUE(order_.front()->is3D());
    EXPECT_FALSE(order_.front()->isTransparent());
    EXPECT_FALSE(shadow->getDepthTarget()->isRendering());
    EXPECT_NE(shadow->getDepthTarget()->getFrameBuffer(), 0u);
}

TEST_F(RenderPasses, ConditionsThatSkipTheShadowPassOrThePassLoop) {
    ASSERT_NE(start(), nullptr);
    world_->addShadowmapPass(lightCamera(), 64, 64);
    world_->setShadowsEnabled(false);
    // Disabling shadows skips the shadow pass but keeps the forward one.
    EXPECT_EQ(visitWith(worldCamera()), Log{"forward"});
    world_->setShadowsEnabled(true);
    // With no camera, or a camera other than the world's, the probe is visited once with no pass
    // current.
    EXPECT_EQ(visitWith(nullptr), Log{"none"});
    EXPECT_EQ(visitWith(lightCamera()), Log{"none"});
}

TEST_F(RenderPasses, AnEssentialFlatWorldVisitsItsNodesTwoDimensionally) {
    ASSERT_NE(start(true), nullptr);
    EXPECT_EQ(visitWith(nullptr), Log{"none 2D"});
    // The renderer is flat only during the world's visit, and its flag is false again afterwards.
    EXPECT_FALSE(engine::Director::getInstance()->getRenderer()->is2DOnly());
    // The world camera runs the forward pass, still drawn flat.
    EXPECT_EQ(visitWith(worldCamera()), Log{"forward 2D"});
}

TEST_F(RenderPasses, TheQueueNeverHoldsAPostEffectsPass) {
    ASSERT_NE(start(), nullptr);
    world_->addShadowmapPass(lightCamera(), 64, 64);
    // Adding a shadow pass puts no post-effects pass in the list.
    for (const auto& pass : world_->renderPasses())
        EXPECT_NE(pass->getTypeId(), QVFboPostEffectsPass::staticTypeId());
}
