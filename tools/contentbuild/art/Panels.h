#pragma once
// The one panel and button style of menus, HUD and overlays: rounded
// rectangles with a 4 pt outline, a gentle gradient and a lit top edge.

#include "tools/contentbuild/art/Paint.h"

namespace cf::content {

struct PanelStyle {
  Colour top, bottom, outline;
  double radius = 14;  // points
};

constexpr double kPanelOutline = 4;  // points

// Draws the panel filling (x, y, w, h), its outline inside those bounds.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, const PanelStyle& s,
               double alpha = 1);

// A round button face of radius r centred on (cx, cy), outline inside.
void drawRoundButton(cairo_t* cr, double cx, double cy, double r, const PanelStyle& s);

}  // namespace cf::content
