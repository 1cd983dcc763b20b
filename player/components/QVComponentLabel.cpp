/*
 * Shows a bitmap-font text label for a component on a 2D or 3D entity. attachToCompound copies
 * transform, colour and display mode from the model and calls build. build discards any earlier
 * nodes, creates the label from the "Font" port's id, applies the transform, then calls align and
 * place. place either adds the label to the entity directly or wraps it in a billboard or sprite
 * that is added instead; shownNode returns whichever node is topmost. Later setters change the
 * live label, and positions in model units are multiplied by kScale on the way to nodes.
 */
#include "components/QVComponentLabel.h"

#include <charconv>
#include <cstdint>

#include "app/QVMath3D.h"
#include "base/debugLog.h"
#include "components/QVLogOnce.h"
#include "engine/2d/Label.h"
#include "engine/3d/BillBoard.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVAttributeCasts.h"
#include "model/components/input/QVModelComponentLabel.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/media/QVModelFont.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/QVSprite3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// Multiplied in when values go to nodes and divided out in dimensions.
constexpr float kScale = QVEntityCc::kWorldScale;

// The font model a text names: the whole text must be a decimal id.
std::shared_ptr<QVModelFont> fontNamed(const std::string& text) {
    std::uint32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    // An empty text, non-digits, trailing characters or an out-of-range id give no font; "42"
    // passes, while "42a" and " 42" fail.
    if (text.empty() || error != std::errc() || stop != end) return nullptr;
    return QVModelController::shared()->getModelById<QVModelFont>(id);
}

struct HorizontalRow {
    const char* text;
    engine::TextHAlignment alignment;
    float anchor;
};
const HorizontalRow kHorizontal[] = {
    {"kCCTextAlignmentLeft", engine::TextHAlignment::LEFT, 0.0f},
    {"kCCTextAlignmentRight", engine::TextHAlignment::RIGHT, 1.0f},
};

struct VerticalRow {
    const char* text;
    engine::TextVAlignment alignment;
    float anchor;
};
const VerticalRow kVertical[] = {
    {"kCCTextAlignmentTop", engine::TextVAlignment::TOP, 1.0f},
    {"kCCTextAlignmentBottom", engine::TextVAlignment::BOTTOM, 0.0f},
};

template <class Row, class Alignment>
std::pair<Alignment, float> alignmentOf(const Row (&rows)[2], const std::string& text, Alignment centre) {
    for (const Row& row : rows)
        if (text == row.text) return {row.alignment, row.anchor};
    return {centre, 0.5f};
}

// Truncates toward zero, so 127.9 becomes 127.
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(value); }

}  // namespace

QVComponentLabel::QVComponentLabel() {
    // Scripts reach the component through a twin of its own class.
    createJsObject(QVScriptClassId::ComponentLabel, static_cast<QVComponent*>(this));
}

QVComponentLabel::~QVComponentLabel() {
    // Removes the topmost node from the entity before both references are released.
    if (engine::Node* shown = shownNode()) shown->removeFromParent();
    if (wrapper_) wrapper_->release();
    if (label_) label_->release();
}

engine::Node* QVComponentLabel::shownNode() const { return wrapper_ ? wrapper_ : label_; }

void QVComponentLabel::attachToCompound(QVCompound* compound) {
    QVComponent::attachToCompound(compound);
    auto model = modelCast<QVModelComponentLabel>(this->model());
    if (!model) return;
    position_ = model->position();
    rotation_ = model->rotation();
    scale_ = model->scale();
    color_ = model->color();
    is3DMode_ = model->is3DMode();
    billboardMode_ = model->billboardMode();
    depthOrder_ = model->depthOrder();
    build();
}

void QVComponentLabel::build() {
    // The old nodes are cleared first, so a rebuild never leaves two labels shown.
    if (engine::Node* shown = shownNode()) shown->removeFromParent();
    if (wrapper_) wrapper_->release();
    if (label_) label_->release();
    wrapper_ = nullptr;
    label_ = nullptr;
    auto model = modelCast<QVModelComponentLabel>(this->model());
    QVEntityAssetCc* entity = getEntityAsset();
    if (!model || !entity) return;
    auto* fontText = attributeCast<QVAttributeStringList>(modelAttribute("Font"));
    std::shared_ptr<QVModelFont> font = fontText ? fontNamed(fontText->value()) : nullptr;
    // The label starts with the text "0"; the model's text replaces it just below.
    if (font) label_ = engine::Label::createWithBMFont(font->fontPath(), "0", engine::TextHAlignment::LEFT, 0.0f);
    if (!label_) {
        if (firstMediaFailure(model->id()))
            debugLog("[QVComponentLabel] \"%s\" has no font", model->name().c_str());
        return;
    }
    label_->retain();
    label_->setString(model->text());
    label_->setColor(engine::Color3B(toByte(color_.r), toByte(color_.g), toByte(color_.b)));
    label_->setCameraMask(entity->getCameraMask(), true);
    label_->setPosition3D(position_ * kScale);
    label_->setRotationQuat(quaternionFromEuler3f(rotation_.x, rotation_.y, rotation_.z));
    label_->setScaleX(scale_.x);
    label_->setScaleY(scale_.y);
    label_->setScaleZ(scale_.z);
    align();
    place();
    auto* enabled = attributeCast<QVAttributeBool>(modelAttribute("Enabled"));
    // Visibility follows the "Enabled" port; without that port the label is disabled and hidden.
    setEnabled(enabled && enabled->value());
}

