/*
 * Turns a level path model into drawable track shapes. The constructor makes one generic program
 * state from the model's material settings. setSectionId finds the scene path's section of that
 * id, and buildShapes copies it and creates a shape per segment. dressShape gives each shape its
 * material, z order, texture, face culling and queue. The kept section copy is what placeOnPath
 * walks later. After building, lastShape_ is the only shape that setGlobalZOrder and update still
 * touch.
 */
#include "world3d/entities/QVEntityLevelPathCc.h"

#include <algorithm>

#include "app/QVMath3D.h"
#include "engine/math/Vec4.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Material.h"
#include "model/components/entities/QVModelLevelPath.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/path/QVLevelPathShapeCc.h"
#include "world3d/path/QVScenePath.h"
#include "world3d/render/QVGenericFeatures.h"
#include "world3d/render/QVGenericPrograms.h"

namespace {

// The mask that update checks on the last shape before it applies image filtering.
constexpr unsigned short kWorldCameraMask = 2;

}  // namespace

QVEntityLevelPathCc* QVEntityLevelPathCc::create(const std::shared_ptr<QVModelLevelPath>& model,
                                                 QVScreenScene3D* scene) {
    auto* entity = new QVEntityLevelPathCc(model, scene);
    entity->autorelease();
    return entity;
}

QVEntityLevelPathCc::QVEntityLevelPathCc(const std::shared_ptr<QVModelLevelPath>& model, QVScreenScene3D* scene)
    : QVEntityCc(model, scene) {
    // Without a model there is no program state, and shapes are later dressed without a material.
    if (model) makeMaterial();
}

QVEntityLevelPathCc::~QVEntityLevelPathCc() {
    if (programState_) programState_->release();
}

const QVModelLevelPath& QVEntityLevelPathCc::pathModel() const {
    return static_cast<const QVModelLevelPath&>(*getModel());
}

void QVEntityLevelPathCc::makeMaterial() {
    const QVModelLevelPath& model = pathModel();
    QVGenericFeatures features;
    features.texture = model.texture() != nullptr;
    // Shading is on only for the material named "kDefault". Fog follows the scene model's fog
    // setting.
    features.shading = model.material() == "kDefault";
    features.shadows = true;
    features.fog = scene() && scene()->getModel()->getFog();
    features.scene = true;
    programState_ = createGenericProgramState(features);
    if (!programState_) return;
    // This retain is balanced by the release in the destructor. If creation fails, programState_
    // stays null and no uniforms are set.
    programState_->retain();
    programState_->setUniformVec4("diffuseColor", engine::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    programState_->setUniformFloat("incandescence", model.incandescence());
    programState_->setUniformFloat("specularIntensity", model.specularIntensity());
    programState_->setUniformFloat("specularHardness", model.specularHardness());
    // The texture scale and offset are set only when the program was built with texturing.
    if (!features.texture) return;
    programState_->setUniformVec2("textureScale", engine::Vec2(1.0f, 1.0f));
    programState_->setUniformVec2("textureOffset", engine::Vec2(0.0f, 0.0f));
}

void QVEntityLevelPathCc::setSectionId(int sectionId) {
    QVEntityCc::setSectionId(sectionId);
    const QVScenePath* path = scene() ? scene()->getScenePath() : nullptr;
    if (!path) return;
    // An unknown id leaves the earlier section copy and shapes as they were.
    if (const QVPathSection* section = path->findSection(sectionId)) buildShapes(*section);
}

void QVEntityLevelPathCc::buildShapes(const QVPathSection& section) {
    // The copy is kept even when the length is zero or not a number (the negated test also catches
    // NaN), so placeOnPath can still use it. Only shape building is skipped.
    section_ = section;
    if (!(section_->length > 0.0f) || !getModel()) return;
    const auto model = std::static_pointer_cast<QVModelLevelPath>(getModel());
    for (size_t i = 0; i < section_->segmentCount(); ++i) {
        // Shapes that fail to build are skipped. lastShape_ ends as the last shape that was made.
        QVLevelPathShapeCc* shape = QVLevelPathShapeCc::create(scene(), model, *section_, i);
        if (!shape) continue;
        lastShape_ = shape;
        dressShape(*shape, section_->segments[i]);
        addChild(shape);
    }
}

void QVEntityLevelPathCc::dressShape(QVLevelPathShapeCc& shape, const QVPathSegment& segment) {
    // Each shape gets a material made from the one program state.
    if (programState_) shape.setMaterial(engine::Material::createWithGLStateProgram(programState_));
    shape.engine::Node::setGlobalZOrder(getGlobalZOrder());
    std::shared_ptr<QVModelSpriteContainer> texture = pathModel().texture();
    // A segment's own texture is used only when the segment has its own shape, meaning neither
    // kNone nor kInherited. Otherwise the model's texture is used, and its first image is applied.
    const bool ownShape = segment.shape != QVPathShapeKind::kNone && segment.shape != QVPathShapeKind::kInherited;
    if (segment.texture && ownShape) texture = segment.texture;
    if (engine::Texture2D* image = texture ? texture->getTexture(0) : nullptr) shape.setTextureRecursive(image);
    // Strips and boxes seen from inside show both faces; an inherited segment keeps culling.
    if (segment.shape == QVPathShapeKind::kStrip || segment.shape == QVPathShapeKind::kCubeInside)
        shape.setCullFaceEnabled(false);
    const QVModelScene* sceneModel = scene() ? scene()->getModel().get() : nullptr;
    // The shape goes to the 2D queue only when the scene model has both 2D mode and essential mode
    // on.
    if (sceneModel && sceneModel->get2DMode() && sceneModel->getEssentialMode()) shape.forceTo2DQueue();
}

// A section without segments leaves the node where it is; u below 0 stays on the first segment.
void QVEntityLevelPathCc::placeOnPath(engine::Node* node, float u) const {
    if (!node || !section_ || section_->segmentCount() == 0) return;
    const int last = static_cast<int>(section_->segmentCount()) - 1;
    // u is split into a segment index and a fraction. With five segments, u 2.3 gives segment 2 at
    // 0.3. u 7.5 gives segment 4 at 3.5, so a fraction above 1 reaches pointOnSegment.
    const int segment = std::clamp(static_cast<int>(u), 0, last);
    const float f = u - static_cast<float>(segment);
    const engine::Vec3 position = section_->pointOnSegment(static_cast<size_t>(segment), f);
    // A point 0.01 further along gives the heading, and the node looks from its position toward it
    // with the segment's up.
    const engine::Vec3 ahead = section_->pointOnSegment(static_cast<size_t>(segment), f + 0.01f);
    const engine::Vec3 up = section_->upOnSegment(static_cast<size_t>(segment), f);
    node->setPosition3D(position);
    node->setRotationQuat(lookAtQuaternion(position, ahead, up));
}

void QVEntityLevelPathCc::setGlobalZOrder(float z) {
    engine::Node::setGlobalZOrder(z);
    // Only the last shape follows. Earlier shapes keep the z order they got in dressShape.
    if (lastShape_) lastShape_->engine::Node::setGlobalZOrder(z);
}

void QVEntityLevelPathCc::update(float dt) {
    QVEntityCc::update(dt);
    // Each step, smoothing on the last shape follows the running world's image filtering, and only
    // while that shape uses the world camera mask.
    if (!lastShape_ || lastShape_->getCameraMask() != kWorldCameraMask) return;
    if (QVScreenScene3D* world = runningWorld()) lastShape_->setTextureSmoothing(world->isImageFiltering());
}
