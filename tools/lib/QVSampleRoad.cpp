/*
 * Builds the sample 3D road into a scene: three level sections whose borders chain the path, a
 * ground plane under them and a hinged gate. RoadBuilder holds the game builder and the scene by
 * reference and makes the asphalt picture once in its constructor, so every section's path shares
 * one sprite. Every model it makes goes through add into the game builder, and top-level objects
 * are also appended to the scene. QVSampleRoad::add clears the scene's randomized flag before
 * appending the sections in order.
 */
#include "QVSampleRoad.h"

#include "QVGameBuilder.h"
#include "QVSampleMedia.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "model/components/entities/QVModelEntityLinker.h"
#include "model/components/entities/QVModelLevelBorder.h"
#include "model/components/entities/QVModelLevelPath.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/references/QVAttributeEntityAsset.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/assets/QVModelAssetObstacle.h"

namespace {

// Values written to each border's "Border Type": 0 marks where a section starts, and 1 marks where
// it ends.
constexpr int kStartBorder = 0;
constexpr int kEndBorder = 1;

class RoadBuilder {
public:
    // The ground's and the road's tiles are small pictures: magnified near the
    // camera, where a software renderer's anisotropic filter then reads few texels.
    RoadBuilder(QVGameBuilder& game, QVModelScene& scene) : game_(game), scene_(scene) {
        // A 16 × 16 tile with a 1-pixel frame. It is made once and shared by every section's path.
        asphalt_ = game.addPicture("Road Texture", QVMediaImage::framed(16, 16, {70, 70, 80, 255}, {200, 180, 40, 255}, 1));
    }

    // A section from its start border to an end border `turn` degrees about y, `sideways` units aside.
    void addSection(const std::string& name, bool init, float sideways, float turn, const std::string& endShape) {
        auto section = QVModel::makeModel<QVModelLevelSection>(name);
        // Only "Road Start" is passed true here, so it alone is the init section.
        section->initSectionAttribute()->setValue(init, true);
        // Each start border sits at the section's origin, unturned, with index 0 and a strip
        // shape.
        section->appendChild(border(kStartBorder, 0, engine::Vec3(0, 0, 0), 0.0f, "kStrip"));
        // The end border lies kSectionLength ahead along −z, shifted sideways and turned about y.
        // For "Road Bend" it sits at (−4, 0, −20), turned 20 degrees, with index 255.
        section->appendChild(border(kEndBorder, 255, engine::Vec3(sideways, 0, -QVSampleRoad::kSectionLength), turn, endShape));
        auto road = QVModel::makeModel<QVModelLevelPath>(name + " Road");
        road->attributeAs<QVAttributeSprite>("Texture")->setSprite(asphalt_);
        // The path's physics flag is set, so the road takes part in collisions as well as drawing.
        road->attributeAs<QVAttributeBool>("Physics")->setValue(true, true);
        section->appendChild(road);
        add(road);
        scene_.appendChild(section);
        add(section);
    }

    void addGround() {
        auto ground = QVModel::makeModel<QVModelEntityGround>("Ground");
        // A 16 × 16 tile with a 2-pixel frame, made and registered here since only the ground uses
        // it.
        ground->attributeAs<QVAttributeSprite>("Texture")
            ->setSprite(game_.addPicture("Ground Texture", QVMediaImage::framed(16, 16, {60, 120, 50, 255}, {40, 90, 35, 255}, 2)));
        ground->attributeAs<QVAttributeFloat>("Width")->setValue(QVSampleRoad::kGroundWidth, true);
        ground->attributeAs<QVAttributeFloat>("Length")->setValue(QVSampleRoad::kGroundLength, true);
        // Just under the road. The seen part of the plane is drawn shifted by the ground's own place
        // along it, so the ground stays over the origin.
        ground->setPosition(engine::Vec3(0.0f, -0.05f, 0.0f));
        scene_.appendChild(ground);
        add(ground);
    }