void QVComponentLabel::align() {
    auto model = modelCast<QVModelComponentLabel>(this->model());
    const auto [horizontal, anchorX] =
        alignmentOf(kHorizontal, model->horizontalAlignment(), engine::TextHAlignment::CENTER);
    const auto [vertical, anchorY] = alignmentOf(kVertical, model->verticalAlignment(), engine::TextVAlignment::CENTER);
    label_->setAlignment(horizontal, vertical);
    label_->setAnchorPoint(engine::Vec2(anchorX, anchorY));
}

bool QVComponentLabel::flatWorld() const {
    const QVEntityAssetCc* entity = getEntityAsset();
    const QVScreenScene3D* world = entity ? entity->scene() : nullptr;
    const auto& scene = world ? world->getModel() : nullptr;
    return scene && scene->getEssentialMode() && scene->get2DMode();
}

void QVComponentLabel::place() {
    QVEntityAssetCc* entity = getEntityAsset();
    auto model = modelCast<QVModelComponentLabel>(this->model());
    if (!is3DMode_) {
        entity->addChild(label_, depthOrder_);
        return;
    }
    // Billboard modes 1 and 2 use a billboard unless the world is flat 2D; otherwise the code
    // falls through to the sprite wrapper.
    if (billboardMode_ == 1 || billboardMode_ == 2) {
        if (!flatWorld()) {
            wrapper_ = engine::BillBoard::create(billboardMode_ == 1 ? engine::BillBoard::Mode::VIEW_POINT_ORIENTED
                                                                     : engine::BillBoard::Mode::VIEW_PLANE_ORIENTED);
            entity->addChild(wrapper_, depthOrder_);
        }
    }
    if (!wrapper_) {
        QVSprite3D* sprite = QVSprite3D::create();
        sprite->setLightMask(entity->scene() ? 1 : 2);
        sprite->keepFaceCulling = !model->isTwoSided() && !flatWorld();
        sprite->cullFaceByCommands = false;
        // Without a scene, or in a flat world, the sprite is drawn in the 2D queue.
        if (!entity->scene() || flatWorld()) sprite->forceTo2DQueue();
        // The sprite's local z order comes from the scaled z position, truncated to an int.
        entity->addChild(sprite, static_cast<int>(position_.z * kScale));
        wrapper_ = sprite;
    }
    // Retained on both paths, which matches the releases in build and the destructor.
    wrapper_->retain();
    wrapper_->setCameraMask(entity->getCameraMask(), true);
    wrapper_->addChild(label_);
}

void QVComponentLabel::setEnabled(bool enabled) {
    QVComponent::setEnabled(enabled);
    if (engine::Node* shown = shownNode()) shown->setVisible(enabled);
}

float QVComponentLabel::setGlobalDepth(float depth) {
    // Each glyph child gets the same global z order as the component.
    if (label_)
        for (engine::Node* glyph : label_->getChildren()) glyph->setGlobalZOrder(depth);
    return QVComponent::setGlobalDepth(depth);
}

float QVComponentLabel::depth() const { return wrapper_ ? wrapper_->getPositionZ() : QVComponent::depth(); }

void QVComponentLabel::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    if (port && port == modelAttribute("Enabled")) setEnabled(value);
}

void QVComponentLabel::setText(const std::string& text) {
    if (label_) label_->setString(text);
}

void QVComponentLabel::setFont(const std::string& fontId) {
    std::shared_ptr<QVModelFont> font = fontNamed(fontId);
    if (!label_ || !font) return;
    // The font is stored only once it has been applied, and font() then prefers it to the model's.
    label_->setBMFontFilePath(font->fontPath(), engine::Vec2::ZERO);
    chosenFont_ = font;
}

std::shared_ptr<QVModelFont> QVComponentLabel::font() const {
    if (chosenFont_) return chosenFont_;
    auto label = modelCast<QVModelComponentLabel>(model());
    return label ? label->font() : nullptr;
}

// Keeps the current z.
void QVComponentLabel::setPosition(engine::Vec2 position) { setPosition(engine::Vec3(position.x, position.y, position_.z)); }

void QVComponentLabel::setPosition(engine::Vec3 position) {
    position_ = position;
    if (label_) label_->setPosition3D(position * kScale);
}

void QVComponentLabel::alignText(float width, float height) {
    if (!label_) return;
    engine::Vec2 at = label_->getPosition();
    const float halfWidth = width * kScale * 0.5f;
    const float halfHeight = height * kScale * 0.5f;
    // Moves the label by half the box toward the aligned side; for example, a width of 100 with
    // left alignment moves x by 50 times kScale to the left.
    switch (label_->getHorizontalAlignment()) {
        case engine::TextHAlignment::LEFT:
            label_->setOverflow(engine::Label::Overflow::CLAMP);
            at.x -= halfWidth;
            break;
        case engine::TextHAlignment::RIGHT: at.x += halfWidth; break;
        default: break;
    }
    if (label_->getVerticalAlignment() == engine::TextVAlignment::TOP) at.y += halfHeight;
    else if (label_->getVerticalAlignment() == engine::TextVAlignment::BOTTOM) at.y -= halfHeight;
    label_->setPosition(at);
    label_->setDimensions(width * kScale, height * kScale);
}

engine::Rect QVComponentLabel::dimensions() const {
    if (!label_) return engine::Rect::ZERO;
    const engine::Rect box = label_->getBoundingBox();
    const float x = box.getMinX() / kScale;
    const float y = box.getMinY() / kScale;
    // Converts the bounding box back to model units; for example, minX 20, maxX 60 and kScale 2
    // give x 10 and width 20.
    return {x, y, box.getMaxX() / kScale - x, box.getMaxY() / kScale - y};
}
