/*
 * Opens the two font files through FreeType, wraps them as cairo faces and sets text character by
 * character so that tracking can go between letters. use() selects a face on the cairo context;
 * width() goes through it, and centred() measures with width() before it draws. Teardown has a
 * strict order: cairo's references, its caches, then the FreeType library.
 */
#include "tools/contentbuild/art/ArtFonts.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace cf::content {

// Both arrays share the order of kFontFiles and slot(): 0 regular, 1 bold. A null cairo entry
// marks a face that did not open.
struct ArtFonts::Faces {
  FT_Library library = nullptr;
  FT_Face ft[2] = {nullptr, nullptr};
  cairo_font_face_t* cairo[2] = {nullptr, nullptr};
};

namespace {

const char* const kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

int slot(FontWeight w) {
  return w == FontWeight::Bold ? 1 : 0;
}

// UTF-8 text split into whole characters, so tracking never cuts one apart.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length, so the two bytes c3 a9 stay together as one item. substr
    // stops at the end of the text, even when the last character is cut short.
    if (c >= 0xf0)
      n = 4;
    else if (c >= 0xe0)
      n = 3;
    else if (c >= 0xc0)
      n = 2;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

ArtFonts::ArtFonts(const std::filesystem::path& dir) : faces_(std::make_unique<Faces>()) {
  if (FT_Init_FreeType(&faces_->library) != 0) {
    // With no library both faces stay null, so use() returns false and the destructor skips
    // FT_Done_FreeType.
    faces_->library = nullptr;
    return;
  }
  for (int i = 0; i < 2; ++i) {
    std::string path = (dir / kFontFiles[i]).string();
    if (FT_New_Face(faces_->library, path.c_str(), 0, &faces_->ft[i]) != 0) {
      faces_->ft[i] = nullptr;
      continue;
    }
    faces_->cairo[i] = cairo_ft_font_face_create_for_ft_face(faces_->ft[i], 0);
    // cairo may hold the face in its font caches after we let go of it: it
    // closes the FreeType face itself when its last reference goes.
    static cairo_user_data_key_t key;
    // cairo tells user data apart by the address of the key, which is why the key is static.
    cairo_font_face_set_user_data(faces_->cairo[i], &key, faces_->ft[i],
                                  [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
  }
}

ArtFonts::~ArtFonts() {
  for (int i = 0; i < 2; ++i)
    if (faces_->cairo[i]) cairo_font_face_destroy(faces_->cairo[i]);
  // Empties cairo's font caches, which closes the faces, before the library
  // they belong to goes. Safe here: no drawing is under way.
  cairo_debug_reset_static_data();
  if (faces_->library) FT_Done_FreeType(faces_->library);
}

bool ArtFonts::use(cairo_t* cr, FontWeight weight, double size) const {
  cairo_font_face_t* face = faces_->cairo[slot(weight)];
  if (!face) return false;
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  // The context has taken its own copy of the options by now.
  cairo_font_options_destroy(o);
  return true;
}

double ArtFonts::width(cairo_t* cr, FontWeight weight, double size, const std::string& text,
                       double tracking) const {
  if (!use(cr, weight, size)) return 0;
  double total = 0;
  std::vector<std::string> chars = characters(text);
  for (size_t i = 0; i < chars.size(); ++i) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, chars[i].c_str(), &e);
    // No tracking follows the last letter: three advances of 10 with tracking 2 make 34.
    total += e.x_advance + (i + 1 < chars.size() ? tracking : 0);
  }
  return total;
}

void ArtFonts::centred(cairo_t* cr, FontWeight weight, double size, const std::string& text,
                       double cx, double y, const Colour& fill, double shadow,
                       double tracking) const {
  double total = width(cr, weight, size, text, tracking);
  // Covers a missing face and empty text. Past this point width() has left the right face and size
  // selected on cr, which the drawing below relies on.
  if (total <= 0) return;
  auto run = [&](double dx, double dy) {
    // A total of 34 centred on 100 starts at 83.
    double x = cx - total / 2 + dx;
    for (const std::string& ch : characters(text)) {
      cairo_text_extents_t e;
      cairo_text_extents(cr, ch.c_str(), &e);
      cairo_move_to(cr, x, y + dy);
      cairo_text_path(cr, ch.c_str());
      x += e.x_advance + tracking;
    }
  };
  // Drops any path left by earlier drawing, which the fill would otherwise take in.
  cairo_new_path(cr);
  if (shadow > 0) {
    run(0, shadow);
    setColour(cr, darker(fill, 0.75), 0.6);
    cairo_fill(cr);
  }
  run(0, 0);
  setColour(cr, fill);
  cairo_fill(cr);
}

}  // namespace cf::content