    // A tall fixed post beside the road and an arm hinged to its top about z,
    // held out level at the start: gravity swings it to and fro across the view.
    void addHingedGate() {
        // All gate positions derive from the hinge point (4, 2, −4).
        const engine::Vec3 top = QVSampleRoad::kGateHinge;
        // The post is 2 units tall (top.y) and centred at y = 1, so its top meets the hinge at y =
        // 2. It spans x 3.75 to 4.25.
        auto post = placed("Gate Post", gatePart("Gate Post", "kStatic", {0.5f, top.y, 0.5f}, {120, 120, 130, 255}),
                           engine::Vec3(top.x, top.y * 0.5f, top.z));
        // The 1-unit arm is centred 0.75 right of the hinge, at x = 4.75, so it spans 4.25 to 5.25
        // and starts at the post's right face. It is dynamic, so gravity swings it.
        auto arm = placed("Gate Arm", gatePart("Gate Arm", "kDynamic", {1.0f, 0.5f, 0.5f}, QVSampleRoad::kArmColor),
                          engine::Vec3(top.x + QVSampleRoad::kArmReach, top.y, top.z));
        // The linker joins post (A) and arm (B) with a hinge about z, placed at the post's top, so
        // the arm pivots in the x–y plane.
        auto hinge = QVModel::makeModel<QVModelEntityLinker>("Gate Hinge");
        hinge->attributeAs<QVAttributeStringList>("Type")->setValue("kHinge", true);
        hinge->attributeAs<QVAttributeStringList>("Hinge Axis")->setValue("kZ", true);
        hinge->attributeAs<QVAttributeEntityAsset>("Entity A")->setModel(post);
        hinge->attributeAs<QVAttributeEntityAsset>("Entity B")->setModel(arm);
        hinge->setPosition(top);
        scene_.appendChild(hinge);
        add(hinge);
    }

private:
    // Builds one gate asset: a box mesh of the given size and a cube body of half that size, with
    // the given body type. Both the asset and its body are registered here.
    std::shared_ptr<QVModelAssetObstacle> gatePart(const std::string& name, const char* type, const engine::Vec3& size,
                                                   const engine::Color4F& color) {
        auto post = QVModel::makeModel<QVModelAssetObstacle>(name);
        post->appendChild(QVSampleMedia::boxOf(game_, name + " Mesh", size, color));
        auto body = QVModel::makeModel<QVModelComponentPhysics3D>(name + " Body");
        body->attributeAs<QVAttributeStringList>("Object Type")->setValue(type, true);
        body->attributeAs<QVAttributeStringList>("Collision Shape")->setValue("kCubeShape", true);
        body->attributeAs<QVAttributeVector3D>("Scale")->setValue(size * 0.5f, true);
        body->attributeAs<QVAttributeStringList>("Affected Asset")->setValue("0", true);
        post->appendChild(body);
        add(post);
        add(body);
        return post;
    }

    // Makes a border with no name. Its position and y-only rotation are relative to the section it
    // is appended to.
    std::shared_ptr<QVModelLevelBorder> border(int type, int index, const engine::Vec3& position, float turn,
                                               const std::string& shape) {
        auto border = QVModel::makeModel<QVModelLevelBorder>("");
        border->attributeAs<QVAttributeInt>("Border Type")->setValue(type, true);
        border->attributeAs<QVAttributeInt>("Border Index")->setValue(index, true);
        border->attributeAs<QVAttributeStringList>("Draw Shape")->setValue(shape, true);
        border->setPosition(position);
        border->setRotation(engine::Vec3(0.0f, turn, 0.0f));
        add(border);
        return border;
    }

    // Places one entity of the asset in the scene and returns it, so the hinge can refer to both
    // gate parts.
    std::shared_ptr<QVModelEntityAsset> placed(const std::string& name, const std::shared_ptr<QVModelAssetObstacle>& asset,
                                               const engine::Vec3& position) {
        auto entity = QVModel::makeModel<QVModelEntityAsset>(name, asset);
        entity->setPosition(position);
        scene_.appendChild(entity);
        add(entity);
        return entity;
    }

    // Registers a model with the game only. Appending it to a parent is left to the caller.
    void add(std::shared_ptr<QVModel> model) { game_.addModel(std::move(model)); }

    QVGameBuilder& game_;
    QVModelScene& scene_;
    std::shared_ptr<QVModelSpriteContainer> asphalt_;
};

}  // namespace

// The three sections are appended in path order: start, bend, then a tunnel whose end border has a
// cube-inside shape.
void QVSampleRoad::add(QVGameBuilder& game, QVModelScene& scene) {
    scene.scenesRandomizedAttribute()->setValue(false, true);
    RoadBuilder road(game, scene);
    road.addSection("Road Start", true, 0.0f, 0.0f, "kStrip");
    road.addSection("Road Bend", false, -4.0f, 20.0f, "kStrip");
    road.addSection("Road Tunnel", false, 2.0f, -10.0f, "kCubeInside");
    road.addGround();
    road.addHingedGate();
}
