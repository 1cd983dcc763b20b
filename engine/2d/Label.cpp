/*
 * Shows a UTF-8 string as one sprite child per letter of a cached bitmap font. Text is decoded
 * once into code points, and every setter then calls updateContent to redo the whole layout.
 * updateContent measures pen advances, splits the text into lines, sizes the node and positions
 * the sprites. Letter sprites come from a pool that the label retains, reused in order and trimmed
 * when the text gets shorter. letters_ maps each code point to its sprite, or to null.
 */
#include "engine/2d/Label.h"

#include <algorithm>

#include "engine/2d/BMFontConfiguration.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// UTF-8 to code points; a malformed byte is skipped.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // Counts continuation bytes from the lead byte: 0xC3 gives 1, 0xE2 gives 2 and 0xF0 gives
        // 3. A stray continuation byte or a byte from 0xF8 up gives -1 and is skipped on its own.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence that would run past the end of the text drops only its lead byte.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte (0x1F, 0x0F or 0x07). For example, C3 A9 gives
        // (0x03 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only the lead byte is skipped; the bytes after it are examined again from the next
        // position.
        if (!ok) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

struct Line {
    size_t begin;  // index of the first code point
    size_t end;    // one past the last
    float width;
};

}  // namespace

Label::Label() {
    // Cascading lets the colour and opacity set on the label reach every letter sprite.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

Label::~Label() {
    // The pool holds one retain per sprite, and the font holds the retain taken in
    // setBMFontFilePath.
    for (Sprite* s : spritePool_) s->release();
    if (font_) font_->release();
}

Label* Label::create() {
    auto* label = new Label();
    label->autorelease();
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                               float maxLineWidth, const Vec2& imageOffset) {
    auto* label = new Label();
    // The label was never autoreleased, so it is deleted directly. On success, setString performs
    // the first layout with the alignment and width set just before it.
    if (!label->setBMFontFilePath(fntFile, imageOffset)) {
        delete label;
        return nullptr;
    }
    label->hAlignment_ = alignment;
    label->maxLineWidth_ = maxLineWidth;
    label->setString(text);
    label->autorelease();
    return label;
}

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset) {
    BMFontConfiguration* font = BMFontConfiguration::getOrCreate(fntFile);
    if (!font) return false;
    // Only a usable font changes any state; the current text is then laid out again with it.
    setRetained(font_, font);
    fntFile_ = fntFile;
    imageOffset_ = imageOffset;
    updateContent();
    return true;
}

void Label::setString(const std::string& text) {
    // Skips the layout when the text is unchanged. An empty or undecodable text still lays out
    // again, because codePoints_ is empty.
    if (text == text_ && !codePoints_.empty()) return;
    text_ = text;
    codePoints_ = decodeUtf8(text);
    updateContent();
}

Sprite* Label::getLetter(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= letters_.size()) return nullptr;
    return letters_[static_cast<size_t>(index)];
}

void Label::setAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    updateContent();
}

void Label::setAlignment(TextHAlignment horizontal, TextVAlignment vertical) {
    hAlignment_ = horizontal;
    vAlignment_ = vertical;
    updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(width, 0.0f);
    updateContent();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(width, 0.0f), std::max(height, 0.0f));
    updateContent();
}

void Label::setOverflow(Overflow overflow) {
    overflow_ = overflow;
    updateContent();
}

void Label::setAdditionalKerning(float space) {
    additionalKerning_ = space;
    updateContent();
}

void Label::setGlobalZOrder(float globalZOrder) {
    Node::setGlobalZOrder(globalZOrder);
    for (Sprite* letter : spritePool_) letter->setGlobalZOrder(globalZOrder);
}

float Label::getLineHeight() const {
    return font_ ? font_->getLineHeight() : 0.0f;
}

