#pragma once
// Sheet frames by name. A sheet description is an XML property list:
//
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>frame name</key>
//       <dict>
//         <key>frame</key>      <string>{{x,y},{w,h}}</string>
//         <key>rotated</key>    <false/>
//         <key>offset</key>     <string>{ox,oy}</string>
//         <key>sourceSize</key> <string>{sw,sh}</string>
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>textureFileName</key> <string>Sheet.png</string>
//       <key>size</key>            <string>{W,H}</string>
//     </dict>
//   </dict>
//
// Frame entry keys (all in pixels of the sheet image):
//   "frame"      rect text, required: origin from the image's top-left corner
//                and the picture's upright size. An entry without a usable
//                frame rect (missing or zero size) is skipped.
//   "rotated"    bool, default false: the picture is stored turned 90°
//                clockwise, covering (x, y, h, w) of the image.
//   "offset"     point text, default {0,0}: centre of the trimmed picture
//                minus centre of the untrimmed one, y up.
//   "sourceSize" size text, default the frame size: the untrimmed size.
// Other keys in a frame entry (such as "body") are left to other readers.
// "metadata" is optional; "textureFileName" names the image, relative to the
// description's folder, for addSpriteFramesWithFile without a texture.

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace cf {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // Registers every frame of the description on `texture`; frames already
  // registered under a name are replaced. Returns false, with one log line,
  // when the text does not parse, has no "frames" dictionary or more frames
  // than doclimits::kMaxSheetFrames (then nothing is registered).
  bool addSpriteFramesWithFileContent(std::string_view plistText, Texture2D* texture);
  // The same for a description already read; `sheetName` is for the log.
  bool addSpriteFramesWithValueMap(const ValueMap& description, Texture2D* texture,
                                   const std::string& sheetName);
  // Reads the description; the image is metadata's "textureFileName" beside
  // it or, without one, the description path with ".png" for its extension.
  bool addSpriteFramesWithFile(const std::string& plistPath);
  bool addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  std::size_t getSpriteFrameCount() const { return frames_.size(); }
  // Whether any frame cut from `texture` is cached (its sheet was read).
  bool hasFramesOfTexture(const Texture2D* texture) const;

  void removeSpriteFrameByName(const std::string& name);
  // Frames on this texture.
  void removeSpriteFramesFromTexture(Texture2D* texture);
  // Every frame.
  void removeSpriteFrames();

 private:
  SpriteFrameCache() = default;
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace cf
