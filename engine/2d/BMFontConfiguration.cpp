/*
 * Loads text bitmap-font descriptions and keeps them in a process-wide cache keyed by file name.
 * getOrCreate checks the cache, then the file, then has createWithText parse the text. parse reads
 * common, page, char and kerning lines, loads and retains each page image through the texture
 * cache from the font's own folder, and then drops glyphs whose rectangle leaves their page. A
 * cached font holds one retain from the cache until purgeCachedData releases it.
 */
#include "engine/2d/BMFontConfiguration.h"

#include <cstdlib>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

// A function-local static, so the map is built on first use; keys are the exact file strings given
// to getOrCreate.
std::unordered_map<std::string, BMFontConfiguration*>& fontCache() {
    static std::unordered_map<std::string, BMFontConfiguration*> cache;
    return cache;
}

// One line of the file: its tag and its key=value pairs (values may be quoted).
struct Line {
    std::string tag;
    std::unordered_map<std::string, std::string> values;

    // Fails when the key is absent, empty or has trailing characters, for example "12px". strtol
    // has already written out by then, so a caller's default is replaced even when this returns
    // false.
    bool integer(const char* key, long& out) const {
        auto it = values.find(key);
        if (it == values.end() || it->second.empty()) return false;
        char* stop = nullptr;
        out = std::strtol(it->second.c_str(), &stop, 10);
        return *stop == '\0';
    }
};

// The first token is the tag, and then come key=value pairs. A quoted value may hold spaces, a key
// without '=' gets an empty value, and a repeated key keeps the last value. For example, `page
// id=0 file="a b.png"` gives tag "page", id "0" and file "a b.png".
Line splitLine(const std::string& text) {
    Line line;
    size_t i = 0;
    auto skipSpace = [&]() {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line.tag += text[i++];
    while (true) {
        skipSpace();
        if (i >= text.size()) break;
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            if (i < text.size() && text[i] == '"') {
                ++i;
                while (i < text.size() && text[i] != '"') value += text[i++];
                if (i < text.size()) ++i;
            } else {
                while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value += text[i++];
            }
        }
        if (!key.empty()) line.values[key] = value;
    }
    return line;
}

// Keeps the trailing slash: "fonts/x.fnt" gives "fonts/". A path with no slash gives an empty
// folder, so pages are looked up by their bare name.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Page and glyph numbers beyond these are not fonts we make; they are refused
// rather than allowed to size containers.
constexpr long kMaxPages = 64;
// A page id at or above kMaxPages refuses the whole font. A char id above kMaxCodePoint only skips
// that char line.
constexpr long kMaxCodePoint = 0x10FFFF;

}  // namespace

// A cached font is returned without a further retain. A failed load is not cached, so the next
// call tries the file again.
BMFontConfiguration* BMFontConfiguration::getOrCreate(const std::string& fntFile) {
    auto it = fontCache().find(fntFile);
    if (it != fontCache().end()) return it->second;
    if (!FileUtils::getInstance()->isFileExist(fntFile)) {
        log("BMFontConfiguration: cannot open \"%s\"", fntFile.c_str());
        return nullptr;
    }
    BMFontConfiguration* font = createWithText(FileUtils::getInstance()->getStringFromFile(fntFile), fntFile);
    if (!font) return nullptr;
    // createWithText returns it autoreleased; this retain is the cache's own reference.
    font->retain();
    fontCache()[fntFile] = font;
    return font;
}

// Releases only the cache's reference. A font still retained elsewhere lives on, and a later
// getOrCreate loads a fresh copy.
void BMFontConfiguration::purgeCachedData() {
    for (auto& entry : fontCache()) entry.second->release();
    fontCache().clear();
}

BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text, const std::string& fntFile) {
    auto* font = new BMFontConfiguration();
    font->fntFile_ = fntFile;
    // A font that fails to parse was never autoreleased, so it is deleted directly; its destructor
    // releases any pages already retained.
    if (!font->parse(text)) {
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

BMFontConfiguration::~BMFontConfiguration() {
    for (Texture2D* page : pages_)
        if (page) page->release();
}

// Lines may come in any order. A common line with a missing or non-positive lineHeight stops
// reading at once, and the file is then refused unless an earlier valid common line was seen.
bool BMFontConfiguration::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string raw;
    bool haveCommon = false;
    std::vector<std::string> pageFiles;
    while (std::getline(lines, raw)) {
        Line line = splitLine(raw);
        long v = 0;
        if (line.tag == "common") {
            if (!line.integer("lineHeight", v) || v <= 0) break;
            lineHeight_ = static_cast<float>(v);
            if (line.integer("base", v)) base_ = static_cast<float>(v);
            haveCommon = true;
        } else if (line.tag == "page") {
            long id = 0;
            if (!line.integer("id", id) || id < 0 || id >= kMaxPages || !line.values.count("file")) {
                log("BMFontConfiguration: bad page line in \"%s\"", fntFile_.c_str());
                return false;
            }
            // Slots grow to id + 1, and gaps stay empty. For example, ids 0 and 2 give three
            // slots, and slot 1 later becomes a null page.
            if (pageFiles.size() <= static_cast<size_t>(id)) pageFiles.resize(static_cast<size_t>(id) + 1);
            pageFiles[static_cast<size_t>(id)] = line.values["file"];
        } else if (line.tag == "char") {
            long id, x, y, w, h, xo = 0, yo = 0, xa = 0, page = 0;
            // A bad char line is skipped rather than fatal. A later line with the same id
            // overwrites the glyph.
            if (!line.integer("id", id) || !line.integer("x", x) || !line.integer("y", y) ||
                !line.integer("width", w) || !line.integer("height", h) || id < 0 || id > kMaxCodePoint ||
                x < 0 || y < 0 || w < 0 || h < 0) {
                log("BMFontConfiguration: bad char line in \"%s\"", fntFile_.c_str());
                continue;
            }
            line.integer("xoffset", xo);
            line.integer("yoffset", yo);
            line.integer("xadvance", xa);
            line.integer("page", page);
            Glyph g;
            g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            g.xOffset = static_cast<float>(xo);
            g.yOffset = static_cast<float>(yo);
            g.xAdvance = static_cast<float>(xa);
            g.page = static_cast<int>(page);
            glyphs_[static_cast<uint32_t>(id)] = g;
        } else if (line.tag == "kerning") {
            long first, second, amount;
            // Kerning lines with a missing field or a negative code point are ignored silently,
            // and a repeated pair keeps its last amount.
            if (line.integer("first", first) && line.integer("second", second) && line.integer("amount", amount) &&
                first >= 0 && second >= 0)
                kernings_[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] = static_cast<int>(amount);
        }
    }
    // Refused unless a valid common line was seen and page 0 names a file.
    if (!haveCommon || pageFiles.empty() || pageFiles[0].empty()) {
        log("BMFontConfiguration: \"%s\" is not a text bitmap font", fntFile_.c_str());
        return false;
    }
    // Empty slots are kept as null so that indices in pages_ match page ids. Any named page that
    // cannot be loaded refuses the whole font.
    for (const std::string& file : pageFiles) {
        Texture2D* page = file.empty() ? nullptr : TextureCache::getInstance()->addImage(folderOf(fntFile_) + file);
        if (!file.empty() && !page) {
            log("BMFontConfiguration: page image \"%s\" of \"%s\" cannot be loaded", file.c_str(),
                      fntFile_.c_str());
            return false;
        }
        if (page) page->retain();
        pages_.push_back(page);
    }
    // A glyph that points outside its page would sample other glyphs or
    // nothing at all; it is dropped.
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        // A glyph on a null or out-of-range page is dropped too. Example: on a 256-pixel-wide
        // page, x = 250 with width 10 reaches 260 and is erased.
        Texture2D* page = pageTexture(it->second.page);
        const Rect& r = it->second.rect;
        bool inside = page && r.origin.x + r.size.width <= static_cast<float>(page->getPixelsWide()) &&
                      r.origin.y + r.size.height <= static_cast<float>(page->getPixelsHigh());
        it = inside ? std::next(it) : glyphs_.erase(it);
    }
    return true;
}

// The pointer refers into glyphs_, which parse alone changes.
const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

// Negative ids, ids past the end and gap slots all give null.
Texture2D* BMFontConfiguration::pageTexture(int page) const {
    if (page < 0 || static_cast<size_t>(page) >= pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(page)];
}

}  // namespace engine
