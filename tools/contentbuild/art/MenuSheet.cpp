// mainMenu.png: the controls of the main menu and its level grid: arrows,
// the round menu buttons (each with a darker pressed face for "Selected"),
// the play button, progress bars, page dots, the zone lock, the four level
// tile states and the tiles' star slots.

#include <cairo.h>

#include <cmath>
#include <string>

#include "engine/math/Angles.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/ArtFonts.h"
#include "tools/contentbuild/art/Panels.h"

namespace cf::content {

namespace {

// Sizes in points; content/documents/MainMenu.scene and the menu assets are
// laid out around them.
constexpr int kMenuButton = 84;
constexpr int kArrowW = 72, kArrowH = 104;
constexpr int kPlayW = 250, kPlayH = 104;
// The fill is 24 points smaller than its bar both ways, which leaves a 12 point rim around a
// centred fill. The zone bar's 16 point difference leaves 8.
constexpr int kHudBarW = 420, kHudBarH = 48;
constexpr int kHudFillW = 396, kHudFillH = 24;
constexpr int kZoneBarW = 300, kZoneBarH = 34;
constexpr int kZoneFillW = 284, kZoneFillH = 18;
constexpr int kDot = 44;
constexpr int kLockW = 196, kLockH = 190;
constexpr int kTile = 116;
constexpr int kTileStar = 34;

const PanelStyle kButtonStyle{rgb(0xfff4dc), rgb(0xf0d6a4), rgb(0x7a5626), 40};
const PanelStyle kPlayStyle{rgb(0xb8f08a), rgb(0x5fbf3a), rgb(0x2c6a17), 26};
// barBack takes only the colours from here and sets its own radius from the bar's height.
const PanelStyle kBarStyle{rgb(0x3b5586), rgb(0x263a63), rgb(0x0e1730), 16};
const PanelStyle kTileOpen{rgb(0xfff4dc), rgb(0xf3c98a), rgb(0x7a5626), 18};
const PanelStyle kTileLocked{rgb(0x9aa3b0), rgb(0x6c7482), rgb(0x343a44), 18};
const PanelStyle kTileHalf{rgb(0xeaf7d8), rgb(0xb9dd98), rgb(0x3f6a22), 18};
// Cleared tiles are green, never gold: the stars on them are the gold thing.
const PanelStyle kTileCleared{rgb(0xc4efb0), rgb(0x6fbf55), rgb(0x2c6a17), 18};
const Colour kIcon = rgb(0x6b4a1f);
const Colour kGold = rgb(0xffc83d);

// The face darkens more than the outline, and the radius carries over, so both states of a button
// keep the same shape.
PanelStyle pressed(const PanelStyle& s) {
  return {darker(s.top, 0.3), darker(s.bottom, 0.3), darker(s.outline, 0.2), s.radius};
}

// Strokes whatever path the caller has built. cairo_stroke also clears that path, so the next part
// of an icon starts afresh.
void strokeIcon(cairo_t* cr, const Colour& c, double width) {
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Two mirrored curves run from the bottom tip up to the notch at (0, -10) and back. The red is
// fixed, so a pressed button darkens only the heart's outline.
void heartIcon(cairo_t* cr, const Colour& c) {
  cairo_move_to(cr, 0, 18);
  cairo_curve_to(cr, -30, -2, -16, -26, 0, -10);
  cairo_curve_to(cr, 16, -26, 30, -2, 0, 18);
  setColour(cr, rgb(0xe0533d));
  cairo_fill_preserve(cr);
  strokeIcon(cr, c, 3);
}

void shareIcon(cairo_t* cr, const Colour& c) {
  const double pts[3][2] = {{14, -14}, {-14, 0}, {14, 14}};
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  cairo_line_to(cr, pts[1][0], pts[1][1]);
  cairo_line_to(cr, pts[2][0], pts[2][1]);
  // The links go down before the discs, which then cover their ends. Stroking also empties the
  // path, so the first arc is not joined to the last link.
  strokeIcon(cr, c, 4);
  for (const auto& p : pts) {
    cairo_arc(cr, p[0], p[1], 7, 0, 2 * kPi);
    setColour(cr, c);
    cairo_fill(cr);
  }
}

void podiumIcon(cairo_t* cr, const Colour& c) {
  const double bars[3][3] = {{-20, 4, 12}, {-6, -10, 12}, {8, -2, 12}};  // x, top, width
  for (const auto& b : bars) {
    // The height is 20 minus the top, so every bar ends at y = 20: the middle one is 30 high from
    // -10. The base below starts at 18 and overlaps them by 2 points.
    roundedRectPath(cr, b[0], b[1], b[2], 20 - b[1], 2);
    setColour(cr, c);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, -24, 18, 48, 4);
  cairo_fill(cr);
}

void infoIcon(cairo_t* cr, const Colour& c) {
  cairo_arc(cr, 0, -14, 4.5, 0, 2 * kPi);
  setColour(cr, c);
  cairo_fill(cr);
  roundedRectPath(cr, -4.5, -4, 9, 24, 3);
  cairo_fill(cr);
}

// Shared by both sound icons. It ends with a fill, which leaves an empty path for the waves or the
// cross that follow.
void speaker(cairo_t* cr, const Colour& c) {
  cairo_move_to(cr, -20, -7);
  cairo_line_to(cr, -10, -7);
  cairo_line_to(cr, 2, -17);
  cairo_line_to(cr, 2, 17);
  cairo_line_to(cr, -10, 7);
  cairo_line_to(cr, -20, 7);
  cairo_close_path(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

void soundOnIcon(cairo_t* cr, const Colour& c) {
  speaker(cr, c);
  for (double r : {9.0, 17.0}) {
    // Without a new sub-path cairo would draw a straight line from the end of the first wave to
    // the start of the second.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 4, 0, r, -0.8, 0.8);
  }
  strokeIcon(cr, c, 3.5);
}

void soundOffIcon(cairo_t* cr, const Colour& c) {
  // The muted speaker is greyed and the cross keeps its own red, so the two states differ in shape
  // as well as colour. The cross starts at x = 8, to the right of the speaker's edge at x = 2.
  speaker(cr, greyed(c, 0.6));
  cairo_move_to(cr, 8, -9);
  cairo_line_to(cr, 22, 9);
  cairo_move_to(cr, 22, -9);
  cairo_line_to(cr, 8, 9);
  strokeIcon(cr, rgb(0xc0392b), 4.5);
}

// A light bulb: the glass, its neck and two threads of the cap.
void bulb(cairo_t* cr, const Colour& glass, const Colour& c) {
  cairo_new_sub_path(cr);
  // Angles grow clockwise on screen because y points down. The arc runs from the lower left over
  // the top to the lower right, about 259 degrees, and the open part at the bottom becomes the
  // neck.
  cairo_arc(cr, 0, -7, 13, 0.78 * kPi, 2.22 * kPi);
  cairo_line_to(cr, 6, 12);
  cairo_line_to(cr, -6, 12);
  cairo_close_path(cr);
  setColour(cr, glass);
  cairo_fill_preserve(cr);
  strokeIcon(cr, c, 3);
  for (double y : {17.0, 22.0}) {
    cairo_move_to(cr, -6, y);
    cairo_line_to(cr, 6, y);
  }
  strokeIcon(cr, c, 3.5);
}

// The hint off: an unlit bulb. On: lit, with rays.
void hintOffIcon(cairo_t* cr, const Colour& c) {
  bulb(cr, rgb(0xfffbea), c);
}

void hintOnIcon(cairo_t* cr, const Colour& c) {
  bulb(cr, rgb(0xfff1a8), c);
  // One ray points straight up, two slant upwards and two lie just below the horizontal. They run
  // from 18 to 24 points around the glass centre (0, -7), clear of the glass radius of 13.
  for (double a : {-0.5 * kPi, -0.15 * kPi, -0.85 * kPi, 0.1 * kPi, 0.9 * kPi}) {
    cairo_move_to(cr, 18 * std::cos(a), -7 + 18 * std::sin(a));
    cairo_line_to(cr, 24 * std::cos(a), -7 + 24 * std::sin(a));
  }
  strokeIcon(cr, rgb(0xe08a00), 3);
}

void backIcon(cairo_t* cr, const Colour& c) {
  cairo_move_to(cr, 16, 0);
  cairo_line_to(cr, -16, 0);
  cairo_move_to(cr, -4, -13);
  cairo_line_to(cr, -17, 0);
  cairo_line_to(cr, -4, 13);
  strokeIcon(cr, c, 6);
}

using Icon = void (*)(cairo_t*, const Colour&);

// The icon pointer and the flag are captured by value, because the drawing runs after this
// function has returned. Icons draw around (0, 0), and centred() moves that origin to the middle
// of the frame.
DrawFunction menuButton(Icon icon, bool isPressed) {
  return centred(kMenuButton, kMenuButton, [icon, isPressed](cairo_t* cr) {
    const PanelStyle s = isPressed ? pressed(kButtonStyle) : kButtonStyle;
    drawRoundButton(cr, 0, 1, kMenuButton / 2.0 - 3, s);
    icon(cr, isPressed ? darker(kIcon, 0.3) : kIcon);
  });
}

void arrow(cairo_t* cr) {
  // A chevron panel pointing right; the left arrow is the same sprite mirrored.
  auto trace = [cr] {
    cairo_move_to(cr, 10, 8);
    cairo_line_to(cr, kArrowW - 8, kArrowH / 2.0);
    cairo_line_to(cr, 10, kArrowH - 8);
    // This point pulls the back edge inwards to x = 24, which makes the notch of the chevron.
    cairo_line_to(cr, 24, kArrowH / 2.0);
    cairo_close_path(cr);
  };
  trace();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // fillVertical keeps the path, so the stroke below can follow the same chevron without tracing
  // it again.
  fillVertical(cr, kButtonStyle.top, kButtonStyle.bottom, 8, kArrowH - 8);
  setColour(cr, kButtonStyle.outline);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// A panel filling a w x h frame but a few points at the bottom, where its
// drop shadow shows.
void raisedPanel(cairo_t* cr, double w, double h, const PanelStyle& s) {
  // The shadow ends at h - 2 and the panel at h - 6, so 4 points show below it. At the sides the
  // shadow is 2 points narrower than the panel and stays hidden.
  roundedRectPath(cr, 5, 8, w - 10, h - 10, s.radius);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  drawPanel(cr, 3, 1, w - 6, h - 7, s);
}

void playButton(cairo_t* cr) {
  raisedPanel(cr, kPlayW, kPlayH, kPlayStyle);
  // The 6 points to the right balance the triangle by its area: its corners lie at x = 109, 109
  // and 159, whose mean of about 125.7 is close to the frame's middle, 125.
  const double cx = kPlayW / 2.0 + 6, cy = (kPlayH - 6) / 2.0;
  cairo_move_to(cr, cx - 22, cy - 28);
  cairo_line_to(cr, cx + 28, cy);
  cairo_line_to(cr, cx - 22, cy + 28);
  cairo_close_path(cr);
  setColour(cr, rgb(0xfffbea));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_fill_preserve(cr);
  setColour(cr, rgb(0x2c6a17));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void barBack(cairo_t* cr, int w, int h) {
  // Half the height as radius gives fully round ends, for example 24 for the 48 point bar.
  drawPanel(cr, 0, 0, w, h, {kBarStyle.top, kBarStyle.bottom, kBarStyle.outline, h / 2.0});
}

void barFill(cairo_t* cr, int w, int h) {
  roundedRectPath(cr, 0, 0, w, h, h / 2.0);
  fillVertical(cr, rgb(0xffe27a), rgb(0xf0a020), 0, h);
  // The gradient fill kept its path. Without this the highlight's fill would cover the whole bar,
  // not just the strip near the top.
  cairo_new_path(cr);
  roundedRectPath(cr, 3, 2, w - 6, h / 2.5, h / 5.0);
  setColour(cr, rgb(0xffffff), 0.35);
  cairo_fill(cr);
}

void dot(cairo_t* cr) {
  cairo_arc(cr, 0, 0, kDot / 2.0 - 3, 0, 2 * kPi);
  fillVertical(cr, rgb(0x5a7cc0), rgb(0x2f4a85), -kDot / 2.0, kDot / 2.0);
  setColour(cr, rgb(0xfff4dc));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void lock(cairo_t* cr) {
  // Shackle, then a body wide enough for "Unlock" and the stars needed.
  cairo_new_sub_path(cr);
  // With y down, the angles from pi to 2 pi trace the upper half of the circle. The right leg
  // continues from the arc's end, and the left leg needs its own move.
  cairo_arc(cr, kLockW / 2.0, 62, 38, kPi, 2 * kPi);
  cairo_line_to(cr, kLockW / 2.0 + 38, 78);
  cairo_move_to(cr, kLockW / 2.0 - 38, 62);
  cairo_line_to(cr, kLockW / 2.0 - 38, 78);
  strokeIcon(cr, rgb(0x9aa3b0), 14);
  cairo_new_sub_path(cr);
  // The first stroke cleared the path, so the arc is traced again for a thin light line along the
  // middle of the thick one.
  cairo_arc(cr, kLockW / 2.0, 62, 38, kPi, 2 * kPi);
  strokeIcon(cr, rgb(0xd8dee6), 5);
  // Drawn last so that the body, starting at y = 72, hides the ends of the legs at y = 78.
  drawPanel(cr, 4, 72, kLockW - 8, kLockH - 76, {rgb(0x7d5a9e), rgb(0x4a2f6b), rgb(0x221433), 18});
}

void tile(cairo_t* cr, const PanelStyle& s, bool padlock) {
  raisedPanel(cr, kTile, kTile, s);
  if (!padlock) return;
  // A small padlock in the top right corner, clear of the number and stars.
  const double px = kTile - 22, py = 17;
  cairo_new_sub_path(cr);
  cairo_arc(cr, px, py, 6, kPi, 2 * kPi);
  strokeIcon(cr, rgb(0x2a2f38), 3.5);
  // The body starts at py, the height at which the shackle's half circle ends, so the two parts
  // join.
  roundedRectPath(cr, px - 9, py, 18, 14, 3);
  setColour(cr, rgb(0x2a2f38));
  cairo_fill(cr);
}

void tileStar(cairo_t* cr, bool won) {
  starPath(cr, 0, 1, 5, kTileStar / 2.0 - 2, kTileStar / 4.4);
  if (won)
    fillVertical(cr, rgb(0xfff1a8), kGold, -kTileStar / 2.0, kTileStar / 2.0);
  else
    setColour(cr, rgb(0x3a3f4a), 0.55);
  // fillVertical has already filled the won star, while setColour only chose a colour for the
  // empty one. Both ways keep the path for the outline below.
  if (!won) cairo_fill_preserve(cr);
  setColour(cr, won ? rgb(0x9a6a00) : rgb(0xfff4dc), won ? 1 : 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void addMenuSheetArt(ArtRegistry& registry, const ArtContext&) {
  ArtSheet sheet;
  sheet.folder = "Publish/";
  sheet.file = "mainMenu.png";
  // Width and height must agree with the sizes the drawing itself uses, since nothing here scales
  // a drawing to its frame.
  auto add = [&sheet](const std::string& name, int w, int h, DrawFunction d) {
    ArtFrame f;
    f.name = name;
    f.width = w;
    f.height = h;
    f.draw = std::move(d);
    sheet.frames.push_back(std::move(f));
  };
  const std::pair<const char*, Icon> buttons[] = {
      {"rateButton", heartIcon}, {"shareButton", shareIcon}, {"leaderboardButton", podiumIcon},
      {"aboutButton", infoIcon}, {"soundOn", soundOnIcon},   {"soundOff", soundOffIcon},
      {"backButton", backIcon},  {"hintOff", hintOffIcon},   {"hintOn", hintOnIcon},
  };
  // Each entry yields two frames, the plain name and the name with "_pressed", so a new button
  // needs only a row in the table.
  for (const auto& [name, icon] : buttons) {
    add(name, kMenuButton, kMenuButton, menuButton(icon, false));
    add(std::string(name) + "_pressed", kMenuButton, kMenuButton, menuButton(icon, true));
  }
  // The arrow, play button, bars, lock and tiles measure from the frame's top left corner and are
  // passed as they are. Drawings made around (0, 0) need centred().
  add("arrow", kArrowW, kArrowH, arrow);
  add("playButton", kPlayW, kPlayH, playButton);
  add("progressBarBack", kHudBarW, kHudBarH, [](cairo_t* cr) { barBack(cr, kHudBarW, kHudBarH); });
  add("progressBarFill", kHudFillW, kHudFillH,
      [](cairo_t* cr) { barFill(cr, kHudFillW, kHudFillH); });
  add("zoneBarBack", kZoneBarW, kZoneBarH, [](cairo_t* cr) { barBack(cr, kZoneBarW, kZoneBarH); });
  add("zoneBarFill", kZoneFillW, kZoneFillH,
      [](cairo_t* cr) { barFill(cr, kZoneFillW, kZoneFillH); });
  add("zoneDot", kDot, kDot, centred(kDot, kDot, dot));
  add("zoneLock", kLockW, kLockH, lock);
  add("levelLocked", kTile, kTile, [](cairo_t* cr) { tile(cr, kTileLocked, true); });
  add("levelOpen", kTile, kTile, [](cairo_t* cr) { tile(cr, kTileOpen, false); });
  add("levelHalf", kTile, kTile, [](cairo_t* cr) { tile(cr, kTileHalf, false); });
  add("levelFull", kTile, kTile, [](cairo_t* cr) { tile(cr, kTileCleared, false); });
  add("tileStarEmpty", kTileStar, kTileStar,
      centred(kTileStar, kTileStar, [](cairo_t* cr) { tileStar(cr, false); }));
  add("tileStarWon", kTileStar, kTileStar,
      centred(kTileStar, kTileStar, [](cairo_t* cr) { tileStar(cr, true); }));
  // The tile star scaled about its centre: 34 points become 51, which fits the 52 point frame. The
  // outline grows too, from 2.5 to 3.75.
  add("hudStar", 52, 52, centred(52, 52, [](cairo_t* cr) {
        cairo_scale(cr, 1.5, 1.5);
        tileStar(cr, true);
      }));
  // The sheet is moved away here, so every frame has to be added before this call.
  registry.addSheet(std::move(sheet));
}

}  // namespace cf::content
