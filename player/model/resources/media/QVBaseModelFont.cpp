/*
 * Turns a font model's id into its bitmap-font file path and builds ready-to-use labels from that
 * file.
 */
#include "model/resources/media/QVBaseModelFont.h"

#include "engine/2d/Label.h"
#include "model/resources/media/QVMediaPath.h"

QVBaseModelFont::QVBaseModelFont(const std::string& name) : QVModel(name) {}

QVBaseModelFont::QVBaseModelFont(const QVBaseModelFont& source) : QVModel(source) {}

// For id 3: the data folder joined with "/fonts/QVModelFont_ID", 3 and "fnt".
std::string QVBaseModelFont::fontPath() const {
    return QVMediaPath::fileName(QVMediaPath::dataFolder(), "/fonts/QVModelFont_ID", id(), "fnt");
}

engine::LabelBMFont* QVBaseModelFont::createLabel() const {
    engine::LabelBMFont* label = engine::LabelBMFont::create();
    if (!label) return nullptr;
    // Loading the font happens here, so a missing or bad file returns null.
    if (!label->initWithString("0", fontPath(), 0.0f, engine::TextHAlignment::LEFT, engine::Vec2(0.0f, 0.0f)))
        return nullptr;  // the autorelease pool frees it
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    // X 0 puts the left edge at the position; y 0.5 centres vertically.
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    return label;
}
