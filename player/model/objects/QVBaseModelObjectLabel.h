#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/objects/QVModelObject.h"

class QVAttributeSize;
class QVAttributeString;
class QVAttributeStringList;

namespace engine {
class LabelBMFont;
}

// Generated half of the text label of a screen or world: a fixed text, a score or another
// game value chosen by its action, in a bitmap font with an alignment.
class QVBaseModelObjectLabel : public QVModelObject {
public:
    explicit QVBaseModelObjectLabel(const std::string& name);
    QVBaseModelObjectLabel(const QVBaseModelObjectLabel& source);

    // The current "Calculated Size", whatever the time.
    engine::Size getContentSizeAt(float time) const override;

    // Centred for a custom text, else the "Alignment" text.
    const std::string& effectiveAlignment() const;
    // The id of the font model that "Font" names as decimal text; 0 when it names none.
    std::uint32_t fontId() const;

    // A new bitmap-font label that shows the label, or null without a usable font. The
    // caller owns it (autoreleased).
    engine::LabelBMFont* createLabel() const;
    // The same, naming the level section a start-scene label shows.
    engine::LabelBMFont* createLabel(std::uint32_t destinationId) const;

    // Where createLabel() learns the stored destination level section; the navigation
    // controller installs it. Without one, no destination is stored.
    static void setDestinationSource(std::function<std::uint32_t()> source);

    QVAttributeStringList* actionAttribute() const { return action_; }
    QVAttributeStringList* worldAttribute() const { return world_; }
    QVAttributeStringList* scoreTypeAttribute() const { return scoreType_; }
    QVAttributeStringList* amountAttribute() const { return amount_; }
    QVAttributeStringList* alignmentAttribute() const { return alignment_; }
    QVAttributeString* textAttribute() const { return text_; }
    QVAttributeStringList* fontAttribute() const { return font_; }
    QVAttributeFloat* trackingAttribute() const { return tracking_; }
    QVAttributeBool* stickToEdgeAttribute() const { return stickToEdge_; }
    QVAttributeFloat* autohideAttribute() const { return autohide_; }
    QVAttributeSize* calculatedSizeAttribute() const { return calculatedSize_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* action_ = nullptr;
    QVAttributeStringList* world_ = nullptr;
    QVAttributeStringList* scoreType_ = nullptr;
    QVAttributeStringList* amount_ = nullptr;
    QVAttributeStringList* alignment_ = nullptr;
    QVAttributeString* text_ = nullptr;
    QVAttributeStringList* font_ = nullptr;
    QVAttributeFloat* tracking_ = nullptr;
    QVAttributeBool* stickToEdge_ = nullptr;
    QVAttributeFloat* autohide_ = nullptr;
    QVAttributeSize* calculatedSize_ = nullptr;
};
