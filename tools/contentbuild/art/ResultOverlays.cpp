// The result screen, the score board and the about and share overlays: cream
// panels in the shared panel style (the boards' texts are blue and green
// labels the game sets), round buttons with one icon each, the big result
// stars (a sheet, so the "starState" animation can switch frames) and the
// small stars of the score board, drawn white for the game to tint.

#include <cairo.h>

#include <cmath>

#include "engine/math/Angles.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/art/ArtFamilies.h"
#include "tools/contentbuild/art/ArtFonts.h"
#include "tools/contentbuild/art/Panels.h"
#include "tools/contentbuild/art/ShapePainter.h"
#include "tools/contentbuild/art/Slices.h"

namespace cf::content {

namespace {

// Sizes in points; the documents are laid out around them
// (content/documents/ResultScreen.scene, LeaderBoardAsset.asset and friends).
constexpr int kResultPanelW = 560, kResultPanelH = 400;  // 2 tiles
constexpr int kResultStar = 120;
constexpr int kPlayButton = 110;             // exit, replay, next
constexpr int kSmallButton = 80;             // facebook, tweet, score board, close
constexpr int kBoardW = 620, kBoardH = 600;  // 2 x 2 tiles
constexpr int kRowW = 470, kRowH = 40;       // score board row stripe
constexpr int kBarW = 220, kBarH = 18;       // zone star bar and its trough
constexpr int kLbStar = 26;
constexpr int kAboutW = 560, kAboutH = 440;  // 2 tiles
constexpr int kShareW = 460, kShareH = 300;
constexpr int kContactW = 300, kContactH = 64;

// Fields are top, bottom, outline and radius. The radius matters only to drawPanel;
// drawRoundButton does not read it, so the 20 in the button styles has no effect there.
const PanelStyle kCreamStyle{rgb(0xfffaf0), rgb(0xf2e2bf), rgb(0x7a5626), 24};
const PanelStyle kNightStyle{rgb(0x3b5586), rgb(0x263a63), rgb(0x0e1730), 26};
const PanelStyle kReplayStyle{rgb(0xffe6bd), rgb(0xffbf73), rgb(0xa85c16), 20};
const PanelStyle kNextStyle{rgb(0xa8e0ff), rgb(0x5db6ef), rgb(0x1d6aa3), 20};
const PanelStyle kExitStyle{rgb(0x6a7688), rgb(0x3b4452), rgb(0x12161c), 20};
const PanelStyle kFacebookStyle{rgb(0x7d9be0), rgb(0x3b5bab), rgb(0x1b2d63), 20};
const PanelStyle kTweetStyle{rgb(0x9ee0ff), rgb(0x3aa7e6), rgb(0x0f5f93), 20};
const PanelStyle kBoardButtonStyle{rgb(0xfff4dc), rgb(0xf0d6a4), rgb(0x7a5626), 20};
const PanelStyle kCloseStyle{rgb(0xff9b8a), rgb(0xe0523f), rgb(0x7a1e12), 20};
const PanelStyle kContactStyle{rgb(0xe4f7c8), rgb(0xb8e08a), rgb(0x3d6b12), 18};
const Colour kGold = rgb(0xffd34d);
const Colour kGoldDeep = rgb(0xc7861a);
const Colour kCream = rgb(0xfff8e8);

ArtImage image(const std::string& file, int w, int h, DrawFunction draw) {
  return ArtImage{"Images/", file, w, h, std::move(draw)};
}

// Strokes and consumes the current path, so an icon can start its next part at once. Line width,
// caps and joins stay set for what follows.
void iconStroke(cairo_t* cr, const Colour& c, double width) {
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Icons, drawn around (0, 0) for a button of radius r.
void homeIcon(cairo_t* cr, double r, const Colour& c) {
  // The icon's unit: the other offsets are shares of s, so the house scales with the button. The
  // walls are filled after the roof stroke and overlap its lower side.
  const double s = r * 0.42;
  cairo_move_to(cr, -s * 1.15, -s * 0.05);
  cairo_line_to(cr, 0, -s * 1.1);
  cairo_line_to(cr, s * 1.15, -s * 0.05);
  iconStroke(cr, c, r * 0.12);
  cairo_rectangle(cr, -s * 0.75, -s * 0.2, s * 1.5, s * 1.2);
  setColour(cr, c);
  cairo_fill(cr);
}

void replayIcon(cairo_t* cr, double r, const Colour& c) {
  const double s = r * 0.4;
  // Sweeps 306 degrees clockwise from -54 and leaves a gap at the top.
  cairo_arc(cr, 0, 0, s, -kPi * 0.3, kPi * 1.4);
  iconStroke(cr, c, r * 0.13);
  // The arrowhead sits on the arc's start, so this angle must match the first one given to
  // cairo_arc above. Its three corners are offsets from that point.
  const double a = -kPi * 0.3, x = s * std::cos(a), y = s * std::sin(a);
  cairo_move_to(cr, x + s * 0.6, y - s * 0.2);
  cairo_line_to(cr, x - s * 0.15, y - s * 0.6);
  cairo_line_to(cr, x + s * 0.05, y + s * 0.35);
  cairo_close_path(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

void nextIcon(cairo_t* cr, double r, const Colour& c) {
  const double s = r * 0.42;
  cairo_move_to(cr, -s * 0.7, -s);
  cairo_line_to(cr, s * 1.0, 0);
  cairo_line_to(cr, -s * 0.7, s);
  cairo_close_path(cr);
  setColour(cr, c);
  // Stroking the filled triangle in its own colour rounds the corners, and makes it larger by half
  // the line width, 0.04 r.
  cairo_fill_preserve(cr);
  iconStroke(cr, c, r * 0.08);
}

// A lower-case f, made of strokes rather than a font glyph.
void letterF(cairo_t* cr, double r, const Colour& c) {
  // The stem and hook are one stroke; the crossbar is a second, slightly thinner one.
  const double s = r * 0.5;
  cairo_move_to(cr, s * 0.1, s * 1.05);
  cairo_line_to(cr, s * 0.1, -s * 0.35);
  cairo_curve_to(cr, s * 0.1, -s * 0.95, s * 0.45, -s * 1.05, s * 0.75, -s * 0.95);
  iconStroke(cr, c, r * 0.17);
  cairo_move_to(cr, -s * 0.4, -s * 0.1);
  cairo_line_to(cr, s * 0.65, -s * 0.1);
  iconStroke(cr, c, r * 0.15);
}

// A speech bubble with three dots: a short message.
void bubbleIcon(cairo_t* cr, double r, const Colour& c) {
  const double s = r * 0.5;
  cairo_save(cr);
  // Flattens the circle into an ellipse. The scale applies to the centre too, moving it from -0.15
  // s to about -0.12 s, the height at which the dots are drawn.
  cairo_scale(cr, 1.0, 0.78);
  cairo_arc(cr, 0, -s * 0.15, s * 0.95, 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, c);
  cairo_fill(cr);
  cairo_move_to(cr, -s * 0.45, s * 0.45);
  cairo_line_to(cr, -s * 0.75, s * 0.95);
  cairo_line_to(cr, -s * 0.05, s * 0.55);
  cairo_close_path(cr);
  cairo_fill(cr);
  for (double x : {-0.45, 0.0, 0.45}) {
    cairo_arc(cr, x * s, -s * 0.12, s * 0.13, 0, 2 * kPi);
    // The same blue as the lower colour of kTweetStyle, so the dots look like holes in the bubble.
    // On a button of another colour this value has to change too.
    setColour(cr, rgb(0x3aa7e6));
    cairo_fill(cr);
  }
}

// Three bars of rising height: the score board.
void podiumIcon(cairo_t* cr, double r, const Colour& c) {
  const double s = r * 0.42;
  // Heights in units of s, with the middle bar the tallest.
  const double heights[] = {0.9, 1.6, 1.2};
  for (int i = 0; i < 3; ++i) {
    // Bars are 0.6 s wide and 0.78 s apart, which leaves gaps of 0.18 s and centres the middle one
    // on 0. They share a base line at 0.9 s, so the tallest reaches up to -0.7 s.
    const double x = (i - 1) * s * 0.78 - s * 0.3;
    roundedRectPath(cr, x, s * 0.9 - heights[i] * s, s * 0.6, heights[i] * s, s * 0.12);
    setColour(cr, c);
    cairo_fill(cr);
  }
}

void crossIcon(cairo_t* cr, double r, const Colour& c) {
  const double s = r * 0.34;
  // Two separate lines in one path, drawn by a single stroke.
  cairo_move_to(cr, -s, -s);
  cairo_line_to(cr, s, s);
  cairo_move_to(cr, s, -s);
  cairo_line_to(cr, -s, s);
  iconStroke(cr, c, r * 0.18);
}

using Icon = void (*)(cairo_t*, double, const Colour&);

// Builds the drawing for a square button picture. Style, icon and ink are copied into the
// function, so it does not depend on the arguments staying alive. The icon starts with an empty
// path, because drawRoundButton ends in a stroke.
DrawFunction roundButton(int size, const PanelStyle& style, Icon icon, const Colour& ink) {
  return centred(size, size, [size, style, icon, ink](cairo_t* cr) {
    // Leaves 2 points free around the button: a size of 110 gives r = 53.
    const double r = size / 2.0 - 2;
    drawRoundButton(cr, 0, 0, r, style);
    icon(cr, r, ink);
  });
}

// A result star: gold with a bright rim when won, a dashed hollow when not.
void resultStar(cairo_t* cr, bool won) {
  // Both states use this outline, with an outer radius of 54 in a 120 point frame, so the star
  // does not move or change size when the frame switches.
  Outline o = starOutline(5, kResultStar / 2.0 - 6, 22);
  o.corner = 4;
  if (won) {
    paintShapeLook(cr, o, "star", "");
    return;
  }
  outlinePath(cr, o);
  cairo_set_source_rgba(cr, 0.1, 0.12, 0.3, 0.35);
  cairo_fill_preserve(cr);
  // 9 on and 6 off along the path. The round caps of iconStroke add 2 points to both ends of a
  // dash at width 4, so the dashes look 13 long with gaps of 2.
  double dashes[] = {9, 6};
  cairo_set_dash(cr, dashes, 2, 0);
  iconStroke(cr, lighter(kGold, 0.3), 4);
  // iconStroke leaves the dash pattern set, so it is cleared for later strokes.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The score board's small stars, white so the row colour tints them.
void boardStar(cairo_t* cr, bool filled) {
  // A five-pointed star reaches its full radius upwards but only about 0.81 of it downwards.
  // Moving the centre down by 1 evens that out: with radius 11.5 it spans about -10.5 to 10.3.
  starPath(cr, 0, 1, 5, kLbStar / 2.0 - 1.5, 5.2);
  if (filled) {
    // Stays close to white, so that a tint keeps its hue and only the shading shows.
    fillVertical(cr, rgb(0xffffff), rgb(0xd8dce6), -kLbStar / 2.0, kLbStar / 2.0);
    setColour(cr, rgb(0x9aa3b5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  } else {
    setColour(cr, rgb(0xffffff), 0.18);
    cairo_fill_preserve(cr);
    iconStroke(cr, rgb(0xffffff), 2);
  }
}

void resultPanel(cairo_t* cr, const ArtFonts& fonts) {
  drawPanel(cr, 0, 0, kResultPanelW, kResultPanelH, kNightStyle);
  // Placed 44 points in from either side, at x = 44 and 516, so the pair stays symmetrical if the
  // panel width changes.
  for (double x : {44.0, kResultPanelW - 44.0}) sparkle(cr, x, 58, 14);
  fonts.centred(cr, FontWeight::Bold, 44, "LEVEL CLEARED", kResultPanelW / 2.0, 78, kCream, 2);
}

// Draws from the top-left corner, unlike the icons, so it is used without centred().
void titledPanel(cairo_t* cr, const ArtFonts& fonts, int w, int h, const char* title) {
  drawPanel(cr, 0, 0, w, h, kCreamStyle);
  // The title ribbon across the top edge.
  PanelStyle ribbon{rgb(0x5d7fc4), rgb(0x36518f), rgb(0x1b2949), 14};
  // The ribbon has a fixed width of 300 and is centred on w. On the narrowest panel, 460 wide, it
  // runs from 80 to 380, and a longer title has to fit the same space.
  drawPanel(cr, w / 2.0 - 150, 8, 300, 54, ribbon);
  fonts.centred(cr, FontWeight::Bold, 30, title, w / 2.0, 46, kCream, 2);
}

// The well is 10 points wider than a row on both sides: 65 to 555 across a 620 point board. It
// starts at 112, below the ribbon, and ends 20 above the bottom edge, so it follows changes to
// kRowW and the board size.
void boardPanel(cairo_t* cr, const ArtFonts& fonts) {
  titledPanel(cr, fonts, kBoardW, kBoardH, "SCORES");
  // The well the list scrolls in.
  roundedRectPath(cr, (kBoardW - kRowW) / 2.0 - 10, 112, kRowW + 20, kBoardH - 132, 14);
  setColour(cr, rgb(0xe9d6ae), 0.9);
  cairo_fill_preserve(cr);
  setColour(cr, rgb(0xc9ad7c));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void rowStripe(cairo_t* cr) {
  // Leaves 3 points clear above and below, so rows set directly under one another still show a
  // gap.
  roundedRectPath(cr, 2, 3, kRowW - 4, kRowH - 6, 10);
  setColour(cr, rgb(0xfffaf0), 0.85);
  cairo_fill(cr);
}

void bar(cairo_t* cr, bool trough) {
  // Bar and trough share this shape, so one covers the other exactly. The radius is half the
  // height of 16, which makes the ends semicircles.
  roundedRectPath(cr, 1, 1, kBarW - 2, kBarH - 2, (kBarH - 2) / 2.0);
  if (trough) {
    fillVertical(cr, rgb(0x2c3f66), rgb(0x4a5f8c), 0, kBarH);
    setColour(cr, rgb(0x1b2949));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else {
    fillVertical(cr, lighter(kGold, 0.3), kGoldDeep, 0, kBarH);
    // fillVertical keeps the path, and no stroke follows here to consume it as in the trough
    // branch.
    cairo_new_path(cr);
  }
}

void contactButton(cairo_t* cr) {
  // The panel ends 4 points above the picture's lower edge and 2 points inside the other three.
  drawPanel(cr, 2, 2, kContactW - 4, kContactH - 6, kContactStyle);
}

}  // namespace

void addResultOverlayArt(ArtRegistry& registry, const ArtContext& context) {
  // The panel drawings below capture this by reference, so context.fonts must outlive their last
  // call.
  const ArtFonts& fonts = context.fonts;
  ArtSheet sheet;
  sheet.folder = "Publish/";
  sheet.file = "resultElements.png";
  // The empty star becomes the first frame and the filled one the second.
  for (bool won : {false, true}) {
    ArtFrame f;
    f.name = won ? "resultStarFilled" : "resultStarEmpty";
    f.width = f.height = kResultStar;
    f.draw = centred(kResultStar, kResultStar, [won](cairo_t* cr) { resultStar(cr, won); });
    sheet.frames.push_back(std::move(f));
  }
  registry.addSheet(std::move(sheet));

  // Draws the whole panel in its full coordinates; tiledImages makes the pieces from it, so the
  // drawing itself needs no knowledge of tiles.
  auto result = [&fonts](cairo_t* cr) { resultPanel(cr, fonts); };
  for (ArtImage& i :
       tiledImages("Images/", "resultPanel", kResultPanelW, kResultPanelH, 2, 1, result))
    registry.addImage(std::move(i));
  // The size is passed twice, for the picture and for the button in it. The two must agree, or the
  // button would be off centre or cut.
  registry.addImage(image("resultExit.png", kPlayButton, kPlayButton,
                          roundButton(kPlayButton, kExitStyle, homeIcon, kCream)));
  registry.addImage(image("resultReplay.png", kPlayButton, kPlayButton,
                          roundButton(kPlayButton, kReplayStyle, replayIcon, rgb(0xa85c16))));
  registry.addImage(image("resultNext.png", kPlayButton, kPlayButton,
                          roundButton(kPlayButton, kNextStyle, nextIcon, rgb(0xffffff))));
  registry.addImage(image("shareFacebook.png", kSmallButton, kSmallButton,
                          roundButton(kSmallButton, kFacebookStyle, letterF, rgb(0xffffff))));
  registry.addImage(image("shareTweet.png", kSmallButton, kSmallButton,
                          roundButton(kSmallButton, kTweetStyle, bubbleIcon, rgb(0xffffff))));
  registry.addImage(image("scoreBoardButton.png", kSmallButton, kSmallButton,
                          roundButton(kSmallButton, kBoardButtonStyle, podiumIcon, kGoldDeep)));
  registry.addImage(image("overlayClose.png", kSmallButton, kSmallButton,
                          roundButton(kSmallButton, kCloseStyle, crossIcon, rgb(0xffffff))));

  auto board = [&fonts](cairo_t* cr) { boardPanel(cr, fonts); };
  // The loop takes a mutable reference so that the tiles can be moved out of the temporary list.
  for (ArtImage& i : tiledImages("Images/", "boardPanel", kBoardW, kBoardH, 2, 2, board))
    registry.addImage(std::move(i));
  // The row and bar drawings start at the top-left corner and are registered directly, while
  // boardStar draws around (0, 0) and needs centred().
  registry.addImage(image("boardRow.png", kRowW, kRowH, rowStripe));
  registry.addImage(image("boardBar.png", kBarW, kBarH, [](cairo_t* cr) { bar(cr, false); }));
  registry.addImage(image("boardBarTrough.png", kBarW, kBarH, [](cairo_t* cr) { bar(cr, true); }));
  registry.addImage(image("lbStarEmpty.png", kLbStar, kLbStar,
                          centred(kLbStar, kLbStar, [](cairo_t* cr) { boardStar(cr, false); })));
  registry.addImage(image("lbStarFilled.png", kLbStar, kLbStar,
                          centred(kLbStar, kLbStar, [](cairo_t* cr) { boardStar(cr, true); })));

  auto about = [&fonts](cairo_t* cr) { titledPanel(cr, fonts, kAboutW, kAboutH, "ABOUT"); };
  for (ArtImage& i : tiledImages("Images/", "aboutPanel", kAboutW, kAboutH, 2, 1, about))
    registry.addImage(std::move(i));
  registry.addImage(image("aboutContact.png", kContactW, kContactH, contactButton));
  registry.addImage(image("sharePanel.png", kShareW, kShareH, [&fonts](cairo_t* cr) {
    titledPanel(cr, fonts, kShareW, kShareH, "SHARE");
  }));
}

}  // namespace cf::content
