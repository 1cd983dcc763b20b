/*
 * Screenshot tests render small scenes through the real engine and check sampled window pixels.
 * The fixture assembles assets from component models, including a red box mesh, a pixel-font
 * label, a particle emitter and a looping billboard image. It then places them as entities in a
 * model scene. Each test runs the world for some frames and draws once. Scene points are then
 * projected through the active camera to window pixels and compared against colour thresholds or
 * against the background colour taken from a corner of the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "QVParticleEffectFiles.h"
#include "QVPixelFont.h"
#include "components/media/MediaTestSupport.h"
#include "engine/scene/Camera.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelLightSun.h"
#include "model/components/input/QVModelComponentLabel.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"
#include "model/references/QVAttributeMesh.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "model/resources/media/QVModelFont.h"
#include "world3d/entities/QVEntityCameraCc.h"

namespace media_screenshot_test {

// Scene positions are multiplied by this factor before projection, so a point at y = 2 is sampled
// at 100 engine units.
constexpr float kScale = 50.0f;

class MediaScreenshot : public MediaTest {
protected:
    // An entity of a new asset with the component models, placed in the scene.
    void place(QVModelScene& scene, const std::string& name, engine::Vec3 position,
               std::initializer_list<std::shared_ptr<QVModel>> components) {
        // The components belong to a newly registered asset, and the entity only references that
        // asset. Each call therefore creates its own asset under the given name.
        auto asset = registered<QVModelAssetObstacle>(name);
        for (const auto& component : components) asset->appendChild(component);
        auto entity = QVModel::makeModel<QVModelEntityAsset>(name, asset);
        entity->setPosition(position);
        scene.appendChild(entity);
    }

    std::shared_ptr<QVModel> redCube() {
        auto mesh = QVModel::makeModel<QVModelComponentAnimation3D>("Mesh");
        mesh->attributeAs<QVAttributeMesh>("Mesh")->setModel(boxMesh("Cube", 2.0f));
        mesh->attributeAs<QVAttributeColor>("Color")->setValue(engine::Color4F(255, 40, 40, 255), true);
        mesh->attributeAs<QVAttributeStringList>("Material")->setValue("kDefault", true);
        mesh->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        return mesh;
    }

    std::shared_ptr<QVModel> sign() {
        auto font = registered<QVModelFont>("Pixels");
        // A pixel font file is written at the font model's path, and the label selects the font by
        // its id written as a string.
        QVPixelFont::writeFont(fileFor(font->fontPath()), 4);
        auto label = QVModel::makeModel<QVModelComponentLabel>("Label");
        label->attributeAs<QVAttributeString>("Text")->setValue("HELLO", true);
        label->attributeAs<QVAttributeStringList>("Font")->setValue(std::to_string(font->id()), true);
        label->attributeAs<QVAttributeStringList>("Billboard Mode")->setValue("kPoint", true);
        label->attributeAs<QVAttributeBool>("Enabled")->setValue(true, true);
        return label;
    }

    std::shared_ptr<QVModel> sparks() {
        auto particles = QVModel::makeModel<QVModelComponentParticles>("Particles");
        QVParticleEffectFiles effect;
        effect.particleSize = 0.6f;
        effect.emissionRate = 120.0f;
        // The effect file is written at the component's effectPath, with a larger particle size
        // and a high emission rate so the sparks are visible after 40 frames.
        effect.write(folder_.file(particles->effectPath()), "pu_example.material");
        return particles;
    }

    // A spinning coin of one framed picture, shown on a billboard that faces the camera.
    std::shared_ptr<QVModel> coin() {
        auto face = registered<QVModelObjectImage>("Coin Face");
        // The image is 64×64 in gold with a darker rim of 6. Turning off stick-to-edge keeps the
        // picture placed as a free image rather than pinned to an edge.
        face->setImage(picture("Coin", QVMediaImage::framed(64, 64, {240, 200, 40, 255}, {160, 120, 20, 255}, 6)));
        face->setStickToEdge(false);
        auto animation = registered<QVModelAnimation>("Coin Spin");
        animation->setDuration(1.0f);
        animation->setLoop(true);
        animation->appendChild(face);
        auto component = QVModel::makeModel<QVModelComponentAnimation>("Coin");
        component->attributeAs<QVAttributeAnimation>("Animation")->setModel(animation);
        component->attributeAs<QVAttributeStringList>("Billboard Mode")->setValue("kPoint", true);
        return component;
    }

    std::array<int, 4> pixelAt(const engine::Camera& camera, engine::Vec3 point) const {
        const auto [x, y] = windowPixelOf(camera, point);
        return window->pixel(x, y);
    }

    // The largest difference from the background over a square around the point's pixel.
    int contrastAround(const engine::Camera& camera, engine::Vec3 point, int half, std::array<int, 4> background) {
        // Every second pixel is sampled in both directions across a square of side 2·half+1. The
        // score adds up the absolute RGB differences, so a pixel of (200,40,40) on a black
        // background scores 280, and the largest score is returned.
        const auto [cx, cy] = windowPixelOf(camera, point);
        int best = 0;
        for (int y = cy - half; y <= cy + half; y += 2)
            for (int x = cx - half; x <= cx + half; x += 2) {
                const std::array<int, 4> p = window->pixel(x, y);
                int difference = 0;
                for (int c = 0; c < 3; ++c) difference += std::abs(p[c] - background[c]);
                best = std::max(best, difference);
            }
        return best;
    }
};

TEST_F(MediaScreenshot, ShowsALitMeshALabelAndParticles) {
    auto scene = addScene("Media World");
    auto camera = QVModel::makeModel<QVModelCamera>("Camera");
    camera->setPosition(engine::Vec3(0, 4, 10));
    camera->setRotation(engine::Vec3(-20, 0, 0));
    camera->setProjection("kPerspective");
    scene->appendChild(camera);
    auto sun = QVModel::makeModel<QVModelLightSun>("Sun");
    sun->setRotation(engine::Vec3(-40, 20, 0));
    scene->appendChild(sun);
    place(*scene, "Crate", engine::Vec3(-3, 0, 0), {redCube()});
    place(*scene, "Sign", engine::Vec3(0, 2.5f, 0), {sign()});
    place(*scene, "Fountain", engine::Vec3(3, 0, 0), {sparks()});
    QVScreenScene3D* world = runWorld(scene);
    ASSERT_NE(world, nullptr);
    frames(40);
    window->draw();

    const engine::Camera& view = *world->getCameraEntity()->camera();
    // Pixel (4,4) is taken to be empty sky, and it is the reference colour for the contrast
    // checks.
    const std::array<int, 4> background = window->pixel(4, 4);
    // The 2-unit cube sits at y = 0, and its top face at y = 1 is the face lit by the sun.
    const std::array<int, 4> cube = pixelAt(view, engine::Vec3(-3, 1, 0) * kScale);
    EXPECT_GT(cube[0], 60) << "the lit top of the cube";
    EXPECT_GT(cube[0], cube[1] + 30) << "is red";
    EXPECT_GT(contrastAround(view, engine::Vec3(0, 2.5f, 0) * kScale, 40, background), 150) << "the label's glyphs";
    // The larger 60-pixel square and the lower threshold allow for sparks being scattered and
    // sparse.
    EXPECT_GT(contrastAround(view, engine::Vec3(3, 0.5f, 0) * kScale, 60, background), 60) << "the sparks";
}

// Seen from the side, a flat picture would be a line; on its billboard the
// coin turns its face to the camera.
TEST_F(MediaScreenshot, ShowsTheCoinFacingTheCameraFromTheSide) {
    auto scene = addScene("Coin World");
    auto camera = QVModel::makeModel<QVModelCamera>("Camera");
    camera->setPosition(engine::Vec3(8, 2, 0));
    // A yaw of 90° puts the camera on the +x side looking across the scene. The z axis then runs
    // sideways across the view, which is where the coin's width is measured.
    camera->setRotation(engine::Vec3(0, 90, 0));
    camera->setProjection("kPerspective");
    scene->appendChild(camera);
    place(*scene, "Coin", engine::Vec3(0, 2, 0), {coin()});
    QVScreenScene3D* world = runWorld(scene);
    ASSERT_NE(world, nullptr);
    frames(20);
    window->draw();

    const engine::Camera& view = *world->getCameraEntity()->camera();
    // A positive clip w means the point is in front of the camera, so the projected pixels that
    // follow are meaningful.
    const engine::Vec4 clip = view.getViewProjectionMatrix() * engine::Vec4(0, 2 * kScale, 0, 1);
    ASSERT_GT(clip.w, 0.0f) << "the coin is in front of the camera";
    const std::array<int, 4> middle = pixelAt(view, engine::Vec3(0, 2, 0) * kScale);
    EXPECT_GT(middle[0], 180) << "the coin's gold face";
    EXPECT_GT(middle[1], 130);
    EXPECT_LT(middle[2], 100);
    int goldAcross = 0;
    for (int dz = -20; dz <= 20; dz += 10) {
        // Here dz is in raw engine units and is not scaled by kScale. The five samples span 40
        // units across the face, and all of them must be gold.
        const std::array<int, 4> p = pixelAt(view, engine::Vec3(0, 2 * kScale, static_cast<float>(dz)));
        goldAcross += p[0] > 180 && p[2] < 100;
    }
    EXPECT_EQ(goldAcross, 5) << "a face, not an edge: gold across 40 units of its width";
}

}  // namespace media_screenshot_test
