/*
 * Shows a mesh on the component's asset entity as a retained 3D sprite, with a material built from
 * a generic program state. The component listens to its own model and, once attached, to the
 * entity's model. attributeChanged turns edits into material or uniform updates. Material changes
 * follow one pattern: refreshMaterial rebuilds the program state only when the computed feature
 * set differs, and answers whether it did. When it did not, the caller updates just the one
 * uniform or the blending. A rebuild already reapplies the texture, uniforms and blending.
 * rebuildSprite replaces the node, and the box queries read the sprite's merged bounding box.
 */
#include "components/QVComponentAnimation3D.h"

#include "app/QVMath3D.h"
#include "base/debugLog.h"
#include "components/QVLogOnce.h"
#include "components/QVModelUnitBoxes.h"
#include "engine/3d/Mesh.h"
#include "engine/math/BlendFunc.h"
#include "engine/scene/Camera.h"
#include "engine/renderer/GLProgramState.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVAttributeCasts.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/entities/QVModelEntity.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/references/QVAttributeMesh.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/QVSprite3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/render/QVGenericPrograms.h"

namespace {

// Model positions and scales are multiplied by this going into the sprite.
constexpr float kScale = QVEntityCc::kWorldScale;

engine::Vec4 diffuseOf(const engine::Color4F& color, float alpha) {
    // Colour channels are 0–255 and become 0–1. The alpha is passed in already chosen.
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, alpha};
}

engine::BlendFunc translucentBlend(const std::string& blending) {
    // Any blending other than the two alpha names, including unknown strings, becomes additive.
    if (blending == "kAlphaPremultiplied") return engine::BlendFunc::ALPHA_PREMULTIPLIED;
    if (blending == "kAlphaNonPremultiplied") return engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    return engine::BlendFunc::ADDITIVE;
}

bool boolAttributeValue(QVBaseAttribute* attribute) {
    // Answers false for a missing attribute or one that is not a boolean attribute.
    auto* flag = attributeCast<QVAttributeBool>(attribute);
    return flag && flag->value();
}

}  // namespace

QVComponentAnimation3D::QVComponentAnimation3D() {
    // Scripts reach the mesh through a twin of its own class; its slot holds the component as every component's does.
    createJsObject(QVScriptClassId::Model3D, static_cast<QVComponent*>(this));
    // The qualified call sets only the flag. No sprite exists yet.
    QVComponent::setEnabled(false);
}

QVComponentAnimation3D::~QVComponentAnimation3D() {
    // Ends both model registrations, from init and attachToCompound, before the node and program
    // state are released.
    if (model()) model()->removeConsumer(this);
    if (entityModel_) entityModel_->removeConsumer(this);
    removeSprite();
    if (programState_) programState_->release();
}

void QVComponentAnimation3D::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    // Registers for change notices from the model, which arrive as attributeChanged.
    if (model) model->addConsumer(this);
}

void QVComponentAnimation3D::attachToCompound(QVCompound* compound) {
    QVComponent::attachToCompound(compound);
    auto mesh = modelCast<QVModelComponentAnimation3D>(model());
    if (!mesh) return;
    if (QVEntityAssetCc* entity = getEntityAsset()) {
        // The entity's model is also listened to, so edits to its exposed overrides reach
        // attributeChanged.
        entityModel_ = entity->getModel();
        if (entityModel_) entityModel_->addConsumer(this);
    }
    color_ = mesh->color();
    // Mesh, texture and texture transforms go through attribute(), so an entity override wins over
    // the model's value.
    if (auto* meshAttribute = attributeCast<QVAttributeMesh>(attribute("Mesh"))) mesh_ = meshAttribute->model();
    if (auto* texture = attributeCast<QVAttributeSprite>(attribute("Texture"))) textureModel_ = texture->sprite();
    castShadow_ = mesh->castShadow();
    receiveShadows_ = mesh->receiveShadow();
    blending_ = mesh->blending();
    specularIntensity_ = mesh->specularIntensity();
    specularHardness_ = mesh->specularHardness();
    if (auto* scale = asAttributePoint(attribute("Texture Scale"))) textureScale_ = scale->value();
    if (auto* offset = asAttributePoint(attribute("Texture Offset"))) textureOffset_ = offset->value();
    // The sprite is built before the material is refreshed a second time, so the features that
    // depend on the mesh and the world are current.
    rebuildSprite();
    refreshMaterial();
    // Starts enabled only when the model's "Enabled" attribute is a true boolean.
    setEnabled(boolAttributeValue(modelAttribute("Enabled")));
}