void Label::updateContent() {
    // Starts from every pooled sprite hidden and every letter unset; the loop below shows again
    // only the sprites it places.
    for (Sprite* s : spritePool_) s->setVisible(false);
    letters_.assign(codePoints_.size(), nullptr);
    if (!font_) {
        // Without a font nothing is placed, and the size is just the dimensions, which are zero on
        // any unset axis.
        setContentSize(dimensions_);
        return;
    }

    // Pen advance of each code point, kerning with the next one included.
    std::vector<float> advance(codePoints_.size(), 0.0f);
    // Line breaks and missing glyphs advance 0. Kerning with the next code point is added to this
    // letter's own advance. For example, xAdvance 10, additional kerning 1 and kerning -2 give 9.
    for (size_t i = 0; i < codePoints_.size(); ++i) {
        const BMFontConfiguration::Glyph* g = font_->glyph(codePoints_[i]);
        if (!g || codePoints_[i] == '\n') continue;
        advance[i] = g->xAdvance + additionalKerning_;
        if (i + 1 < codePoints_.size()) advance[i] += static_cast<float>(font_->kerning(codePoints_[i], codePoints_[i + 1]));
    }

    // Lines: break at '\n'; with a wrap width, break before the word that
    // would cross it (a word wider than the line breaks where it must).
    float wrap = dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_;
    std::vector<Line> lines;
    size_t start = 0;
    float width = 0.0f;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < codePoints_.size(); ++i) {
        if (codePoints_[i] == '\n') {
            lines.push_back({start, i, width});
            start = i + 1;
            width = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Breaks only when the letter would cross the wrap width, the line already has a letter,
        // and the letter is not a space, so spaces may hang past the edge. Example: wrap 30,
        // advances 10, "ab cd": c would reach 40, so the line becomes [0,2) of width 20, the space
        // is dropped, and the next line starts at c.
        if (wrap > 0.0f && width + advance[i] > wrap && i > start && codePoints_[i] != ' ') {
            size_t breakAt = lastSpace != SIZE_MAX ? lastSpace : i;
            float lineWidth = 0.0f;
            for (size_t k = start; k < breakAt; ++k) lineWidth += advance[k];
            lines.push_back({start, breakAt, lineWidth});
            start = lastSpace != SIZE_MAX ? breakAt + 1 : breakAt;
            width = 0.0f;
            for (size_t k = start; k < i; ++k) width += advance[k];
            lastSpace = SIZE_MAX;
        }
        if (codePoints_[i] == ' ') lastSpace = i;
        width += advance[i];
    }
    // The last line is always pushed, so an empty text gives one zero-width line and a trailing
    // line break gives an empty last line.
    lines.push_back({start, codePoints_.size(), width});
    // Trailing spaces do not count toward a line's width for alignment.
    for (Line& line : lines) {
        size_t e = line.end;
        while (e > line.begin && codePoints_[e - 1] == ' ') line.width -= advance[--e];
    }

    const float lineHeight = font_->getLineHeight();
    float textWidth = 0.0f;
    for (const Line& line : lines) textWidth = std::max(textWidth, line.width);
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    // Each axis uses the fixed dimension when it is set, and otherwise the measured text.
    Size content(dimensions_.width > 0.0f ? dimensions_.width : textWidth,
                 dimensions_.height > 0.0f ? dimensions_.height : textHeight);
    setContentSize(content);

    // top is measured down from the content's top edge. It is negative when centred or
    // bottom-aligned text is taller than the content.
    float top = 0.0f;
    if (vAlignment_ == TextVAlignment::CENTER) top = (content.height - textHeight) / 2.0f;
    if (vAlignment_ == TextVAlignment::BOTTOM) top = content.height - textHeight;

    size_t used = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = 0.0f;
        if (hAlignment_ == TextHAlignment::CENTER) x = (content.width - line.width) / 2.0f;
        if (hAlignment_ == TextHAlignment::RIGHT) x = content.width - line.width;
        const float lineTop = content.height - top - lineHeight * static_cast<float>(l);
        for (size_t i = line.begin; i < line.end; ++i) {
            const BMFontConfiguration::Glyph* g = font_->glyph(codePoints_[i]);
            Texture2D* page = g ? font_->pageTexture(g->page) : nullptr;
            // A letter without a glyph or a page image gets no sprite, so letters_ stays null
            // there.
            if (!g || !page) continue;
            Rect rect(g->rect.origin.x + imageOffset_.x, g->rect.origin.y + imageOffset_.y, g->rect.size.width,
                      g->rect.size.height);
            Sprite* letter = nullptr;
            // Pooled sprites are reused in order. A new sprite is retained for the pool and added
            // as a child.
            if (used < spritePool_.size()) {
                letter = spritePool_[used];
                letter->setTexture(page);
                letter->setTextureRect(rect);
            } else {
                letter = Sprite::createWithTexture(page, rect);
                letter->retain();
                spritePool_.push_back(letter);
                addChild(letter);
                // New letters are drawn by the same cameras, at the same depth, as the label.
                letter->setCameraMask(getCameraMask(), false);
                letter->setGlobalZOrder(getGlobalZOrder());
            }
            ++used;
            float left = x + g->xOffset;
            float glyphTop = lineTop - g->yOffset;
            // The letter is positioned by the centre of its glyph rectangle, worked out from its
            // left and top edges.
            letter->setPosition(left + rect.size.width / 2.0f, glyphTop - rect.size.height / 2.0f);
            // The 0.01 margins absorb float rounding. Hiding happens only in CLAMP mode and only
            // when at least one dimension is fixed.
            bool fits = left >= 0.0f && left + rect.size.width <= content.width + 0.01f &&
                        glyphTop - rect.size.height >= -0.01f && glyphTop <= content.height + 0.01f;
            bool clamped = overflow_ == Overflow::CLAMP && (dimensions_.width > 0.0f || dimensions_.height > 0.0f);
            letter->setVisible(!clamped || fits);
            letters_[i] = letter;
            x += advance[i];
        }
    }
    // Letters of a longer earlier text leave the node.
    while (spritePool_.size() > used) {
        Sprite* extra = spritePool_.back();
        spritePool_.pop_back();
        // Removes the letter as a child and then drops the pool's retain on it.
        removeChild(extra, true);
        extra->release();
    }
}

LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    auto* label = new LabelBMFont();
    // On failure the label is deleted directly, because it has not yet been autoreleased.
    if (!label->initWithString(text, fntFile, width, alignment, imageOffset)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

// Sets the text directly rather than through setString, so the layout always runs. The width is
// clamped at 0 in the same way as setMaxLineWidth.
bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    if (!setBMFontFilePath(fntFile, imageOffset)) return false;
    hAlignment_ = alignment;
    maxLineWidth_ = std::max(width, 0.0f);
    text_ = text;
    codePoints_ = decodeUtf8(text);
    updateContent();
    return true;
}

}  // namespace engine
