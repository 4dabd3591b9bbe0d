/*
 * Turns a string into lines of text, paints them in white onto one pixel surface and draws the
 * resulting texture as tinted quads. Setters that affect layout store their value and run one
 * shared rebuild, which splits at newlines, wraps, measures, paints and sets the content size.
 * Text colour, shadow and outline are applied at draw time, so changing them costs no new texture.
 * Measuring and painting are done in pixels, while the stored sizes and the quads are in points;
 * the director's content scale factor converts between the two. Fonts come from a cache shared by
 * all labels.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace cf {

namespace {

// Open fonts shared by every label, keyed by full path and pixel size. Fonts
// stay open for the life of the process: the game uses a small fixed set.
// The cache itself is never destroyed, so the fonts stay reachable to the
// end (a static map would be torn down at exit, and the leak checker would
// then report every open font as lost).
TTF_Font* openFont(const std::string& fullPath, int pixelSize) {
  static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
  auto key = std::make_pair(fullPath, pixelSize);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  // SDL_ttf is started by the first font request. A failed start or open is not cached, so a later
  // request for the same font tries again.
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pixelSize);
  if (font) fonts.emplace(key, font);
  return font;
}

int textWidth(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, s.c_str(), &w, &h);
  return w;
}

// Byte length of the UTF-8 sequence starting with `lead`.
std::size_t utf8Length(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xE4 >> 4 is 0xe, so 3 bytes. A stray
  // continuation byte or invalid lead counts as 1, which keeps the loop in breakWord moving
  // forward.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;
}

// Splits a word wider than the limit between characters.
void breakWord(TTF_Font* font, const std::string& word, int maxWidth,
               std::vector<std::string>& lines, std::string& rest) {
  std::string line;
  for (std::size_t i = 0; i < word.size();) {
    // The minimum stops a sequence cut short at the end of the word from stepping past it.
    std::size_t n = std::min(utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string candidate = line + word.substr(i, n);
    // The check for an empty line lets a single character wider than the limit have a line of its
    // own; without it, an empty line would be pushed first.
    if (!line.empty() && textWidth(font, candidate) > maxWidth) {
      lines.push_back(line);
      line = word.substr(i, n);
    } else {
      line = std::move(candidate);
    }
    i += n;
  }
  // The tail is handed back instead of pushed, so the caller can still fit the next words after
  // it.
  rest = line;
}

// Greedy word wrap of one paragraph (no "\n" inside); maxWidth 0 = none.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                   std::vector<std::string>& lines) {
  // A paragraph that fits is kept verbatim, repeated and leading spaces included; only the
  // wrapping path below drops them.
  if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
    lines.push_back(paragraph);
    return;
  }
  std::string line;
  std::size_t pos = 0;
  // When no space is left, pos becomes size + 1 and the loop ends. A trailing space leaves pos
  // equal to size, giving one last empty word that is skipped.
  while (pos <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', pos);
    if (space == std::string::npos) space = paragraph.size();
    std::string word = paragraph.substr(pos, space - pos);
    pos = space + 1;
    // An empty word comes from a leading, repeated or trailing space, so "a  b" wraps as "a b".
    if (word.empty() && !line.empty()) continue;
    std::string candidate = line.empty() ? word : line + " " + word;
    if (textWidth(font, candidate) <= maxWidth) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    if (textWidth(font, word) > maxWidth)
      breakWord(font, word, maxWidth, lines, line);
    else
      line = word;
  }
  lines.push_back(line);
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath,
                            float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
  Label* label = create();
  if (!label) return nullptr;
  // The box and alignments are stored before initWithTTF because its single layout pass reads
  // them.
  label->hAlignment_ = hAlignment;
  label->vAlignment_ = vAlignment;
  label->dimensions_ = dimensions;
  label->initWithTTF(TTFConfig(fontFilePath, fontSize), text, hAlignment, 0);
  return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, float maxLineWidth) {
  Label* label = create();
  if (label) label->initWithTTF(config, text, hAlignment, maxLineWidth);
  return label;
}

Label* Label::create() {
  return createAutoreleased<Label>();
}

Label::Label() = default;

Label::~Label() = default;

bool Label::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                        float maxLineWidth) {
  // While this flag is set, the updateContent call inside setTTFConfig returns at once; the call
  // after the flag is cleared does the only render.
  initialising_ = true;
  text_ = text;
  hAlignment_ = hAlignment;
  maxLineWidth_ = maxLineWidth;
  setTTFConfig(config);
  initialising_ = false;
  updateContent();
  // A missing font still gives a usable (empty) label.
  return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
  config_ = config;
  const float scale = Director::getInstance()->getContentScaleFactor();
  // 12 points at scale 2 opens the font at 24 pixels. The lower bound of 1 covers zero, negative
  // and tiny sizes.
  const int pixelSize = std::max(1, int(std::lround(config.fontSize * scale)));
  std::string full = FileUtils::getInstance()->fullPathForFilename(config.fontFilePath);
  TTF_Font* font = full.empty() ? nullptr : openFont(full, pixelSize);
  if (!font) logLine("Label", "cannot open font " + (full.empty() ? config.fontFilePath : full));
  font_ = font;
  hasFont_ = font != nullptr;
  // Runs after a failed open too, so the picture made with the previous font does not linger.
  updateContent();
  return hasFont_;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  updateContent();
}

void Label::setAlignment(TextHAlignment h) {
  setAlignment(h, vAlignment_);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  if (h == hAlignment_ && v == vAlignment_) return;
  hAlignment_ = h;
  vAlignment_ = v;
  updateContent();
}

void Label::setDimensions(float width, float height) {
  // Negative sides become 0, which means that side follows the text.
  Size d(std::max(0.0f, width), std::max(0.0f, height));
  if (d == dimensions_) return;
  dimensions_ = d;
  updateContent();
}

void Label::setMaxLineWidth(float width) {
  width = std::max(0.0f, width);
  if (width == maxLineWidth_) return;
  maxLineWidth_ = width;
  updateContent();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
  shadowEnabled_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
}

void Label::enableOutline(const Color4B& color, float width) {
  outlineColor_ = color;
  outlineWidth_ = std::max(0.0f, width);
}

void Label::updateContent() {
  if (initialising_) return;
  // Dropped before anything else, so each early return below leaves the label drawing nothing
  // instead of stale text.
  texture_ = nullptr;
  numLines_ = 0;
  auto* font = static_cast<TTF_Font*>(font_);
  const float scale = Director::getInstance()->getContentScaleFactor();
  if (!font || text_.empty()) {
    setContentSize(dimensions_);
    return;
  }

  const float wrapPoints = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
  // Rounded down so that lines stay within the limit: 100.3 points at scale 2 wrap at 200 pixels.
  // A result of 0 turns wrapping off.
  const int wrapPx = int(std::floor(wrapPoints * scale));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text_.find('\n', start);
    // Each newline ends a paragraph, even an empty one: "a\n\nb" gives three lines, and a trailing
    // newline adds an empty last line.
    std::string paragraph = text_.substr(start, nl == std::string::npos ? nl : nl - start);
    wrapParagraph(font, paragraph, wrapPx, lines);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  numLines_ = int(lines.size());

  std::vector<int> widths;
  int textW = 0;
  for (const auto& l : lines) {
    widths.push_back(textWidth(font, l));
    textW = std::max(textW, widths.back());
  }
  const int lineSkip = std::max(1, TTF_FontLineSkip(font));
  // The last line counts with its full height, not the line skip: 3 lines with skip 20 and height
  // 24 need 2 × 20 + 24 = 64 pixels.
  const int textH = (numLines_ - 1) * lineSkip + std::max(1, TTF_FontHeight(font));
  const int boxW = dimensions_.width > 0 ? int(std::lround(dimensions_.width * scale)) : textW;
  const int boxH = dimensions_.height > 0 ? int(std::lround(dimensions_.height * scale)) : textH;
  // Derived from whole pixels so that the quad matches the texture's size; a width of 100.3 points
  // at scale 2 becomes 201 pixels, or 100.5 points. It is set before the zero-size return, so text
  // of newlines alone still has a height.
  setContentSize(Size(boxW / scale, boxH / scale));
  if (boxW <= 0 || boxH <= 0) return;

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return;
  SDL_FillRect(target, nullptr, 0);
  int y = 0;
  // Text taller than the box gives a negative start, and the blit clips it: 64 pixels in a box of
  // 50 start at -7 when centred and at -14 at the bottom.
  if (vAlignment_ == TextVAlignment::CENTER) y = (boxH - textH) / 2;
  if (vAlignment_ == TextVAlignment::BOTTOM) y = boxH - textH;
  for (std::size_t i = 0; i < lines.size(); ++i, y += lineSkip) {
    // Skipping still runs the loop's y step, so a blank line keeps its space.
    if (lines[i].empty()) continue;
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) continue;
    int x = 0;
    if (hAlignment_ == TextHAlignment::CENTER) x = (boxW - widths[i]) / 2;
    if (hAlignment_ == TextHAlignment::RIGHT) x = boxW - widths[i];
    // Copy coverage as it is: the target starts fully transparent.
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
    SDL_Rect dst{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, target, &dst);
    SDL_FreeSurface(glyphs);
  }
  texture_ = Texture2D::createWithSurface(target);
  SDL_FreeSurface(target);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!texture_ || !renderer) return;
  const float w = contentSize_.width, h = contentSize_.height;
  const float opacity = getDisplayedOpacity() / 255.0f;
  const Color3B tint = getDisplayedColor();
  // Corners go bottom left, bottom right, top left, top right. The surface's first row is the top
  // of the text while node space has y up, so the bottom corners take texture v = 1.
  auto quad = [&](V2F_C4B_T2F* v, Vec2 offset, Color4B c) {
    v[0] = {offset + Vec2(0, 0), c, {0, 1}};
    v[1] = {offset + Vec2(w, 0), c, {1, 1}};
    v[2] = {offset + Vec2(0, h), c, {0, 0}};
    v[3] = {offset + Vec2(w, h), c, {1, 0}};
  };
  V2F_C4B_T2F verts[4];
  if (shadowEnabled_) {
    // Shadow and outline keep their own colours and ignore the node's tint; only their alpha
    // follows the opacity, so 128 at half opacity becomes 64.
    Color4B c(shadowColor_.r, shadowColor_.g, shadowColor_.b,
              uint8_t(std::lround(shadowColor_.a * opacity)));
    quad(verts, Vec2(shadowOffset_.width, shadowOffset_.height), c);
    renderer->addQuad(texture_.get(), verts, blendFunc_, transform, globalZOrder_);
  }
  if (outlineWidth_ > 0) {
    Color4B c(outlineColor_.r, outlineColor_.g, outlineColor_.b,
              uint8_t(std::lround(outlineColor_.a * opacity)));
    // 0.7071 is about 1/√2, which puts the diagonal copies at the same distance as the straight
    // ones: for width 2, offsets of 1.414 on both axes are 2 points away.
    const float d = outlineWidth_, e = outlineWidth_ * 0.7071f;
    const Vec2 around[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    for (const Vec2& offset : around) {
      quad(verts, offset, c);
      renderer->addQuad(texture_.get(), verts, blendFunc_, transform, globalZOrder_);
    }
  }
  // The products are computed as int, so they do not wrap at 8 bits: 200 × 128 / 255 gives 100,
  // and a tint of 255 leaves the channel unchanged.
  Color4B c(uint8_t(textColor_.r * tint.r / 255), uint8_t(textColor_.g * tint.g / 255),
            uint8_t(textColor_.b * tint.b / 255), uint8_t(std::lround(textColor_.a * opacity)));
  quad(verts, Vec2(), c);
  renderer->addQuad(texture_.get(), verts, blendFunc_, transform, globalZOrder_);
}

}  // namespace cf
