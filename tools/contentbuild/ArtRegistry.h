#pragma once
// Every picture of the game, drawn in code. An art family (art/*.cpp) adds
// whole images and sprite sheets here; the builder renders each one once per
// device profile, at that profile's pixels-per-point ratio.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "tools/contentbuild/BuildError.h"

typedef struct _cairo cairo_t;

namespace cf::content {

// Draws in points, origin at the top left, y down; the renderer has already
// scaled the context to the device's pixels.
using DrawFunction = std::function<void(cairo_t*)>;

struct ArtImage {
  std::string folder;  // relative image path, e.g. "Images/"
  std::string file;    // e.g. "OrvaneLogo.png"
  int width = 0;       // points
  int height = 0;
  DrawFunction draw;
  // 0: one picture per device profile under folder + suffix + "/". Otherwise
  // one picture at folder + file drawn at this many pixels per point, for
  // files the game names by a fixed path ("Particles/star.png").
  double fixedRatio = 0;
};

// An image the game names by a fixed path, drawn at `ratio` pixels per point.
inline ArtImage fixedPathImage(std::string folder, std::string file, int width, int height,
                               DrawFunction draw, double ratio) {
  ArtImage image{std::move(folder), std::move(file), width, height, std::move(draw)};
  image.fixedRatio = ratio;
  return image;
}

struct ArtFrame {
  std::string name;  // frame name in the sheet
  int width = 0;     // points
  int height = 0;
  DrawFunction draw;
  // Physics description in points (body keys and "shapes"); empty for none.
  // The sheet writer converts it to the sheet's pixels.
  ValueMap body;
};

struct ArtSheet {
  std::string folder;  // e.g. "Publish/"
  std::string file;    // e.g. "Shapes.png"; the description is "Shapes.plist"
  std::vector<ArtFrame> frames;
};

class ArtFonts;

// What the art families read besides code: outline sources and font files.
struct ArtInputs {
  std::filesystem::path source;  // the content/ folder (art/*.outlines)
  std::filesystem::path fonts;   // folder holding the DejaVu font files
};

class ArtRegistry {
 public:
  // The game's art: every family registered; problems in the art sources are
  // appended to `errors` as file:line messages.
  static ArtRegistry load(const ArtInputs& inputs, BuildErrors& errors);

  void addImage(ArtImage image) { images_.push_back(std::move(image)); }
  void addSheet(ArtSheet sheet) { sheets_.push_back(std::move(sheet)); }

  const ArtImage* findImage(const std::string& folder, const std::string& file) const;
  const ArtSheet* findSheet(const std::string& folder, const std::string& file) const;
  const ArtFrame* findFrame(const ArtSheet& sheet, const std::string& name) const;

  const std::vector<ArtImage>& images() const { return images_; }
  const std::vector<ArtSheet>& sheets() const { return sheets_; }

  // Keeps the fonts the drawings use alive as long as the registry.
  void keep(std::shared_ptr<const ArtFonts> fonts) { fonts_ = std::move(fonts); }
  const ArtFonts* fonts() const { return fonts_.get(); }

 private:
  std::vector<ArtImage> images_;
  std::vector<ArtSheet> sheets_;
  std::shared_ptr<const ArtFonts> fonts_;
};

}  // namespace cf::content
