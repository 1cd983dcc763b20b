/*
 * Keeps one process-wide cache, made on the first getInstance call, that maps names to sprite
 * frames. load reads a frame-list file as XML and picks the atlas image: the one given, the one
 * named in the metadata, or one derived from the list's name. It checks each frame's rectangle
 * against the image's pixel size and stores each valid frame under its key. loadedFiles_ records a
 * list once it is read through, so loading it again returns true without reading;
 * removeSpriteFrames clears both the frames and that record.
 */
#include "engine/2d/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include <pugixml.hpp>

#include "engine/2d/SpriteFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* instance = nullptr;

// The value element that follows <key>name</key> in a <dict>, or an empty node.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    // Property-list dicts alternate key and value elements, so the value is the key's next sibling
    // whatever its element name.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.text().get()) == name) return key.next_sibling();
    return {};
}

// Reads the numbers of "{{1,2},{3,4}}" or "{1,2}" in order; false when a
// piece is not a number or the count differs.
bool readNumbers(const std::string& text, size_t expected, std::vector<float>& out) {
    out.clear();
    // Example: "{{2,2},{64,32}}" splits into the pieces "", "", "2", "2", "", "", "64", "32", "",
    // "". Empty pieces are skipped, which gives 2, 2, 64, 32.
    std::string piece;
    auto flush = [&]() {
        size_t start = piece.find_first_not_of(" \t\r\n");
        if (start == std::string::npos) {
            piece.clear();
            return true;
        }
        size_t end = piece.find_last_not_of(" \t\r\n");
        std::string number = piece.substr(start, end - start + 1);
        piece.clear();
        char* stop = nullptr;
        float value = std::strtof(number.c_str(), &stop);
        // The whole piece must be one number: "1 2" fails because strtof stops at the space.
        if (stop == number.c_str() || *stop != '\0') return false;
        out.push_back(value);
        return true;
    };
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',') {
            if (!flush()) return false;
        } else {
            piece += c;
        }
    }
    // The last piece has no delimiter after it when the text lacks braces, as in "3,4".
    if (!flush()) return false;
    return out.size() == expected;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The folder keeps its trailing slash: "ui/atlas.plist" gives "ui/", and a bare name gives an
    // empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string defaultTexturePath(const std::string& plist) {
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder, not an extension: "ui.v2/atlas" gives
    // "ui.v2/atlas.png", while "ui/atlas.plist" gives "ui/atlas.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::destroyInstance() {
    // After this, the next getInstance call builds a new, empty cache.
    delete instance;
    instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() = default;

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return load(plist, &textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(plist) != 0;
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    // Only the list's path is checked, so a second call with another texture file returns true and
    // loads nothing.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    pugi::xml_document document;
    std::string text = FileUtils::getInstance()->getStringFromFile(plist);
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        log("SpriteFrameCache: cannot read \"%s\": %s", plist.c_str(), parsed.description());
        return false;
    }
    pugi::xml_node root = document.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    // Either a missing root or a frames value that is not a dict element ends the load before any
    // image is loaded.
    if (!root || std::string(frames.name()) != "dict") {
        log("SpriteFrameCache: \"%s\" has no frame list", plist.c_str());
        return false;
    }

    std::string texturePath;
    if (textureFile) {
        texturePath = *textureFile;
    } else {
        pugi::xml_node name = dictValue(dictValue(root, "metadata"), "textureFileName");
        std::string file = name.text().get();
        // A named image is looked up beside the list. A textureFile passed in is used as given,
        // not relative to the list.
        texturePath = file.empty() ? defaultTexturePath(plist) : folderOf(plist) + file;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: atlas image \"%s\" of \"%s\" cannot be loaded", texturePath.c_str(),
                  plist.c_str());
        return false;
    }
    // Bounds are checked in pixels, so the frame rectangles must be written in the image's pixel
    // units.
    const float textureWidth = static_cast<float>(texture->getPixelsWide());
    const float textureHeight = static_cast<float>(texture->getPixelsHigh());

    std::vector<float> n;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        std::string frameName = key.text().get();
        pugi::xml_node entry = key.next_sibling();
        if (std::string(entry.name()) != "dict") continue;
        // The rotated value is an element named true, as in <true/>. A <false/> value or a missing
        // key lets the frame through.
        if (std::string(dictValue(entry, "rotated").name()) == "true") {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" is rotated; skipped", frameName.c_str(),
                      plist.c_str());
            continue;
        }
        // readNumbers runs first, so n is indexed only when it holds four numbers. Example:
        // {{2,2},{64,32}} in an image 64 pixels wide fails because 2 + 64 = 66 > 64.
        if (!readNumbers(dictValue(entry, "frame").text().get(), 4, n) || n[2] < 0 || n[3] < 0 || n[0] < 0 ||
            n[1] < 0 || n[0] + n[2] > textureWidth || n[1] + n[3] > textureHeight) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" has a bad rectangle; skipped", frameName.c_str(),
                      plist.c_str());
            continue;
        }
        Rect rect(n[0], n[1], n[2], n[3]);
        Vec2 offset;
        pugi::xml_node offsetNode = dictValue(entry, "offset");
        // A missing or malformed offset leaves the offset at zero, with no log line.
        if (offsetNode && readNumbers(offsetNode.text().get(), 2, n)) offset = Vec2(n[0], n[1]);
        Size sourceSize = rect.size;
        pugi::xml_node sourceNode = dictValue(entry, "sourceSize");
        // A negative or malformed source size falls back to the rectangle's size.
        if (sourceNode && readNumbers(sourceNode.text().get(), 2, n) && n[0] >= 0 && n[1] >= 0)
            sourceSize = Size(n[0], n[1]);
        addSpriteFrame(SpriteFrame::createWithTexture(texture, rect, false, offset, sourceSize), frameName);
    }
    // Skipped frames still let the list count as loaded. An early return above leaves the list
    // unmarked, so a later call tries again.
    loadedFiles_.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    frames_.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    return frames_.get(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace engine
