/*
 * Shows a ground entity: a node held at scale 50 that carries a two-triangle quad drawn as a
 * backdrop with a ground shader program state. Unless the type is "kNoGround" or no physics world
 * exists, it also has a static Bullet body: an infinite plane when width and length are both zero,
 * otherwise a flat box. The entity serves as the body's motion state, so Bullet reads and writes
 * its transform through getWorldTransform and setWorldTransform. On each update the part of the
 * ground plane under the camera's four corner rays is measured in the node's axes and sent to the
 * shader as borderCorners. Model changes refresh the matching uniforms or move the body.
 */
#include "world3d/entities/QVEntityGroundCc.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/3d/Mesh.h"
#include "engine/math/Plane.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Material.h"
#include "engine/scene/Camera.h"
#include "model/QVBaseAttribute.h"
#include "model/components/entities/QVModelEntityGround.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "world3d/QVAlwaysVisibleSprite3D.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityCameraCc.h"
#include "world3d/path/QVLevelPathShapeCc.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"
#include "world3d/render/QVGenericPrograms.h"
#include "world3d/render/QVShadowmapPass.h"

namespace {

constexpr float kGroundScale = 50.0f;
constexpr int kStaticGroup = 2;
constexpr int kStaticMask = 5;
constexpr unsigned short kWorldCameraMask = 2;
// Beyond the horizon, or behind the camera, a perspective corner ray reaches this far.
constexpr float kPerspectiveReach = 50000.0f;
constexpr float kOrthographicReach = 100000.0f;
// Any distance smaller than this in magnitude counts as zero in reachAlong.
constexpr float kTinyDistance = 1.1920929e-7f;

// Position, normal, u, v.
const std::vector<float> kQuadVertices = {
    -1, 0, 1,  0, 1, 0, 0, 0,
    1,  0, 1,  0, 1, 0, 1, 0,
    -1, 0, -1, 0, 1, 0, 0, 1,
    1,  0, -1, 0, 1, 0, 1, 1,
};
// Two triangles, 0-1-3 and 0-3-2, cover the quad from -1 to 1 in x and z at y 0. Each vertex has 8
// floats, matching the stride given to Mesh::create.
const engine::Mesh::IndexArray kQuadIndices = {0, 1, 3, 0, 3, 2};

engine::Vec4 colorUniform(const engine::Color4F& color) {
    // Each component is divided by 255, e.g. 255 gives 1.0 and 128 about 0.502.
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

float reachAlong(float distance, bool perspective) {
    if (std::fabs(distance) < kTinyDistance) distance = 0.0f;
    if (!perspective) return std::clamp(distance, -kOrthographicReach, kOrthographicReach);
    // A hit behind the camera, at zero or NaN distance, or farther than the reach is pushed out to
    // the reach. For example, 300 stays 300, while -20 and 70000 both become 50000. Orthographic
    // distances are only clamped, so -20 stays -20.
    if (distance > kPerspectiveReach || !(distance > 0.0f)) return kPerspectiveReach;
    return distance;
}

}  // namespace

QVEntityGroundCc* QVEntityGroundCc::create(const std::shared_ptr<QVModelEntityGround>& model, QVScreenScene3D* scene) {
    auto* ground = new QVEntityGroundCc(model, scene);
    ground->autorelease();
    return ground;
}

QVEntityGroundCc::QVEntityGroundCc(const std::shared_ptr<QVModelEntityGround>& model, QVScreenScene3D* scene)
    : QVEntityCc(model, scene) {
    // Set before the body exists so the body's user pointer, &physicsOwner_, already names this
    // ground.
    physicsOwner_.ground = this;
    // The node always stays at scale 50 whatever the model's scale; attributeChanged restores this
    // after a "Scale" change.
    setScaleX(kGroundScale);
    setScaleY(kGroundScale);
    setScaleZ(kGroundScale);
    // Without a model, the program state, body and sprite all stay null, and the members that use
    // them check for that.
    if (!model) return;
    programState_ = createGroundProgramState();
    // Retained here and released in the destructor, so it lives as long as the ground.
    if (programState_) programState_->retain();
    setMaterialUniforms();
    makeBody();
    makePlaneSprite();
    // Must come after makePlaneSprite so the sprite exists to take the image.
    setTexture(model->texture());
    // Runs last because a "kNoTexture" type clears the texture that setTexture just set.
    applyGroundType(model->groundType());
}

QVEntityGroundCc::~QVEntityGroundCc() {
    // The body leaves the world before it is deleted, so the world keeps no pointer to a freed
    // body.
    leavePhysicsWorld();
    if (programState_) programState_->release();
}

const QVModelEntityGround& QVEntityGroundCc::groundModel() const {
    // The static_cast relies on the constructor receiving a QVModelEntityGround.
    return static_cast<const QVModelEntityGround&>(*getModel());
}

void QVEntityGroundCc::setMaterialUniforms() {
    if (!programState_) return;
    const QVModelEntityGround& model = groundModel();
    programState_->setUniformVec4("diffuseColor", colorUniform(model.color()));
    programState_->setUniformVec2("size", engine::Vec2(model.width(), model.length()));
    programState_->setUniformFloat("incandescence", 0.0f);
    programState_->setUniformFloat("specularIntensity", 0.0f);
    programState_->setUniformFloat("specularHardness", 0.0f);
    programState_->setUniformVec2("textureScale", model.textureScale());
    programState_->setUniformVec2("textureOffset", model.textureOffset());
    // Only whether a texture container exists; setTexture later decides this from the actual image
    // and the ground type.
    setHasTexture(model.texture() != nullptr);
}

// Without a program state (no world running) there is nothing to draw the quad with.
void QVEntityGroundCc::makePlaneSprite() {
    if (!programState_) return;
    engine::Mesh* mesh = engine::Mesh::create(kQuadVertices, 8, kQuadIndices, QVLevelPathShapeCc::vertexAttributes());
    planeSprite_ = QVAlwaysVisibleSprite3D::create();
    // If either creation fails the ground has no visible quad, and setTexture and update skip the
    // sprite.
    if (!mesh || !planeSprite_) {
        planeSprite_ = nullptr;
        return;
    }
    mesh->setTransparent(false);
    // Everything on the ground covers it: drawn after the other opaque meshes,
    // its covered pixels fail the depth test before its texture is read.
    mesh->setBackdrop(true);
    planeSprite_->addMesh(mesh);
    planeSprite_->setBlendFunc(engine::BlendFunc::DISABLE);
    planeSprite_->setMaterial(engine::Material::createWithGLStateProgram(programState_));
    planeSprite_->setGlobalZOrder(getGlobalZOrder());
    planeSprite_->setLightMask(1);
    addChild(planeSprite_);
}

void QVEntityGroundCc::makeBody() {
    const QVModelEntityGround& model = groundModel();
    // Kept so leavePhysicsWorld removes the body from the same world it joined.
    world_ = scene() ? scene()->getPhysicsWorld() : nullptr;
    if (model.groundType() == "kNoGround" || !world_) return;
    // The plane faces +y through the origin. btBoxShape takes half extents, so the box reaches
    // ±width in x and ±length in z and has no thickness.
    if (model.length() == 0.0f && model.width() == 0.0f)
        collisionShape_ = new btStaticPlaneShape(btVector3(0, 1, 0), 0);
    else
        collisionShape_ = new btBoxShape(btVector3(model.width(), 0, model.length()));
    // A mass of zero makes the body static, and passing this as the motion state makes Bullet
    // fetch the start transform from getWorldTransform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, this, collisionShape_, btVector3(0, 0, 0));
    body_ = new btRigidBody(info);
    body_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    body_->setUserPointer(&physicsOwner_);
    world_->addRigidBody(body_, kStaticGroup, kStaticMask);
}

void QVEntityGroundCc::leavePhysicsWorld() {
    // Removal needs both pointers; deleting null pointers does nothing, so calling this twice, or
    // after a failed makeBody, is harmless.
    if (body_ && world_) world_->removeRigidBody(body_);
    delete body_;
    delete collisionShape_;
    body_ = nullptr;
    collisionShape_ = nullptr;
    world_ = nullptr;
}

void QVEntityGroundCc::getWorldTransform(btTransform& transform) const { transform = getPhysicsTransform(false); }

void QVEntityGroundCc::setWorldTransform(const btTransform& transform) {
    const btVector3& origin = transform.getOrigin();
    // The inverse of the 0.02 in getPhysicsTransform, e.g. a Bullet origin of (2, 0, 1) gives a
    // node position of (100, 0, 50).
    setPosition3D(engine::Vec3(origin.x(), origin.y(), origin.z()) * kWorldScale);
    const btQuaternion rotation = transform.getRotation();
    setRotationQuat(engine::Quaternion(rotation.x(), rotation.y(), rotation.z(), rotation.w()));
}

void QVEntityGroundCc::setHasTexture(bool hasTexture) {
    hasTexture_ = hasTexture;
    if (programState_) programState_->setUniformInt("hasTexture", hasTexture ? 1 : 0);
}

void QVEntityGroundCc::setTexture(const std::shared_ptr<QVModelSpriteContainer>& texture) {
    texture_ = texture;
    engine::Texture2D* image = texture ? texture->getTexture(0) : nullptr;
    // A "kNoTexture" ground ignores even a loaded image, yet texture_ still keeps the container.
    if (!image || groundModel().groundType() == "kNoTexture") {
        setHasTexture(false);
        return;
    }
    if (planeSprite_) planeSprite_->setTextureRecursive(image);
    setHasTexture(true);
}

void QVEntityGroundCc::applyGroundType(const std::string& type) {
    // Either a "kNoGround" type or the model's hidden flag hides the whole node, quad included.
    const bool hidden = type == "kNoGround" || groundModel().hidden();
    setVisible(!hidden);
    if (!hidden && type == "kNoTexture") setTexture(nullptr);
}

void QVEntityGroundCc::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    // The base class moves the node first and sets the model's scale, which the "Scale" branch
    // then overrides.
    QVEntityCc::attributeChanged(attribute, changeKind);
    if (!attribute || !getModel()) return;
    const QVModelEntityGround& model = groundModel();
    const std::string& name = attribute->name();
    if (name == "Position" || name == "Rotation") {
        // A static body is never moved by Bullet, so it has to follow the node here.
        if (body_) body_->setWorldTransform(getPhysicsTransform(false));
    } else if (name == "Scale") {
        // The quad keeps its own scale; the model's scale is not the ground's.
        setScaleX(kGroundScale);
        setScaleY(kGroundScale);
        setScaleZ(kGroundScale);
    } else if (!programState_) {
        return;
    } else if (name == "Texture Scale") {
        programState_->setUniformVec2("textureScale", model.textureScale());
    } else if (name == "Texture Offset") {
        programState_->setUniformVec2("textureOffset", model.textureOffset());
    } else if (name == "Infinite" || name == "Length" || name == "Width") {
        programState_->setUniformVec2("size", engine::Vec2(model.width(), model.length()));
    } else if (name == "Color") {
        programState_->setUniformVec4("diffuseColor", colorUniform(model.color()));
    }
    // The base class made the node visible from the model's hidden flag; a "kNoGround" ground is
    // hidden again.
    if (name == "Hidden" && model.groundType() == "kNoGround") setVisible(false);
}

