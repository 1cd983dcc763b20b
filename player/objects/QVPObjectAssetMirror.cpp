/*
 * Builds and drives a mirror's reflection. On the first beginCapture the mirror makes its render
 * texture, sized from the model's scale at time 0. If the reflection fragment shader loads and
 * compiles, it goes on the texture's sprite with the model colour as u_shadeColor. Each capture
 * hides the mirror, clears the texture, pushes the model-view matrix and shifts the world so the
 * area above the mirror fills the texture. endCapture must follow to pop the matrix and show the
 * mirror again, and visit then draws the texture flipped vertically at the mirror's place.
 */
#include "objects/QVPObjectAssetMirror.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/debugLog.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/MatrixStack.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/objects/QVModelObjectMirror.h"
#include "screens/QVPScreenScene.h"

namespace {

// One unit of scale stands for 100 texture pixels, so a scale of 2.5 gives a 250-pixel side.
constexpr float kPixelsPerScale = 100.0f;
constexpr float kRadiansPerDegree = 0.0174532924f;
constexpr auto kModelView = engine::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;

// A function-local static, so the default maker is in place before any mirror asks for it,
// whatever the order of static initialisation.
QVPObjectAssetMirror::TextureMaker& textureMaker() {
    static QVPObjectAssetMirror::TextureMaker maker = &engine::RenderTexture::create;
    return maker;
}

}  // namespace

void QVPObjectAssetMirror::setTextureMaker(TextureMaker maker) {
    textureMaker() = maker ? maker : &engine::RenderTexture::create;
}

QVPObjectAssetMirror* QVPObjectAssetMirror::create(const std::shared_ptr<QVModelObject>& model) {
    auto* mirror = new QVPObjectAssetMirror(model);
    mirror->autorelease();
    return mirror;
}

QVPObjectAssetMirror::QVPObjectAssetMirror(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
    setCollisionKind(0);
    setLinearMovement(true);
    setTypeFlags(kMirror);
}

QVPObjectAssetMirror::~QVPObjectAssetMirror() {
    // Unregisters from the running scene so the scene keeps no pointer to a destroyed mirror.
    if (QVPScreenScene* world = QVPScreenScene::running()) world->removeMirror(this);
    // Balances the retain taken in createRenderTexture.
    if (renderTexture_) renderTexture_->release();
}

int QVPObjectAssetMirror::textureSide(float scale, int maxSide) {
    const float pixels = std::fabs(scale) * kPixelsPerScale;
    // Checked on the product: an infinite or NaN value would survive the clamp and make the cast
    // to int undefined.
    if (!std::isfinite(pixels)) return 1;
    // A maxSide below 1 is raised to 1 so the clamp's range stays valid; with a limit of 2048,
    // scale -3 gives 300 and scale 40 gives 2048.
    return static_cast<int>(std::clamp(pixels, 1.0f, static_cast<float>(std::max(1, maxSide))));
}

void QVPObjectAssetMirror::initReflection() {
    // Set before trying, so a texture that fails is not tried again on every capture.
    initialised_ = true;
    if (createRenderTexture()) applyShader();
}

bool QVPObjectAssetMirror::createRenderTexture() {
    auto model = objectModel();
    if (!model) return false;
    // Starts at 1 so that an unusable query result still leaves a valid limit.
    GLint maxSide = 1;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const engine::Vec2 scale = model->getScaleAt(0.0f, 0);
    const int width = textureSide(scale.x, maxSide);
    const int height = textureSide(scale.y, maxSide);
    renderTexture_ = textureMaker()(width, height);
    if (!renderTexture_) {
        debugLog("[QVPObjectAssetMirror] no reflection of %d x %d pixels: the mirror is skipped", width, height);
        return false;
    }
    // The texture is kept across frames, so it is retained here and released in the destructor.
    renderTexture_->retain();
    return true;
}

