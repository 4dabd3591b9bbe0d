#pragma once
// The whole content build: documents, images, sprite sheets, fonts and
// verbatim files, from a source tree into the resource tree the game loads.
//
//   <src>/documents/*.scene, *.asset  → Publish/<name>.lhplist, .lhasset.plist
//   art drawn in code (ArtRegistry)  → <folder><suffix>/<file> per device
//   <src>/files/**                    → copied as they are (Particles/, Sounds/ …)
//   <src>/solutions/N.script          → Solutions/N.script, checked as input scripts
//   DejaVu fonts                      → fonts/Bold.ttf, fonts/Regular.ttf
//
// Nothing is written when any source has an error, so a broken edit never
// leaves a half-updated tree behind. Outputs of earlier builds that no source
// makes any more are removed (tracked in <out>/.contentbuild-files).

#include <filesystem>
#include <string>

#include "tools/contentbuild/BuildError.h"

namespace cf::content {

struct BuildOptions {
  std::filesystem::path source;  // the content/ folder
  std::filesystem::path output;  // the resource root
  std::filesystem::path fontDir = "/usr/share/fonts/truetype/dejavu";
  // Empty: none; else where to write a PNG of every sheet frame and its body.
  std::filesystem::path contactSheet;
};

struct BuildReport {
  BuildErrors errors;
  int documents = 0;
  int written = 0;
  int unchanged = 0;
  int removed = 0;  // outputs of an earlier build that no source makes any more
};

BuildReport buildContent(const BuildOptions& options);

}  // namespace cf::content
