// contactsheet: lays PNG pictures out in a grid, each with a caption under
// it and a title over the whole, into one PNG. The level catalogue makes a
// zone's sheet from its levels' screenshots with it.
//
//   contactsheet --out FILE [--columns N] [--title TEXT] PICTURE=CAPTION ...
//
// Every tile takes the size of the first picture; a picture of another size
// is scaled into it. A picture that cannot be read is one line on standard
// error and exit status 1, and nothing is written.

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kCaptionHeight = 26;
constexpr double kTitleHeight = 34;
constexpr double kGap = 8;

struct Tile {
  std::string path, caption;
};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface readPng(const std::string& path) {
  Surface s(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) s.reset();
  return s;
}

void text(cairo_t* cr, const std::string& words, double x, double y, double size) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, words.c_str());
}

int usage(const char* why) {
  std::fprintf(stderr,
               "contactsheet: %s\nusage: contactsheet --out FILE [--columns N] [--title TEXT] "
               "PICTURE=CAPTION ...\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, title;
  int columns = 5;
  std::vector<Tile> tiles;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--out" || a == "--columns" || a == "--title") && i + 1 >= argc)
      return usage((a + " needs a value").c_str());
    if (a == "--out") {
      out = argv[++i];
    } else if (a == "--title") {
      title = argv[++i];
    } else if (a == "--columns") {
      columns = std::atoi(argv[++i]);
      if (columns < 1) return usage("--columns takes a number from 1");
    } else {
      const std::size_t eq = a.find('=');
      tiles.push_back({a.substr(0, eq), eq == std::string::npos ? "" : a.substr(eq + 1)});
    }
  }
  if (out.empty()) return usage("--out FILE is needed");
  if (tiles.empty()) return usage("no pictures given");

  std::vector<Surface> pictures;
  for (const Tile& t : tiles) {
    pictures.push_back(readPng(t.path));
    if (!pictures.back()) {
      std::fprintf(stderr, "contactsheet: cannot read %s\n", t.path.c_str());
      return 1;
    }
  }
  const double w = cairo_image_surface_get_width(pictures[0].get());
  const double h = cairo_image_surface_get_height(pictures[0].get());
  const int cols = std::min<int>(columns, int(tiles.size()));
  const int rows = (int(tiles.size()) + cols - 1) / cols;
  const double top = title.empty() ? kGap : kTitleHeight + kGap;
  const int sheetW = int(kGap + cols * (w + kGap));
  const int sheetH = int(top + rows * (h + kCaptionHeight + kGap));

  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH),
                &cairo_surface_destroy);
  cairo_t* cr = cairo_create(sheet.get());
  cairo_set_source_rgb(cr, 0.16, 0.18, 0.24);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  if (!title.empty()) text(cr, title, kGap, kTitleHeight - 10, 20);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const double x = kGap + double(i % cols) * (w + kGap);
    const double y = top + double(i / cols) * (h + kCaptionHeight + kGap);
    cairo_surface_t* p = pictures[i].get();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / cairo_image_surface_get_width(p), h / cairo_image_surface_get_height(p));
    cairo_set_source_surface(cr, p, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text(cr, tiles[i].caption, x + 2, y + h + kCaptionHeight - 8, 14);
  }
  cairo_destroy(cr);
  if (cairo_surface_write_to_png(sheet.get(), out.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
