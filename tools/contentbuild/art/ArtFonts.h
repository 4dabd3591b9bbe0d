#pragma once
// Text in pictures is set in the game's own font files (the ones copied to
// fonts/Bold.ttf and fonts/Regular.ttf), opened through FreeType directly,
// never looked up by family name, so the pictures do not depend on the fonts
// a machine happens to have. Hinting is off for the same reason.

#include <filesystem>
#include <memory>
#include <string>

#include "tools/contentbuild/art/Paint.h"

typedef struct _cairo_font_face cairo_font_face_t;

namespace cf::content {

enum class FontWeight { Regular, Bold };

class ArtFonts {
 public:
  // Opens DejaVuSans.ttf and DejaVuSans-Bold.ttf in `dir`; a missing file
  // leaves that face empty (the builder reports the missing font itself).
  explicit ArtFonts(const std::filesystem::path& dir);
  ~ArtFonts();
  ArtFonts(const ArtFonts&) = delete;
  ArtFonts& operator=(const ArtFonts&) = delete;

  // Selects the face at `size` points with deterministic options; false when
  // the face is missing (nothing is drawn then).
  bool use(cairo_t* cr, FontWeight weight, double size) const;

  // Text centred on cx with its baseline at y, with a darker shadow `shadow`
  // points below (0: none); `tracking` adds space between letters.
  void centred(cairo_t* cr, FontWeight weight, double size, const std::string& text, double cx,
               double y, const Colour& fill, double shadow = 0, double tracking = 0) const;

  // Width of the text as `centred` sets it.
  double width(cairo_t* cr, FontWeight weight, double size, const std::string& text,
               double tracking = 0) const;

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
};

}  // namespace cf::content
