// gameElements.png: everything of a level that is not a shape or a platform:
// stars, star slots and the dark-star marker, the multiplier outlines, the
// HUD strip with its clock, the in-level and overlay buttons, the time-bonus
// and failure panels, the pump and the result screen's ripple. No frame here
// has a body. Button captions are labels the game adds, so no button face
// carries text.

#include <cairo.h>

#include <cmath>

#include "engine/math/Angles.h"
#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/ArtFonts.h"
#include "tools/contentbuild/art/Panels.h"
#include "tools/contentbuild/art/ShapePainter.h"
#include "tools/contentbuild/art/Slices.h"

namespace cf::content {

namespace {

// Sizes in points; the HUD and overlay documents are laid out around them
// (content/documents/GameHUDAsset.asset and friends).
constexpr int kStar = 68;          // level star and dark-star marker
// The slot's outline reaches 38 points from the centre and the star's 30, so a rim shows around a
// star resting in it.
constexpr int kSlot = 84;          // star slot: holds a dropped star's centre
constexpr int kMultiplier = 96;    // multiplier outlines
constexpr int kRoundButton = 76;   // restart, pause, pump
constexpr int kWideButtonW = 360;  // pause and failure buttons
constexpr int kWideButtonH = 96;
constexpr int kTrayW = 620;  // HUD queue tray, cut in two strips
constexpr int kHudH = 84;
constexpr int kHudPanelW = 400;  // HUD clock and score panel
constexpr int kClockBase = 84;
constexpr int kClockTime = 64;
constexpr int kNextSlot = 80;
constexpr int kBonusW = 440, kBonusH = 84;
constexpr int kFailW = 460, kFailH = 400;
constexpr int kRipple = 140;

// The last value is the corner radius. These colours also feed the HUD captions and the ripples,
// so changing a style changes those too.
const PanelStyle kHudStyle{rgb(0x3b5586), rgb(0x263a63), rgb(0x0e1730), 16};
const PanelStyle kContinueStyle{rgb(0xa8e0ff), rgb(0x5db6ef), rgb(0x1d6aa3), 22};
const PanelStyle kRetryStyle{rgb(0xffe6bd), rgb(0xffbf73), rgb(0xa85c16), 22};
const PanelStyle kExitStyle{rgb(0x434d5c), rgb(0x272e39), rgb(0x12161c), 22};
// Radius 38 is half of kRoundButton.
const PanelStyle kRoundStyle{rgb(0xfff4dc), rgb(0xf0d6a4), rgb(0x7a5626), 38};
const Colour kCream = rgb(0xfff4dc);

// Sets the name, size and draw function and leaves anything else in ArtFrame at its default.
ArtFrame frame(const std::string& name, int w, int h, DrawFunction draw) {
  ArtFrame f;
  f.name = name;
  f.width = w;
  f.height = h;
  f.draw = std::move(draw);
  return f;
}

void dashedPath(cairo_t* cr, const Colour& c, double width, double dash, double alpha) {
  // Round caps lengthen each dash by half the line width at both ends. With width 4 and dash 10,
  // the gap of 6 shows as 2 and the dash as 14, so a wider line needs longer dashes to stay
  // broken.
  double dashes[] = {dash, dash * 0.6};
  cairo_set_dash(cr, dashes, 2, 0);
  setColour(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The stroke uses up the path, so callers fill or underline it first with the preserving calls.
  cairo_stroke(cr);
  // Dashing would otherwise carry over to later strokes on this context.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A multiplier outline: the family's form, dashed, on a faint glassy fill.
// A dark line under the dashes keeps them readable on the palest sky.
void multiplier(cairo_t* cr, const Outline& o) {
  // One path serves three passes: fill, dark line, dashes. The dark line is 7 wide under dashes of
  // 4, which leaves 1.5 points showing on each side.
  outlinePath(cr, o);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_fill_preserve(cr);
  setColour(cr, rgb(0x1b2949), 0.35);
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  dashedPath(cr, rgb(0xffffff), 4, 10, 0.95);
}

void starSlot(cairo_t* cr) {
  Outline o = starOutline(5, kSlot / 2.0 - 4, 16);
  o.corner = 3;
  outlinePath(cr, o);
  cairo_set_source_rgba(cr, 0.18, 0.16, 0.47, 0.3);
  cairo_fill_preserve(cr);
  setColour(cr, rgb(0x2f2a78), 0.55);
  cairo_set_line_width(cr, 6.5);
  // Set before the dark stroke, as dashedPath sets its own join only later; round joins keep the
  // star's points from growing spikes.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  dashedPath(cr, rgb(0xffe07a), 3.5, 8, 0.95);
}

void restartIcon(cairo_t* cr) {
  setColour(cr, rgb(0x7a5626));
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The icons draw around (0,0), so they need an origin already moved to the button's centre. This
  // arc covers 324 degrees and leaves its gap at the top, with the arrowhead on the end at -63
  // degrees.
  cairo_arc(cr, 0, 0, 16, -kPi * 0.35, kPi * 1.45);
  cairo_stroke(cr);
  double a = -kPi * 0.35;
  double x = 16 * std::cos(a), y = 16 * std::sin(a);
  cairo_move_to(cr, x + 10, y - 4);
  cairo_line_to(cr, x - 2, y - 9);
  cairo_line_to(cr, x + 1, y + 5);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void pauseIcon(cairo_t* cr) {
  setColour(cr, rgb(0x7a5626));
  for (double x : {-9.0, 9.0}) {
    // Bars 9 wide centred on -9 and 9 leave a gap of 9 between them.
    roundedRectPath(cr, x - 4.5, -15, 9, 30, 3);
    cairo_fill(cr);
  }
}

void pumpIcon(cairo_t* cr) {
  cairo_move_to(cr, 0, -18);
  cairo_curve_to(cr, 6, -8, 13, -1, 13, 6);
  // With y growing downward, the arc from 0 to pi passes through the bottom of the drop. Its
  // lowest point is 6 + 13 = 19, where the gradient ends.
  cairo_arc(cr, 0, 6, 13, 0, kPi);
  cairo_curve_to(cr, -13, -1, -6, -8, 0, -18);
  cairo_close_path(cr);
  fillVertical(cr, rgb(0x8fd8ff), rgb(0x2a86d1), -18, 19);
  setColour(cr, rgb(0x1d5e94));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void clockBase(cairo_t* cr) {
  const double r = kClockBase / 2.0 - 2;
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  fillVertical(cr, rgb(0xfffdf5), rgb(0xe9e2cf), -r, r);
  setColour(cr, rgb(0x0e1730));
  cairo_set_line_width(cr, kPanelOutline);
  // Strokes the same circle, since fillVertical keeps the path.
  cairo_stroke(cr);
  setColour(cr, rgb(0x51618a));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    // Angle 0 points to twelve and the ticks go clockwise, because x takes the sine and y the
    // negative cosine.
    double a = 2 * kPi * i / 12;
    // Every third tick is longer and thicker. Its inner end lies at 40 - 9 = 31 points, which is
    // also the radius of clockTime's disc.
    double inner = i % 3 ? r - 7 : r - 9;
    cairo_move_to(cr, inner * std::sin(a), -inner * std::cos(a));
    cairo_line_to(cr, (r - 4) * std::sin(a), -(r - 4) * std::cos(a));
    cairo_set_line_width(cr, i % 3 ? 1.5 : 3);
    cairo_stroke(cr);
  }
}

// The dial the clock empties: a translucent disc over the face's ticks.
void clockTime(cairo_t* cr) {
  const double r = kClockTime / 2.0 - 1;
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  // The inner circle sits up and to the left of the centre, so the disc looks lit from that side.
  cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.3, -r * 0.4, r * 0.1, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.95, 0.55, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.12, 0.62, 0.3, 0.9);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void hudTray(cairo_t* cr) {
  drawPanel(cr, 0, 0, kTrayW, kHudH, kHudStyle, 0.82);
}

void hudPanel(cairo_t* cr, const ArtFonts& fonts) {
  // The panel is drawn whether or not the font opened; centred() then simply leaves out the
  // captions.
  drawPanel(cr, 0, 0, kHudPanelW, kHudH, kHudStyle, 0.9);
  // Captions over the clock number and the score, which the game sets as labels.
  fonts.centred(cr, FontWeight::Bold, 13, "TIME", 65, 20, lighter(kHudStyle.top, 0.6), 0, 1.5);
  fonts.centred(cr, FontWeight::Bold, 13, "SCORE", 295, 20, lighter(kHudStyle.top, 0.6), 0, 1.5);
}

void nextSlot(cairo_t* cr) {
  const double r = kNextSlot / 2.0 - 3;
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, r * 0.3, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0.05);
  cairo_set_source(cr, g);
  // The circle is kept for the dashed rim that follows.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  dashedPath(cr, rgb(0xffe07a), 3, 7, 0.9);
}

void bonusPanel(cairo_t* cr) {
  PanelStyle s{rgb(0x3a2f7a), rgb(0x241c52), rgb(0xd9a62e), 24};
  drawPanel(cr, 0, 0, kBonusW, kBonusH, s, 0.95);
  // The sparkles stand 36 points in from either end, at x = 36 and 404.
  for (double x : {36.0, kBonusW - 36.0}) sparkle(cr, x, kBonusH / 2.0, 12);
}

void failPanel(cairo_t* cr, const ArtFonts&) {
  drawPanel(cr, 0, 0, kFailW, kFailH, kHudStyle, 0.92);
}

// The rings that spread from a result-screen button, in the button's tint.
void ripple(cairo_t* cr, const Colour& tint) {
  for (int k = 0; k < 3; ++k) {
    // The radii are 66, 52 and 38. Going inward, rings get paler, thinner and more transparent,
    // and the outer one with half its width reaches 68.5, inside the 70 available.
    double r = kRipple / 2.0 - 4 - k * 14;
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    setColour(cr, lighter(tint, 0.5 + 0.15 * k), 0.8 - k * 0.2);
    cairo_set_line_width(cr, 5 - k);
    cairo_stroke(cr);
  }
}

DrawFunction roundButton(void (*icon)(cairo_t*)) {
  return centred(kRoundButton, kRoundButton, [icon](cairo_t* cr) {
    // The face goes down first and the icon over it. Its radius of 36 leaves 2 points free at each
    // side of the frame.
    drawRoundButton(cr, 0, 0, kRoundButton / 2.0 - 2, kRoundStyle);
    icon(cr);
  });
}

DrawFunction wideButton(const PanelStyle& s) {
  // The style is copied into the draw function, which therefore does not depend on the argument
  // still existing.
  return [s](cairo_t* cr) {
    cairo_save(cr);
    // The shadow ends at y = 94 and the panel at 92, so a 2 point sliver shows below the button.
    // The panel must be drawn after it.
    roundedRectPath(cr, 4, 6, kWideButtonW - 8, kWideButtonH - 8, s.radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    drawPanel(cr, 2, 0, kWideButtonW - 4, kWideButtonH - 4, s);
  };
}

DrawFunction piece(int size, Outline o, const char* look) {
  // The outline is copied but look stays a bare pointer, so callers must pass text that outlives
  // the draw function, such as a literal.
  return centred(size, size, [o, look](cairo_t* cr) { paintShapeLook(cr, o, look, ""); });
}

}  // namespace

void addGameElementArt(ArtRegistry& registry, const ArtContext& context) {
  // Some draw functions below keep a reference to these fonts, not a copy, so the fonts must live
  // until the sheet has been drawn.
  const ArtFonts& fonts = context.fonts;
  ArtSheet sheet;
  sheet.folder = "Publish/";
  sheet.file = "gameElements.png";
  auto add = [&](const std::string& name, int w, int h, DrawFunction d) {
    sheet.frames.push_back(frame(name, w, h, std::move(d)));
  };
  // One outline serves both the star and its dark marker, so the two have the same edge; only the
  // look differs.
  Outline star = starOutline(5, kStar / 2.0 - 4, 13);
  star.corner = 2.5;
  add("star", kStar, kStar, piece(kStar, star, "star"));
  add("darkStar", kStar, kStar, piece(kStar, star, "darkstar"));
  add("starSlot", kSlot, kSlot, centred(kSlot, kSlot, starSlot));

  Outline box = rectOutline(kMultiplier - 8, kMultiplier - 8);
  box.corner = 8;
  // The dereference relies on polygonOutline accepting this fixed triangle. The tip is at y = -40,
  // since y grows downward.
  Outline tri = *polygonOutline({{0, -40}, {44, 38}, {-44, 38}});
  tri.corner = 7;
  Outline pent = regularOutline(5, kMultiplier / 2.0 - 3);
  pent.corner = 7;
  // Each draw function takes its own copy of the outline through the init-capture, as the list of
  // pairs is gone once the loop ends.
  for (auto [name, o] : {std::pair{"shapeBoxEmpty", box}, std::pair{"shapeTriangleEmpty", tri},
                         std::pair{"shapePentagonEmpty", pent}})
    add(name, kMultiplier, kMultiplier,
        centred(kMultiplier, kMultiplier, [o = o](cairo_t* cr) { multiplier(cr, o); }));

  add("restartButtonBG", kRoundButton, kRoundButton, roundButton(restartIcon));
  add("pauseButton", kRoundButton, kRoundButton, roundButton(pauseIcon));
  add("pump", kRoundButton, kRoundButton, roundButton(pumpIcon));
  add("blueBG", kWideButtonW, kWideButtonH, wideButton(kContinueStyle));
  add("retryBG", kWideButtonW, kWideButtonH, wideButton(kRetryStyle));
  add("exitBG", kWideButtonW, kWideButtonH, wideButton(kExitStyle));

  // The slices arrive as finished frames, so they go straight into the sheet and not through add.
  for (ArtFrame& f : slicedFrames("hudTray", kTrayW, kHudH, 2, hudTray))
    sheet.frames.push_back(std::move(f));
  add("hudPanel", kHudPanelW, kHudH, [&fonts](cairo_t* cr) { hudPanel(cr, fonts); });
  add("clock-base", kClockBase, kClockBase, centred(kClockBase, kClockBase, clockBase));
  add("clock-time", kClockTime, kClockTime, centred(kClockTime, kClockTime, clockTime));
  add("nextShapeSlot", kNextSlot, kNextSlot, centred(kNextSlot, kNextSlot, nextSlot));
  add("timeBonusPanel", kBonusW, kBonusH, bonusPanel);
  add("gameOverPanel", kFailW, kFailH, [&fonts](cairo_t* cr) { failPanel(cr, fonts); });
  // The replay and next ripples take their button's lower colour. The exit ripple takes the upper
  // one, the lighter of that dark pair, and ripple() lightens it further.
  for (auto [name, tint] :
       {std::pair{"exit-ripple", kExitStyle.top}, std::pair{"replay-ripple", kRetryStyle.bottom},
        std::pair{"next-ripple", kContinueStyle.bottom}})
    add(name, kRipple, kRipple,
        centred(kRipple, kRipple, [tint = tint](cairo_t* cr) { ripple(cr, tint); }));
  // The sheet is moved away here, so frames have to be added before this call.
  registry.addSheet(std::move(sheet));
}

}  // namespace cf::content