void QVComponentAnimation3D::update(float dt) {
    QVComponent::update(dt);
    applyTextureFiltering();
}

void QVComponentAnimation3D::applyTextureFiltering() {
    // Only sprites drawn by the USER1 camera follow the current UI's texture smoothing, and only
    // when a UI is current.
    if (!sprite_ || sprite_->getCameraMask() != static_cast<unsigned short>(engine::CameraFlag::USER1)) return;
    if (QVPScreenUi* ui = QVPScreenUiController::getInstance()->currentUi())
        sprite_->setTextureSmoothing(ui->isTextureSmoothing());
}

void QVComponentAnimation3D::setEnabled(bool enabled) {
    QVComponent::setEnabled(enabled);
    if (sprite_) sprite_->setVisible(enabled);
}

float QVComponentAnimation3D::setGlobalDepth(float depth) {
    if (sprite_) sprite_->setGlobalZOrder(depth);
    return QVComponent::setGlobalDepth(depth);
}

float QVComponentAnimation3D::depth() const { return sprite_ ? sprite_->getPositionZ() : QVComponent::depth(); }

void QVComponentAnimation3D::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    // Ignored while no sprite exists or when the port is not the model's own "Enabled" attribute.
    if (sprite_ && port == modelAttribute("Enabled")) setEnabled(value);
}

void QVComponentAnimation3D::receiveVec3(QVComponent*, QVBaseAttribute* port, engine::Vec3 value) {
    auto mesh = modelCast<QVModelComponentAnimation3D>(model());
    if (!sprite_ || !mesh || !port) return;
    if (port == modelAttribute("Position")) {
        // The position is applied as given. The local order is its z truncated toward zero, so 3.7
        // gives 3.
        sprite_->setPosition3D(value);
        sprite_->setLocalZOrder(static_cast<int>(value.z));
    } else if (port == modelAttribute("Rotation")) {
        sprite_->setRotation3D(value);
    } else if (port == modelAttribute("Scale")) {
        // The value is added to the model's scale before scaling. For example, a model scale of
        // (1,1,1) and a value of (0.5,0,0) give (1.5,1,1) times kScale.
        const engine::Vec3 scale = (mesh->scale() + value) * kScale;
        sprite_->setScaleX(scale.x);
        sprite_->setScaleY(scale.y);
        sprite_->setScaleZ(scale.z);
    }
}

void QVComponentAnimation3D::attributeChanged(QVBaseAttribute* attribute, int) {
    auto mesh = modelCast<QVModelComponentAnimation3D>(model());
    if (!attribute || !mesh) return;
    const QVModel* owner = attribute->owner();
    // Only attributes owned by this component's model or by the entity's model are handled.
    if (owner != mesh.get() && owner != entityModel_.get()) return;
    const std::string& name = attribute->name();
    if (name == "Blending") {
        blending_ = mesh->blending();
        // A changed blending can change the feature set. When it does not, only the blend function
        // and its uniforms are reapplied.
        if (!refreshMaterial()) applyBlending();
    } else if (name == "Color") {
        color_ = mesh->color();
        if (!refreshMaterial()) applyDiffuseColor();
    } else if (isAttributeNamed(attribute, "Texture Scale")) {
        if (auto* point = asAttributePoint(attribute)) setTextureScale(point->value());
    } else if (isAttributeNamed(attribute, "Texture Offset")) {
        if (auto* point = asAttributePoint(attribute)) setTextureOffset(point->value());
    } else if (name == "Alpha Test") {
        refreshMaterial();
    } else if (name == "Alpha Test Threshold") {
        // The threshold matters only while the mesh is unblended and alpha testing is on.
        if (!isBlended() && mesh->alphaTest() && programState_)
            programState_->setUniformFloat("alphaTestThreshold", mesh->alphaTestThreshold());
    }
}

