#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

// One AngelCode bitmap font in its text form (".fnt"): the glyph rectangles
// of its page images, line height and kerning. Loaded fonts are kept by file
// name; a file that is missing, not of that form, or whose page image cannot
// be loaded gives null.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        Rect rect;            // in the page image, pixels, origin top-left
        float xOffset = 0;    // from the pen to the glyph's left edge
        float yOffset = 0;    // from the line's top to the glyph's top edge
        float xAdvance = 0;   // pen movement after the glyph
        int page = 0;
    };

    // The cached font of the file, loading it on first use.
    static BMFontConfiguration* getOrCreate(const std::string& fntFile);
    // Drops every cached font.
    static void purgeCachedData();

    // Parses the text; the page images are looked up beside `fntFile`.
    static BMFontConfiguration* createWithText(const std::string& text, const std::string& fntFile);

    const Glyph* glyph(uint32_t codePoint) const;
    int kerning(uint32_t first, uint32_t second) const;
    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    Texture2D* pageTexture(int page) const;
    const std::string& getFntFile() const { return fntFile_; }
    size_t glyphCount() const { return glyphs_.size(); }

    ~BMFontConfiguration() override;

private:
    BMFontConfiguration() = default;
    bool parse(const std::string& text);

    std::string fntFile_;
    float lineHeight_ = 0;
    float base_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, int> kernings_;
    std::vector<Texture2D*> pages_;
};

}  // namespace engine