void QVPObjectAssetMirror::applyShader() {
    const std::string path = QVModelController::shared()->dataFolder() + "/shaders/WaterReflection.fsh";
    const std::string fragment = engine::FileUtils::getInstance()->getStringFromFile(path);
    // Without the shader the texture keeps its default program and isShaded stays false.
    if (fragment.empty()) {
        debugLog("[QVPObjectAssetMirror] %s missing or empty: the reflection is untinted", path.c_str());
        return;
    }
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
        engine::GLProgramCache::positionTextureColorVertexSource(), fragment.c_str());
    if (!program) {
        debugLog("[QVPObjectAssetMirror] %s does not compile: the reflection is untinted", path.c_str());
        return;
    }
    engine::GLProgramState* state = engine::GLProgramState::create(program);
    auto mirror = modelCast<QVModelObjectMirror>(baseModel());
    // Without a mirror model the tint is full white, which reaches the shader as 1, 1, 1, 1.
    const engine::Color4F colour = mirror ? mirror->colorAttribute()->value() : engine::Color4F(255, 255, 255, 255);
    state->setUniformVec4("u_shadeColor", engine::Vec4(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f,
                                                       colour.a / 255.0f));
    renderTexture_->getSprite()->setGLProgramState(state);
    // If the shader lacks the uniform the location is -1, which leaves isShaded false.
    shadeColorLocation_ = program->getUniformLocation("u_shadeColor");
}

bool QVPObjectAssetMirror::beginCapture() {
    if (!initialised_) initReflection();
    // A second begin before endCapture is refused, so each pushed matrix and texture begin stay
    // paired with one end.
    if (!renderTexture_ || capturing_) return false;
    capturing_ = true;
    // Hidden so the mirror does not draw itself into its own reflection.
    setVisible(false);
    renderTexture_->beginWithClear(0, 0, 0, 0);
    engine::Director::getInstance()->pushMatrix(kModelView);
    placeWorldAboveMirror();
    return true;
}

void QVPObjectAssetMirror::placeWorldAboveMirror() const {
    const engine::Vec2 s = objectModel()->getScaleAt(0.0f, 0);
    const engine::Vec2 w = worldLayer() ? worldLayer()->getPosition() : engine::Vec2::ZERO;
    const float r = getRotation();
    // Half the mirror's size in points, at 100 points per unit of scale.
    const engine::Vec2 half(s.x * 50.0f, s.y * 50.0f);
    // Rotates the capture by the mirror's rotation about the middle of the texture: translate,
    // rotate, translate back.
    engine::translateMatrix(kModelView, half.x, half.y, 0.0f);
    engine::rotateMatrix(kModelView, r, engine::Vec3(0.0f, 0.0f, 1.0f));
    engine::translateMatrix(kModelView, -half.x, -half.y, 0.0f);
    // The direction away from the mirror's face: at rotation 0 the angle is 90 degrees and d = (0,
    // 1), straight up.
    const float angle = (90.0f - r) * kRadiansPerDegree;
    const engine::Vec2 d(std::cos(angle), std::sin(angle));
    const engine::Vec2 at = getPosition();
    // Moves the world back by the mirror's position and the layer's offset, and by one mirror
    // height (s.y × 100) along d; at rotation 0 with s.y = 1, y shifts by 50 − 100 − at.y − w.y.
    engine::translateMatrix(kModelView, half.x - s.y * 100.0f * d.x - at.x - w.x,
                            half.y - s.y * 100.0f * d.y - at.y - w.y, 0.0f);
}

void QVPObjectAssetMirror::endCapture() {
    // Does nothing unless a beginCapture has succeeded and not yet been ended.
    if (!capturing_) return;
    capturing_ = false;
    // The matrix is popped before the texture ends, the reverse of the order in beginCapture.
    engine::Director::getInstance()->popMatrix(kModelView);
    renderTexture_->end();
    setVisible(true);
}

void QVPObjectAssetMirror::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                                 uint32_t parentFlags) {
    QVPObjectAsset::visit(renderer, parentTransform, parentFlags);
    // Skipped while hidden, and so during a capture, so the texture is never drawn into itself.
    if (!isVisible() || !renderTexture_) return;
    renderTexture_->setPosition(getPosition());
    renderTexture_->setRotation(getRotation());
    // Flipped vertically so the captured area above the mirror shows upside down, as a reflection.
    renderTexture_->setScaleY(-1.0f);
    // Seen by the cameras that see the mirror, as a child of it would be.
    renderTexture_->setCameraMask(getCameraMask());
    // The texture is not a child of the mirror, so it is visited alone, with the position,
    // rotation and cameras copied above.
    static_cast<engine::Node*>(renderTexture_)->visit();
}