engine::Sprite3D* QVComponentAnimation3D::sprite() const { return sprite_; }

void QVComponentAnimation3D::setColor(const engine::Color4F& color) {
    color_ = color;
    if (!refreshMaterial()) applyDiffuseColor();
}

void QVComponentAnimation3D::applyDiffuseColor() {
    if (!programState_) return;
    // Alpha is forced to 1 while blending is disabled or no sprite exists.
    const bool opaque = !sprite_ || sprite_->getBlendFunc() == engine::BlendFunc::DISABLE;
    programState_->setUniformVec4("diffuseColor", diffuseOf(color_, opaque ? 1.0f : color_.a / 255.0f));
}

void QVComponentAnimation3D::setBlending(const std::string& blending) {
    blending_ = blending;
    if (!refreshMaterial()) applyBlending();
}

bool QVComponentAnimation3D::isBlended() const {
    // False without a sprite.
    return sprite_ && sprite_->getBlendFunc() != engine::BlendFunc::DISABLE;
}

// With keep false the flag reverts after the rebuild, while the material built with the requested
// value stays. The answer says whether a rebuild happened.
bool QVComponentAnimation3D::setReceiveShadows(bool receive, bool keep) {
    const bool previous = receiveShadows_;
    receiveShadows_ = receive;
    const bool rebuilt = refreshMaterial();
    if (!keep) receiveShadows_ = previous;
    return rebuilt;
}

bool QVComponentAnimation3D::setTexture(const std::string& name) {
    // Linear search by name over the controller's sprite containers. The first match is used, and
    // the result is false when none matches.
    for (const auto& container : QVModelController::shared()->spriteContainerModels()) {
        if (container->name() != name) continue;
        setTexture(container);
        return true;
    }
    return false;
}

void QVComponentAnimation3D::setTexture(const std::shared_ptr<QVModelSpriteContainer>& texture) {
    textureModel_ = texture;
    if (!refreshMaterial()) applyTexture();
}

void QVComponentAnimation3D::setTextureScale(engine::Vec2 scale) {
    // Stores the scale and sets the uniform directly, since the texture transforms are not part of
    // the feature set.
    textureScale_ = scale;
    if (programState_) programState_->setUniformVec2("textureScale", scale);
}

void QVComponentAnimation3D::setTextureOffset(engine::Vec2 offset) {
    textureOffset_ = offset;
    if (programState_) programState_->setUniformVec2("textureOffset", offset);
}

void QVComponentAnimation3D::setMesh(const std::shared_ptr<QVModelMesh>& mesh) {
    // A new mesh needs a new node. rebuildSprite also refreshes the material for the mesh's skin
    // and UV settings.
    mesh_ = mesh;
    rebuildSprite();
}

void QVComponentAnimation3D::setMesh(const std::string& name) {
    // An unknown name leaves the mesh unchanged.
    for (const auto& mesh : QVModelController::shared()->meshModelsOfKind()) {
        if (mesh->name() != name) continue;
        setMesh(mesh);
        return;
    }
}

// --- Material ---

bool QVComponentAnimation3D::translucent() const {
    auto mesh = modelCast<QVModelComponentAnimation3D>(model());
    // "kDisabled" never blends. A texture with alpha counts only while alpha testing is off, and
    // any colour alpha below 255 counts.
    if (!mesh || blending_ == "kDisabled") return false;
    const bool textureAlpha = textureModel_ && textureModel_->getHasAlpha() && !mesh->alphaTest();
    return textureAlpha || color_.a < 255.0f;
}

