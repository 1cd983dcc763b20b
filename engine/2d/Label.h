#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

class BMFontConfiguration;
class Sprite;

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

// Text in a bitmap font: one sprite child per letter that the font has, laid
// out in lines (explicit line breaks, and word wrap when a width is set),
// aligned in the label's content size. Colour and opacity cascade to the
// letters. Anchored at its centre.
class Label : public Node {
public:
    // With dimensions set: NONE lets text run outside them, CLAMP hides the
    // letters that do not fit wholly inside.
    enum class Overflow { NONE, CLAMP };

    static Label* create();
    // Null when the font file is missing or not a bitmap font.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f,
                                   const Vec2& imageOffset = Vec2::ZERO);

    // False (and nothing changed) when the file is missing or not a bitmap font.
    bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return fntFile_; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Letters of the text (code points), line breaks included.
    int getStringLength() const { return static_cast<int>(codePoints_.size()); }
    // The sprite of the letter at that index; null for a line break or a
    // letter the font lacks.
    Sprite* getLetter(int index) const;

    void setAlignment(TextHAlignment alignment);
    void setAlignment(TextHAlignment horizontal, TextVAlignment vertical);
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Lines wrap at this width (points); 0 wraps only at line breaks.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // A fixed content size; 0 on an axis sizes that axis to the text.
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    const Size& getDimensions() const { return dimensions_; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }
    // Extra space after every letter (points).
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return additionalKerning_; }
    float getLineHeight() const;

    // Letters take the label's global order, also those made later.
    void setGlobalZOrder(float globalZOrder) override;

    ~Label() override;

protected:
    Label();
    void updateContent();

    BMFontConfiguration* font_ = nullptr;
    std::string fntFile_;
    Vec2 imageOffset_;
    std::string text_;
    std::vector<uint32_t> codePoints_;
    std::vector<Sprite*> letters_;  // per code point; null where none is shown
    std::vector<Sprite*> spritePool_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float maxLineWidth_ = 0.0f;
    Size dimensions_;
    Overflow overflow_ = Overflow::NONE;
    float additionalKerning_ = 0.0f;
};

// The classic bitmap-font label: a Label made from a string and a font file.
class LabelBMFont : public Label {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.0f,
                               TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    // False when the font cannot be used; the label then shows nothing.
    bool initWithString(const std::string& text, const std::string& fntFile, float width = 0.0f,
                        TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);
    bool setFntFile(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO) {
        return setBMFontFilePath(fntFile, imageOffset);
    }

protected:
    LabelBMFont() = default;
};

}  // namespace engine
