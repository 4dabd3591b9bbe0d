#pragma once
// The zone skies of Backgrounds.cpp for other pictures that show a zone (the
// menu's zone cards), drawn over 1136x640 points.

typedef struct _cairo cairo_t;

namespace cf::content {

// Zones 0-3: their sky; zone 4: the night over the moon.
void drawZoneSky(cairo_t* cr, int zone);

}  // namespace cf::content
