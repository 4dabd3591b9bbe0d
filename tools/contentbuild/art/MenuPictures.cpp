// The main menu's pictures: the title (CAIRNFALL beside a cairn whose top
// stone is a gold star), one card picture per zone showing that zone's sky
// and its idea, and the plain dark picture the menu stretches over the
// window to dim it under an overlay.

#include <cairo.h>

#include <cmath>
#include <string>
#include <tuple>

#include "engine/math/Angles.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/ArtFonts.h"
#include "tools/contentbuild/art/Backgrounds.h"
#include "tools/contentbuild/art/Paint.h"
#include "tools/contentbuild/art/Panels.h"
#include "tools/contentbuild/art/Slices.h"
#include "tools/contentbuild/art/Stones.h"

namespace cf::content {

namespace {

// Points. The title is cut into two tiles placed side by side by
// TitleScreenAsset; the cards and the dimming picture are whole.
constexpr int kTitleW = 900, kTitleH = 300;
constexpr int kCardW = 440, kCardH = 300;
constexpr int kDimW = 284, kDimH = 160;
constexpr int kSkyW = 1136, kSkyH = 640;
const Colour kCream = rgb(0xfff4dc);
const Colour kOutline = rgb(0x3a2a18);

void goldStar(cairo_t* cr, double cx, double cy, double r) {
  starPath(cr, cx, cy, 5, r, r * 0.45);
  fillVertical(cr, rgb(0xfff1a8), rgb(0xf5a623), cy - r, cy + r);
  setColour(cr, rgb(0x9a6a00));
  cairo_set_line_width(cr, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  sparkle(cr, cx - r * 0.3, cy - r * 0.25, r * 0.35);
}

// A cairn of five stones, the top one a star: the game in one picture.
void cairn(cairo_t* cr, double cx, double base) {
  cairo_save(cr);
  cairo_translate(cr, cx, base + 6);
  cairo_scale(cr, 96, 10);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, rgb(0x000000), 0.3);
  cairo_fill(cr);
  const Stone stones[] = {
      {cx, base - 22, 84, 26, -3, 0xc9bda8, 0x6d6356},
      {cx + 8, base - 66, 64, 22, 5, 0xd3c7b2, 0x776b5c},
      {cx - 6, base - 102, 46, 18, -6, 0xdcd1bd, 0x817464},
      {cx + 4, base - 131, 30, 13, 7, 0xe6dcc8, 0x8a7d6c},
  };
  for (const Stone& s : stones) drawStone(cr, s);
  goldStar(cr, cx + 2, base - 172, 30);
}

void title(cairo_t* cr, const ArtFonts& fonts) {
  cairn(cr, 100, 262);
  const double x = 548, base = 186, size = 104;
  // A dark rim all round the letters keeps them readable over any sky.
  for (int k = 0; k < 16; ++k) {
    const double a = k * kPi / 8;
    fonts.centred(cr, FontWeight::Bold, size, "CAIRNFALL", x + 5 * std::cos(a),
                  base + 5 * std::sin(a), kOutline, 0, 2);
  }
  fonts.centred(cr, FontWeight::Bold, size, "CAIRNFALL", x, base + 8, kOutline, 0, 2);
  fonts.centred(cr, FontWeight::Bold, size, "CAIRNFALL", x, base, kCream, 0, 2);
  cairo_rectangle(cr, x - 290, 210, 580, 5);
  setColour(cr, rgb(0xe8a33d));
  cairo_fill(cr);
  fonts.centred(cr, FontWeight::Bold, 28, "stack them, drop them, catch the stars", x, 252,
                rgb(0x5a3a1a), 0, 1);
}

// What each zone is about, drawn over its sky on the card.
void zoneIdea(cairo_t* cr, int zone) {
  const double cx = kCardW / 2.0;
  switch (zone) {
    case 0:
      goldStar(cr, cx, 150, 46);
      break;
    case 1:
      goldStar(cr, cx - 56, 158, 38);
      goldStar(cr, cx + 56, 142, 38);
      break;
    case 2:
      cairo_rectangle(cr, 0, 170, kCardW, kCardH - 170);
      setColour(cr, rgb(0x3f8cd9), 0.55);
      cairo_fill(cr);
      goldStar(cr, cx - 50, 160, 34);
      goldStar(cr, cx + 60, 186, 30);
      break;
    case 3:
      for (int i = 0; i < 3; ++i) {
        roundedRectPath(cr, cx - 105 + i * 72, 148, 66, 66, 8);
        fillVertical(cr, rgb(0x8fe07a), rgb(0x3f9a2e), 148, 214);
        setColour(cr, rgb(0x1f4f17));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      goldStar(cr, cx, 112, 28);
      break;
    default:
      cairo_arc(cr, cx, 320, 190, 0, 2 * kPi);
      fillVertical(cr, rgb(0xc9ccd6), rgb(0x7a7f8f), 130, 320);
      for (auto [x, y, r] :
           {std::tuple{cx - 80, 190.0, 18.0}, {cx + 40, 170.0, 12.0}, {cx + 100, 220.0, 22.0}}) {
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColour(cr, rgb(0x6a6f7f), 0.6);
        cairo_fill(cr);
      }
      cairo_arc(cr, cx + 120, 80, 30, 0, 2 * kPi);
      setColour(cr, rgb(0xf4eccf));
      cairo_fill(cr);
      break;
  }
}

void zoneCard(cairo_t* cr, int zone) {
  cairo_save(cr);
  roundedRectPath(cr, 6, 10, kCardW - 12, kCardH - 12, 24);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  roundedRectPath(cr, 2, 2, kCardW - 4, kCardH - 8, 22);
  cairo_clip(cr);
  // The zone's own sky, scaled to the card's height and centred.
  const double s = double(kCardH) / kSkyH;
  cairo_save(cr);
  cairo_translate(cr, (kCardW - kSkyW * s) / 2, 0);
  cairo_scale(cr, s, s);
  drawZoneSky(cr, zone);
  cairo_restore(cr);
  zoneIdea(cr, zone);
  // A cream band at the top for the name.
  cairo_rectangle(cr, 0, 0, kCardW, 64);
  setColour(cr, kCream, 0.88);
  cairo_fill(cr);
  cairo_restore(cr);
  roundedRectPath(cr, 4, 4, kCardW - 8, kCardH - 12, 20);
  setColour(cr, kCream);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  roundedRectPath(cr, 1, 1, kCardW - 2, kCardH - 6, 23);
  setColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

}  // namespace

void addMenuPictureArt(ArtRegistry& registry, const ArtContext& context) {
  const ArtFonts& fonts = context.fonts;
  for (ArtImage& i : tiledImages("Images/", "title", kTitleW, kTitleH, 2, 1,
                                 [&fonts](cairo_t* cr) { title(cr, fonts); }))
    registry.addImage(std::move(i));
  for (int zone = 0; zone < 5; ++zone)
    registry.addImage({"Images/", "zoneCard" + std::to_string(zone + 1) + ".png", kCardW, kCardH,
                       [zone](cairo_t* cr) { zoneCard(cr, zone); }});
  registry.addImage({"Images/", "DisabledBG.png", kDimW, kDimH, [](cairo_t* cr) {
                       cairo_rectangle(cr, 0, 0, kDimW, kDimH);
                       setColour(cr, rgb(0x05070d));
                       cairo_fill(cr);
                     }});
}

}  // namespace cf::content
