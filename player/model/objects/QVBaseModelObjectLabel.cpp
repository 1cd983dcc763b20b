/*
 * Implements the label model's eleven attributes and builds an engine bitmap-font label from them.
 * createLabel finds the font model by the numeric id at the start of "Font" and anchors the label
 * by its effective alignment. It fills the text from "Text" for the custom action, or from a level
 * section's name chosen by destination id. That id comes from a process-wide callback set through
 * setDestinationSource, and with none set it is 0, so no section name is used.
 */
#include "model/objects/QVBaseModelObjectLabel.h"

#include <charconv>

#include "engine/2d/Label.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVAttributeLookup.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/resources/media/QVModelFont.h"

namespace {

const std::string kCustomVector = "kCustomVector";
const std::string kStartSceneName = "kStartSceneName";
const std::string kAlignCenter = "kCCTextAlignmentCenter";
const std::string kAlignLeft = "kCCTextAlignmentLeft";
const std::string kAlignRight = "kCCTextAlignmentRight";

// One source is shared by every label, and it stays empty until setDestinationSource is called.
std::function<std::uint32_t()>& destinationSource() {
    static std::function<std::uint32_t()> source;
    return source;
}

engine::Vec2 anchorFor(const std::string& alignment) {
    // Any other text, including the centre constant and the empty text, gives the centre anchor
    // (0.5, 0.5).
    if (alignment == kAlignLeft) return engine::Vec2(0.0f, 0.5f);
    if (alignment == kAlignRight) return engine::Vec2(1.0f, 0.5f);
    return engine::Vec2(0.5f, 0.5f);
}

}  // namespace

const QVAttributeRow QVBaseModelObjectLabel::kAttributes[] = {
    {"Action", &QVBaseModelObjectLabel::action_},
    {"World", &QVBaseModelObjectLabel::world_},
    {"Score Type", &QVBaseModelObjectLabel::scoreType_},
    {"Amount", &QVBaseModelObjectLabel::amount_},
    {"Alignment", &QVBaseModelObjectLabel::alignment_},
    {"Text", &QVBaseModelObjectLabel::text_},
    {"Font", &QVBaseModelObjectLabel::font_},
    {"Tracking", &QVBaseModelObjectLabel::tracking_},
    {"Stick To Edge", &QVBaseModelObjectLabel::stickToEdge_},
    {"Autohide", &QVBaseModelObjectLabel::autohide_},
    {"Calculated Size", &QVBaseModelObjectLabel::calculatedSize_, engine::Size(100.0f, 100.0f)},
};

QVBaseModelObjectLabel::QVBaseModelObjectLabel(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelObjectLabel::QVBaseModelObjectLabel(const QVBaseModelObjectLabel& source) : QVModelObject(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Size QVBaseModelObjectLabel::getContentSizeAt(float) const {
    // The stored "Calculated Size" is answered for every time, or 100 by 100 without the
    // attribute.
    return calculatedSize_ ? calculatedSize_->value() : engine::Size(100.0f, 100.0f);
}

const std::string& QVBaseModelObjectLabel::effectiveAlignment() const {
    // The custom action forces centred text whatever "Alignment" holds.
    if (action_ && action_->value() == kCustomVector) return kAlignCenter;
    return alignment_ ? alignment_->value() : QVAttributeLookup::emptyText();
}

// Digits at the start of the text; a number too large for an id names no font.
std::uint32_t QVBaseModelObjectLabel::fontId() const {
    if (!font_) return 0;
    const std::string& text = font_->value();
    std::uint32_t id = 0;
    // For "42px" the parse stops at "p" and gives 42. An empty text, a leading space or sign,
    // "abc", or a number past the uint32 range each gives 0.
    if (std::from_chars(text.data(), text.data() + text.size(), id).ec != std::errc()) return 0;
    return id;
}

void QVBaseModelObjectLabel::setDestinationSource(std::function<std::uint32_t()> source) {
    destinationSource() = std::move(source);
}

engine::LabelBMFont* QVBaseModelObjectLabel::createLabel() const {
    const auto& source = destinationSource();
    // With no source set, the destination id is 0.
    return createLabel(source ? source() : 0);
}

engine::LabelBMFont* QVBaseModelObjectLabel::createLabel(std::uint32_t destinationId) const {
    auto font = QVModelController::shared()->getModelById<QVModelFont>(fontId());
    // Both a missing font model and a font that makes no label give a null result.
    if (!font) return nullptr;
    engine::LabelBMFont* label = font->createLabel();
    if (!label) return nullptr;
    label->setAnchorPoint(anchorFor(effectiveAlignment()));
    const std::string& action = action_ ? action_->value() : QVAttributeLookup::emptyText();
    if (action == kCustomVector && text_) {
        label->setString(text_->value());
    } else if (action == kStartSceneName && destinationId != 0) {
        if (auto section = QVModelController::shared()->getModelById<QVModelLevelSection>(destinationId))
            label->setString(section->name());
    }
    return label;
}