void QVEntityGroundCc::update(float dt) {
    QVEntityCc::update(dt);
    updateBorder();
    // The smoothing follows the world's image filtering only while the quad is seen by the world
    // camera mask.
    if (!planeSprite_ || planeSprite_->getCameraMask() != kWorldCameraMask) return;
    if (QVScreenScene3D* world = runningWorld()) planeSprite_->setTextureSmoothing(world->isImageFiltering());
}

void QVEntityGroundCc::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    const QVBaseRenderPass* pass = scene() ? scene()->currentPass() : nullptr;
    // The ground and its children draw nothing during the shadow-map pass.
    if (pass && pass->getTypeId() == QVShadowmapPass::staticTypeId()) return;
    engine::Node::visit(renderer, parentTransform, parentFlags);
}

void QVEntityGroundCc::updateBorder() {
    const QVEntityCameraCc* camera = scene() ? scene()->getCameraEntity() : nullptr;
    if (!camera) return;
    const bool perspective = camera->projectionMode() == QVEntityCameraCc::kPerspective;
    // The plane's normal is the node's up axis turned by its rotation, passing through its local
    // position.
    const engine::Plane plane(getRotationQuat() * engine::Vec3(0.0f, 1.0f, 0.0f), getPosition3D());
    const engine::Mat4 toNode = getNodeToWorldTransform().getInversed();
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    bool first = true;
    for (const engine::Vec2 corner : {engine::Vec2(-1, 1), engine::Vec2(-1, -1), engine::Vec2(1, 1), engine::Vec2(1, -1)}) {
        const engine::Ray ray = camera->ndcRay(corner);
        // Each corner ray goes as far as it meets the plane, or to the reach that reachAlong
        // gives.
        const engine::Vec3 hit = ray.origin + ray.direction * reachAlong(ray.dist(plane), perspective);
        // Along the node's axes, not shifted by its translation.
        const engine::Vec3 local = toNode.transformVector(hit);
        // The first corner seeds all four bounds, e.g. local x values -3, -1, 2 and 5 give minX -3
        // and maxX 5.
        minX = first ? local.x : std::min(minX, local.x);
        maxX = first ? local.x : std::max(maxX, local.x);
        minZ = first ? local.z : std::min(minZ, local.z);
        maxZ = first ? local.z : std::max(maxZ, local.z);
        first = false;
    }
    borderCorners_ = engine::Vec4(minX, maxX, minZ, maxZ);
    if (!programState_) return;
    programState_->setUniformVec4("borderCorners", borderCorners_);
    // The shader receives the camera's current view-projection, computed on this same update as
    // the border.
    programState_->setUniformMat4("viewProjectionMatrix", camera->camera()->getViewProjectionMatrix());
}