QVGenericFeatures QVComponentAnimation3D::computeFeatures() const {
    auto mesh = modelCast<QVModelComponentAnimation3D>(model());
    const QVEntityAssetCc* entity = getEntityAsset();
    const QVScreenScene3D* world = entity ? entity->scene() : nullptr;
    QVGenericFeatures set;
    set.texture = textureModel_ != nullptr;
    set.shading = mesh && mesh->material() == "kDefault";
    // Shadows need the world's shadow map pass, enabled shadows and this component's receive flag
    // together.
    set.shadows = world && world->shadowmapPass() && world->isShadowsEnabled() && receiveShadows_;
    set.opacity = translucent();
    set.opacityMultiplied = set.opacity && blending_ == "kAlphaPremultiplied";
    // Alpha testing is used only for meshes that are not translucent, so the two features never
    // both hold.
    set.alphaTest = !set.opacity && mesh && mesh->alphaTest();
    set.skin = mesh_ && mesh_->getHasSkin();
    set.fog = world && world->getModel() && world->getModel()->getFog();
    set.uv1Scale = mesh_ && mesh_->getUV1ActionType() == 1;
    set.scene = true;
    return set;
}

bool QVComponentAnimation3D::refreshMaterial() {
    const QVGenericFeatures set = computeFeatures();
    // A program state with the same features is kept, and false tells the caller to update the
    // single uniform instead.
    if (programState_ && set == features_) return false;
    if (programState_) programState_->release();
    features_ = set;
    programState_ = createGenericProgramState(set);
    // This retain is balanced by the release before the next rebuild or in the destructor.
    if (programState_) programState_->retain();
    applyTexture();
    auto mesh = modelCast<QVModelComponentAnimation3D>(model());
    if (programState_) {
        // The colour alpha applies only when the new features include opacity. Otherwise it is 1.
        programState_->setUniformVec4("diffuseColor", diffuseOf(color_, set.opacity ? color_.a / 255.0f : 1.0f));
        programState_->setUniformFloat("incandescence", mesh ? mesh->incandescence() : 0.0f);
        programState_->setUniformFloat("specularIntensity", specularIntensity_);
        programState_->setUniformFloat("specularHardness", specularHardness_);
        programState_->setUniformVec2("textureScale", textureScale_);
        programState_->setUniformVec2("textureOffset", textureOffset_);
    }
    // Before the sprite exists this is skipped, and rebuildSprite applies the program state later.
    if (sprite_ && programState_) sprite_->setMaterialFromProgramState(programState_);
    applyBlending();
    return true;
}

void QVComponentAnimation3D::applyTexture() {
    if (!sprite_ || !textureModel_) return;
    // Only the container's texture 0 is used. It is applied to the sprite and all its children.
    if (engine::Texture2D* texture = textureModel_->getTexture(0)) {
        sprite_->setTextureRecursive(texture);
        return;
    }
    // A missing texture is logged only when firstMediaFailure answers true for the container's id.
    if (firstMediaFailure(textureModel_->id()))
        debugLog("[QVComponentAnimation3D] texture \"%s\" cannot be loaded", textureModel_->name().c_str());
}

void QVComponentAnimation3D::applyBlending() {
    if (!sprite_) return;
    auto mesh = modelCast<QVModelComponentAnimation3D>(model());
    const bool blended = translucent();
    // The blend function is chosen from translucent(), not from the current material features.
    // Every mesh of the sprite is marked transparent to match.
    const engine::BlendFunc blend = blended ? translucentBlend(blending_) : engine::BlendFunc::DISABLE;
    sprite_->setBlendFunc(blend);
    for (engine::Mesh* part : sprite_->collectMeshes()) part->setTransparent(blended);
    if (!programState_) return;
    // The multiplyAlpha uniform is 1 only for premultiplied blending. An unblended mesh with alpha
    // testing gets its threshold instead.
    if (blended) programState_->setUniformInt("multiplyAlpha", blend == engine::BlendFunc::ALPHA_PREMULTIPLIED ? 1 : 0);
    else if (mesh && mesh->alphaTest()) programState_->setUniformFloat("alphaTestThreshold", mesh->alphaTestThreshold());
}

// --- Node ---

void QVComponentAnimation3D::removeSprite() {
    if (!sprite_) return;
    // Drops the retain taken in rebuildSprite.
    sprite_->removeFromParent();
    sprite_->release();
    sprite_ = nullptr;
}

