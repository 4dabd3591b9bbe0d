/*
 * Runs a drawing on a fresh cairo image surface and collects the encoded PNG in a string through a
 * write callback.
 */
#include "tools/contentbuild/ArtRenderer.h"

#include <cairo.h>

#include <cmath>

namespace cf::content {

int pixelsFor(int points, double ratio) {
  // The small subtraction stops a rounding error just above a whole number from adding a pixel: 10
  // points at 1.5 give 15, while 11 give 16.5 and so 17.
  return static_cast<int>(std::ceil(points * ratio - 1e-9));
}

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string encodePng(cairo_surface_t* surface) {
  std::string bytes;
  cairo_surface_flush(surface);
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
    return {};
  return bytes;
}

std::string renderPng(int widthPx, int heightPx, double ratio, const DrawFunction& draw) {
  if (widthPx <= 0 || heightPx <= 0) return {};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPx, heightPx);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return {};
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, ratio, ratio);
  if (draw) draw(cr);
  // A cairo context keeps its first error, so one check here covers every call the drawing made.
  std::string bytes = cairo_status(cr) == CAIRO_STATUS_SUCCESS ? encodePng(surface) : "";
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return bytes;
}

}  // namespace cf::content
