#pragma once
// Text drawn from a TrueType font. The text is rendered once into a texture
// (white glyphs, tinted when drawn), again only when the text, the font or the
// layout box change. Sizes are in points; fonts are rasterised at points ×
// the director's content scale factor so that text stays sharp on dense
// screens. A font that cannot be opened leaves the label empty (content size
// zero, nothing drawn) after one log line "Label: cannot open font <path>".

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cf {

class Texture2D;

struct TTFConfig {
  std::string fontFilePath;  // resolved by FileUtils::fullPathForFilename
  float fontSize = 12;       // points
  TTFConfig() = default;
  TTFConfig(std::string path, float size) : fontFilePath(std::move(path)), fontSize(size) {}
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
 public:
  // Autoreleased; never null for a missing font (the label is just empty).
  // A non-zero `dimensions` fixes the box the text is laid out in: lines wrap
  // at its width, and the content size is the box.
  static Label* createWithTTF(const std::string& text, const std::string& fontFilePath,
                              float fontSize, const Size& dimensions = Size(),
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  // `maxLineWidth` in points, 0 = no wrapping.
  static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              float maxLineWidth = 0);
  static Label* create();

  Label();
  ~Label() override;
  bool init() override;
  bool initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                   float maxLineWidth);

  // --- text and font
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // False when the font cannot be opened (the label then shows nothing).
  bool setTTFConfig(const TTFConfig& config);
  const TTFConfig& getTTFConfig() const { return config_; }
  // True while the configured font is open.
  bool hasFont() const { return hasFont_; }

  // --- layout. Lines break at "\n" and, with a width limit, between words
  // (inside a word only when the word alone is too wide).
  void setAlignment(TextHAlignment h);
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
  void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlignment_, v); }
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }
  // Points; a zero width or height leaves that side to the text.
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions_; }
  // Points; 0 = no wrapping. Ignored while a dimensions width is set.
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return maxLineWidth_; }
  // Number of laid-out lines (0 for empty text).
  int getStringNumLines() const { return numLines_; }

  // --- looks. Drawn colour = text colour × displayed colour, alpha × the
  // displayed opacity.
  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }
  // The shadow is the text again in `color`, drawn first, moved by `offset`
  // points. Blur is not supported (the radius is accepted and ignored).
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2, -2),
                    int blurRadius = 0);
  void disableShadow() { shadowEnabled_ = false; }
  // The outline is the text again in `color`, drawn `width` points out in
  // eight directions around it, after the shadow and before the text: light
  // text reads on a light sky, dark on a dark one.
  void enableOutline(const Color4B& color, float width);
  void disableOutline() { outlineWidth_ = 0; }
  bool isOutlineEnabled() const { return outlineWidth_ > 0; }
  const Color4B& getOutlineColor() const { return outlineColor_; }
  float getOutlineWidth() const { return outlineWidth_; }
  bool isShadowEnabled() const { return shadowEnabled_; }
  const Color4B& getShadowColor() const { return shadowColor_; }
  const Size& getShadowOffset() const { return shadowOffset_; }
  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }

  // The rendered text (white on transparent), null while there is nothing to
  // show. Replaced only when the text, the font or the layout change.
  Texture2D* getTexture() const { return texture_.get(); }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  // Lays out and renders the text into texture_ and sets the content size.
  void updateContent();

  std::string text_;
  TTFConfig config_;
  void* font_ = nullptr;  // TTF_Font owned by the font cache
  bool hasFont_ = false;
  TextHAlignment hAlignment_ = TextHAlignment::LEFT;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  Size dimensions_;
  float maxLineWidth_ = 0;
  int numLines_ = 0;
  Color4B textColor_{255, 255, 255, 255};
  bool shadowEnabled_ = false;
  Color4B shadowColor_{0, 0, 0, 128};
  Size shadowOffset_;
  Color4B outlineColor_{0, 0, 0, 255};
  float outlineWidth_ = 0;  // points; 0: no outline
  BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  RefPtr<Texture2D> texture_;
  bool initialising_ = false;  // one render for the whole set-up
};

}  // namespace cf
