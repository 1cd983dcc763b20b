/*
 * Draws a motion-streak ribbon behind the owning asset entity. onInit builds the streak once,
 * under the entity's parent, with the model's texture, width, fade, color and blending. update
 * moves the streak's head to the model's offset in world space and turns its sweep axis across the
 * direction of travel. Visibility follows Enabled, and a signal that arrives before the streak
 * exists is held until the streak is built.
 */
#include "components/QVComponentTrail.h"

#include <cmath>

#include "app/QVGraphicsUtils.h"
#include "engine/3d/MotionStreak3D.h"
#include "engine/math/BlendFunc.h"
#include "engine/math/Color3B.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Camera.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVAttributeCasts.h"
#include "model/components/logic/QVModelComponentTrail.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/render/QVGenericPrograms.h"

namespace {

constexpr float kScale = QVEntityCc::kWorldScale;
constexpr float kQuarterTurn = 1.5707964f;

// Unrecognised or empty names fall back to additive blending.
engine::BlendFunc trailBlend(const std::string& blending) {
    if (blending == "kDisabled") return engine::BlendFunc::DISABLE;
    if (blending == "kAlphaPremultiplied") return engine::BlendFunc::ALPHA_PREMULTIPLIED;
    if (blending == "kAlphaNonPremultiplied") return engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    return engine::BlendFunc::ADDITIVE;
}

// Truncates without rounding: 127.9 gives 127; colors are taken on a 0 to 255 scale.
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(value); }

}  // namespace

// The ribbon lives under the entity's parent, so it would outlive the entity
// (every spawned projectile would leave one behind) unless removed here.
QVComponentTrail::QVComponentTrail() {
    // Scripts reach the component through a twin of its own class.
    createJsObject(QVScriptClassId::ComponentTrail, static_cast<QVComponent*>(this));
}

QVComponentTrail::~QVComponentTrail() {
    if (!streak_) return;
    streak_->removeFromParent();
    // Balances the retain in createStreak.
    streak_->release();
}

void QVComponentTrail::onInit() {
    QVComponent::onInit();
    createStreak();
}

void QVComponentTrail::createStreak() {
    auto trail = modelCast<QVModelComponentTrail>(model());
    QVEntityAssetCc* entity = getEntityAsset();
    // An existing streak stops a second build.
    if (!trail || !entity || streak_) return;
    engine::Texture2D* texture = nullptr;
    if (auto sprite = trail->texture()) texture = sprite->getTexture(0);
    // Without a sprite, or without its first texture, a dummy texture is used, so the streak
    // always has one.
    if (!texture) texture = createDummyTexture();
    streak_ = engine::MotionStreak3D::create(trail->fade(), 10.0f, trail->width(), engine::Color3B(255, 255, 255), texture);
    if (!streak_) return;
    streak_->retain();
    streak_->setCameraMask(entity->getCameraMask(), true);
    const engine::Color4F& color = trail->color();
    streak_->setColor(engine::Color3B(toByte(color.r), toByte(color.g), toByte(color.b)));
    streak_->setOpaque(false);
    streak_->setBlendFunc(trailBlend(trail->blending()));
    const int z = static_cast<int>(trail->position().z * kScale);
    // Without a parent the streak is still kept, but it is not added to the scene.
    if (engine::Node* parent = entity->getParent()) parent->addChild(streak_, z);
    QVBaseAttribute* enabled = modelAttribute("Enabled");
    auto* flag = attributeCast<QVAttributeBool>(enabled);
    const bool connected = enabled && !enabled->connectedAttributes().empty();
    // At build time the streak is visible only when Enabled has no incoming connections and its
    // stored value is true; a value received earlier overrides that, with 1 showing it and -1
    // hiding it.
    streak_->setVisible(!connected && flag && flag->value());
    if (pendingVisibility_ != 0) streak_->setVisible(pendingVisibility_ > 0);
    pendingVisibility_ = 0;
    // Seeds the previous position, so the first update measures movement from here.
    lastPosition_ = entity->getPosition3D();
}

void QVComponentTrail::update(float dt) {
    QVComponent::update(dt);
    auto trail = modelCast<QVModelComponentTrail>(model());
    QVEntityAssetCc* entity = getEntityAsset();
    if (!streak_ || !trail || !entity) return;
    const engine::Vec3 position = entity->getPosition3D();
    const engine::Vec3 direction = (position - lastPosition_).getNormalized();
    const float cosine = std::cos(kQuarterTurn);
    const float sine = std::sin(kQuarterTurn);
    // The travel direction turned a quarter turn in the x-z plane: moving along +x gives an axis
    // of about (0, 0, 1), and moving along +z gives (-1, 0, 0); the direction's y is added to the
    // x part.
    const engine::Vec2 across(direction.x * cosine - direction.z * sine, direction.x * sine + direction.z * cosine);
    streak_->setSweepAxis(engine::Vec3(direction.y + across.x, 0.0f, across.y));
    lastPosition_ = position;
    // The model's offset is scaled to world units and carried through the entity's node-to-world
    // transform.
    streak_->setPosition3D(entity->getNodeToWorldTransform().transformPoint(trail->position() * kScale));
    streak_->setLocalZOrder(static_cast<int>(trail->position().z));
    applyTextureFiltering();
}

void QVComponentTrail::applyTextureFiltering() {
    engine::Texture2D* texture = streak_->getTexture();
    // Only streaks seen by the USER1 camera follow the running world's image filtering setting,
    // which is checked every update.
    if (!texture || streak_->getCameraMask() != static_cast<unsigned short>(engine::CameraFlag::USER1)) return;
    QVScreenScene3D* world = runningWorld();
    if (!world) return;
    if (world->isImageFiltering()) texture->setAntiAliasTexParameters();
    else texture->setAliasTexParameters();
}

float QVComponentTrail::setGlobalDepth(float depth) {
    if (streak_) streak_->setGlobalZOrder(depth);
    return QVComponent::setGlobalDepth(depth);
}

float QVComponentTrail::depth() const { return streak_ ? streak_->getPositionZ() : QVComponent::depth(); }

void QVComponentTrail::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    if (!streak_) {
        // Kept for createStreak, which applies it and then clears it.
        pendingVisibility_ = value ? 1 : -1;
        return;
    }
    if (port && port == modelAttribute("Enabled")) streak_->setVisible(value);
}

void QVComponentTrail::setColor(float red, float green, float blue) {
    if (streak_) streak_->setColor(engine::Color3B(toByte(red), toByte(green), toByte(blue)));
}
