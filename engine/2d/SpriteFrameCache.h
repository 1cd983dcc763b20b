#pragma once

#include <set>
#include <string>

#include "engine/base/RetainedMap.h"

namespace engine {

class SpriteFrame;

// Sprite frames by name, filled from atlas frame lists.
//
// The frame-list file (".plist") is an XML property list of our own form:
//
//   <plist version="1.0">
//     <dict>
//       <key>frames</key>
//       <dict>
//         <key>QVModelSprite_ID12</key>         the frame's name
//         <dict>
//           <key>frame</key><string>{{2,2},{64,32}}</string>
//               x, y of the top-left corner in the atlas image (pixels, y down),
//               then width and height
//           <key>offset</key><string>{0,0}</string>
//               optional: centre of the trimmed image minus centre of the
//               untrimmed image, y up; default {0,0}
//           <key>sourceSize</key><string>{64,32}</string>
//               optional: untrimmed size; default the frame's size
//         </dict>
//         ...
//       </dict>
//       <key>metadata</key>
//       <dict>
//         <key>textureFileName</key><string>atlas_ID3.png</string>
//             optional: the atlas image beside the ".plist"; default the
//             ".plist" file's name with ".png" in place of ".plist"
//       </dict>
//     </dict>
//   </plist>
//
// Frames are never rotated in this form; a frame that says
// <key>rotated</key><true/>, or whose rectangle does not lie inside the atlas
// image, is skipped with a log line. Numbers may be written with a sign and a
// fraction; whitespace around them is ignored.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // False (logged) when the list or its image cannot be read; frames read
    // before a bad entry stay. A file already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Retains the frame; a frame already under the name is replaced.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t count() const { return frames_.size(); }

    ~SpriteFrameCache();

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);

    RetainedMap<SpriteFrame> frames_;
    std::set<std::string> loadedFiles_;
};

}  // namespace engine