void QVComponentAnimation3D::rebuildSprite() {
    // The old node goes first, so a missing mesh or failed load leaves the component without a
    // sprite.
    removeSprite();
    auto mesh = modelCast<QVModelComponentAnimation3D>(model());
    if (!mesh_ || !mesh) return;
    // Runs before the node exists because the features depend on mesh_, such as skin and UV1
    // scaling.
    refreshMaterial();
    QVSprite3D* node = QVSprite3D::createFromMeshModel(mesh_);
    if (!node) {
        // A failed load is logged only when firstMediaFailure answers true for the mesh id.
        if (firstMediaFailure(mesh_->id()))
            debugLog("[QVComponentAnimation3D] mesh \"%s\" cannot be loaded", mesh_->name().c_str());
        return;
    }
    sprite_ = node;
    sprite_->retain();
    QVEntityAssetCc* entity = getEntityAsset();
    const QVScreenScene3D* world = entity ? entity->scene() : nullptr;
    sprite_->setScale(kScale);
    sprite_->setBlendFunc(engine::BlendFunc::DISABLE);
    // Light mask 1 inside a world, otherwise 2.
    sprite_->setLightMask(world ? 1 : 2);
    if (entity) sprite_->setCameraMask(entity->getCameraMask(), true);
    sprite_->setVisible(isEnabled());
    sprite_->setGlobalZOrder(globalDepth());
    sprite_->keepFaceCulling = !mesh->twoSided();
    sprite_->cullFaceByCommands = false;
    if (programState_) sprite_->setMaterialFromProgramState(programState_);
    const auto& sceneModel = world ? world->getModel() : nullptr;
    // Without a world, or in a world whose scene is in both essential and 2D mode, the sprite is
    // drawn in the 2D queue.
    if (!world || (sceneModel && sceneModel->getEssentialMode() && sceneModel->get2DMode())) sprite_->forceTo2DQueue();
    const engine::Vec3 position = mesh->position() * kScale;
    // The child's local order is the scaled z truncated toward zero. For example, 49.7 gives 49.
    if (entity) entity->addChild(sprite_, static_cast<int>(position.z));
    sprite_->setPosition3D(position);
    const engine::Vec3 rotation = mesh->rotation();
    // The model's Euler rotation becomes a quaternion.
    sprite_->setRotationQuat(quaternionFromEuler3f(rotation.x, rotation.y, rotation.z));
    const engine::Vec3 scale = mesh->scale() * kScale;
    sprite_->setScaleX(scale.x);
    sprite_->setScaleY(scale.y);
    sprite_->setScaleZ(scale.z);
    // Set again after positioning, from the z the sprite now holds.
    sprite_->setLocalZOrder(static_cast<int>(sprite_->getPositionZ()));
    applyTexture();
    // The texture and blending are applied last, once the node carries the material.
    applyBlending();
}

// --- Boxes ---

engine::AABB QVComponentAnimation3D::localAABB() const { return sprite_ ? sprite_->getMergedAABB() : engine::AABB(); }

// The merged box goes to modelUnitBox with the node-to-parent transform. The world variant uses
// the node-to-world transform. Both are empty without a sprite.
engine::AABB QVComponentAnimation3D::transformedAABB() const {
    return sprite_ ? modelUnitBox(sprite_->getMergedAABB(), sprite_->getNodeToParentTransform()) : engine::AABB();
}

engine::AABB QVComponentAnimation3D::worldAABB() const {
    return sprite_ ? modelUnitBox(sprite_->getMergedAABB(), sprite_->getNodeToWorldTransform()) : engine::AABB();
}

// Oriented boxes from the same merged box and transforms. They are empty without a sprite.
engine::OBB QVComponentAnimation3D::transformedOBB() const {
    return sprite_ ? modelUnitOrientedBox(sprite_->getMergedAABB(), sprite_->getNodeToParentTransform())
                   : engine::OBB();
}

engine::OBB QVComponentAnimation3D::worldOBB() const {
    return sprite_ ? modelUnitOrientedBox(sprite_->getMergedAABB(), sprite_->getNodeToWorldTransform())
                   : engine::OBB();
}
