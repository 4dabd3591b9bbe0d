/*
 * Builds all of the game's content from a source folder in two phases. First the documents, the
 * art, the copied files and the solutions are each turned into path and bytes in one pending list,
 * with problems collected in the report. Only if there are none is the list written to the output
 * folder, after which files left by an earlier build are removed and the manifest is renewed. The
 * art has to be loaded before the documents, which are written with it at hand.
 */
#include "tools/contentbuild/ContentBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/core/InputScript.h"
#include "engine/data/Plist.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/ArtRenderer.h"
#include "tools/contentbuild/ContactSheet.h"
#include "tools/contentbuild/DeviceProfiles.h"
#include "tools/contentbuild/DocumentParser.h"
#include "tools/contentbuild/DocumentWriter.h"
#include "tools/contentbuild/OutputTree.h"
#include "tools/contentbuild/SheetWriter.h"

namespace cf::content {

namespace fs = std::filesystem;

namespace {

// The files the last build wrote, one relative path a line.
const char* const kManifest = ".contentbuild-files";

// A font's name in the font folder and the path it gets in the output.
struct FontCopy {
  const char* from;
  const char* to;
};
const FontCopy kFonts[] = {
    {"DejaVuSans-Bold.ttf", "fonts/Bold.ttf"},
    {"DejaVuSans.ttf", "fonts/Regular.ttf"},
};

// Directory order is unspecified, so sorting is what makes outputs and errors come in the same
// order on every run. A folder that does not exist gives an empty list and no error, so a source
// tree may lack "solutions" or "files".
std::vector<fs::path> sortedFiles(const fs::path& dir, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.is_regular_file()) out.push_back(e.path());
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file()) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// ok reports whether the file could be opened. An empty file is therefore ok with an empty string,
// and a caller that needs contents has to test for them.
std::string readFile(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One output held in memory; path is relative to the output folder and uses forward slashes.
struct PendingFile {
  std::string path;
  std::string bytes;
};

using Pending = std::vector<PendingFile>;

// Documents: all parsed first, so that asset references can be checked.
void buildDocuments(const BuildOptions& options, const ArtRegistry& art, Pending& pending,
                    BuildReport& report) {
  std::vector<DocumentModel> docs;
  for (const fs::path& p : sortedFiles(options.source / "documents", false)) {
    std::string ext = p.extension().string();
    if (ext != ".scene" && ext != ".asset") continue;
    bool ok = false;
    std::string text = readFile(p, ok);
    if (!ok) {
      report.errors.push_back({p.string(), 0, "cannot read the file"});
      continue;
    }
    docs.push_back(parseDocument(text, p.string(), report.errors));
  }
  WriteContext context;
  context.art = &art;
  std::map<std::string, std::string> outputs;  // output path → source
  // The asset names are gathered in a pass of their own, so a document can refer to an asset that
  // sorts after it.
  for (const DocumentModel& d : docs) {
    if (d.type == DocumentModel::Type::Asset) context.assetFiles.insert(d.name + ".lhasset");
  }
  for (const DocumentModel& d : docs) {
    if (d.name.empty()) continue;
    std::string out = documentOutputPath(d);
    // The first document to claim an output path keeps it. A later one is reported at its header
    // line, with the earlier source named, and is not built.
    if (auto [it, fresh] = outputs.emplace(out, d.file); !fresh) {
      report.errors.push_back(
          {d.file, d.headerLine, "'" + d.name + "' is also defined in " + it->second});
      continue;
    }
    ValueMap map = buildDocumentMap(d, context, report.errors);
    pending.push_back({out, plist::writeValueMapToString(map)});
    ++report.documents;
  }
}

// The pixel size is rounded up, so 5 points at a ratio of 1.5 take 8 pixels rather than 7.5, while
// the drawing itself is scaled by the exact ratio.
void addPicture(const ArtImage& image, float ratio, std::string path, Pending& pending,
                BuildReport& report) {
  std::string png =
      renderPng(pixelsFor(image.width, ratio), pixelsFor(image.height, ratio), ratio, image.draw);
  if (png.empty())
    report.errors.push_back({path, 0, "drawing failed"});
  else
    pending.push_back({std::move(path), std::move(png)});
}

// Art, once per device profile; pictures the game names by a fixed path,
// one for every device.
void buildArt(const ArtRegistry& art, Pending& pending, BuildReport& report) {
  for (const DeviceProfile& dev : deviceProfiles()) {
    for (const ArtImage& image : art.images())
      if (image.fixedRatio <= 0)
        addPicture(image, dev.ratio, image.folder + dev.suffix + "/" + image.file, pending, report);
    for (const ArtSheet& sheet : art.sheets()) {
      SheetOutput s = buildSheet(sheet, dev.ratio);
      std::string base = sheet.folder + dev.suffix + "/" + sheet.file;
      // A failed sheet adds neither picture nor description, so the two do not get out of step.
      if (s.png.empty()) {
        report.errors.push_back({base, 0, "drawing the sheet failed"});
        continue;
      }
      pending.push_back({base, std::move(s.png)});
      // The description lies beside its picture under the same name: "Shapes.png" gives
      // "Shapes.plist".
      pending.push_back({base.substr(0, base.rfind('.')) + ".plist", std::move(s.plist)});
    }
  }
  for (const ArtImage& image : art.images())
    if (image.fixedRatio > 0)
      addPicture(image, image.fixedRatio, image.folder + image.file, pending, report);
}

// Files that need no building (particle descriptions, sounds) and the fonts.
void copyFiles(const BuildOptions& options, Pending& pending, BuildReport& report) {
  fs::path verbatim = options.source / "files";
  for (const fs::path& p : sortedFiles(verbatim, true)) {
    bool ok = false;
    std::string bytes = readFile(p, ok);
    if (!ok) {
      report.errors.push_back({p.string(), 0, "cannot read the file"});
      continue;
    }
    // The path below "files" is kept as the output path, so "files/Particles/a.plist" becomes
    // "Particles/a.plist". generic_string gives forward slashes on every platform, as in the other
    // output paths.
    pending.push_back({fs::relative(p, verbatim).generic_string(), std::move(bytes)});
  }
  for (const FontCopy& f : kFonts) {
    bool ok = false;
    std::string bytes = readFile(options.fontDir / f.from, ok);
    // An empty font file is treated like a missing one.
    if (!ok || bytes.empty()) {
      report.errors.push_back(
          {(options.fontDir / f.from).string(), 0, "font missing (install fonts-dejavu-core)"});
      continue;
    }
    pending.push_back({f.to, std::move(bytes)});
  }
}

// The levels' proven solutions ship with the game, which shows their drops
// as hints: each is checked as the game reads it, so a script the game
// would refuse fails the build at its line.
void copySolutions(const BuildOptions& options, Pending& pending, BuildReport& report) {
  for (const fs::path& p : sortedFiles(options.source / "solutions", false)) {
    if (p.extension() != ".script") continue;
    bool ok = false;
    std::string text = readFile(p, ok);
    if (!ok) {
      report.errors.push_back({p.string(), 0, "cannot read the file"});
      continue;
    }
    InputScript script;
    std::string error;
    // Parsing serves only as the check; the parsed script is dropped and the text goes out as it
    // was read.
    if (!parseInputScript(text, p.string(), script, &error)) {
      // "NAME:LINE: what": the line goes where every source error has it.
      const std::string rest = error.substr(std::min(error.size(), p.string().size() + 1));
      const std::size_t colon = rest.find(": ");
      int line = 0;
      if (colon != std::string::npos) line = std::atoi(rest.substr(0, colon).c_str());
      report.errors.push_back({p.string(), line, line > 0 ? rest.substr(colon + 2) : error});
      continue;
    }
    pending.push_back({"Solutions/" + p.filename().string(), std::move(text)});
  }
}

// Files an earlier build wrote that no source produces any more (a renamed
// scene, a removed image) would still be found by the game: remove them.
// Only files listed in the manifest are ever removed.
void removeStaleOutputs(const fs::path& output, const std::set<std::string>& produced,
                        BuildReport& report) {
  bool manifestOk = false;
  std::string previous = readFile(output / kManifest, manifestOk);
  size_t pos = 0;
  // Without a readable manifest, as on a first build, nothing is removed.
  while (manifestOk && pos < previous.size()) {
    size_t end = previous.find('\n', pos);
    if (end == std::string::npos) end = previous.size();
    std::string path = previous.substr(pos, end - pos);
    pos = end + 1;
    // A path still produced stays, and one containing ".." is passed over because it could lead
    // out of the output folder.
    if (path.empty() || produced.count(path) || path.find("..") != std::string::npos) continue;
    std::error_code ec;
    // remove returns false for a file that is already gone, so only real removals are counted.
    if (fs::remove(output / path, ec)) ++report.removed;
  }
}

void writeOutputs(const BuildOptions& options, const Pending& pending, BuildReport& report) {
  OutputTree tree(options.output);
  std::set<std::string> produced;
  for (const PendingFile& f : pending) {
    std::string error;
    if (!tree.write(f.path, f.bytes, &error)) report.errors.push_back({f.path, 0, error});
    // Recorded even when the write failed; otherwise the copy from an earlier build would count as
    // stale and be deleted.
    produced.insert(f.path);
  }
  // Has to come before the manifest is written, since it reads the list the previous build left
  // there.
  removeStaleOutputs(options.output, produced, report);
  std::string manifest;
  // The set is sorted and free of duplicates, so the same outputs give the same manifest bytes.
  for (const std::string& p : produced) manifest += p + "\n";
  std::string error;
  // After a failed write the old manifest stays, so the files it lists can still be cleaned up by
  // a later build.
  if (report.errors.empty() && !tree.write(kManifest, manifest, &error))
    report.errors.push_back({kManifest, 0, error});
  report.written = tree.written();
  report.unchanged = tree.unchanged();
}

// Written straight to the given path and not through the output tree, so the sheet is neither in
// the manifest nor in the written and unchanged counts.
void writeContactSheet(const ArtRegistry& art, const fs::path& file, BuildReport& report) {
  std::string png = renderContactSheet(art);
  std::ofstream out(file, std::ios::binary);
  if (png.empty() || !out.write(png.data(), static_cast<std::streamsize>(png.size())))
    report.errors.push_back({file.string(), 0, "cannot write the contact sheet"});
}

}  // namespace

BuildReport buildContent(const BuildOptions& options) {
  BuildReport report;
  const ArtRegistry art = ArtRegistry::load({options.source, options.fontDir}, report.errors);
  Pending pending;
  buildDocuments(options, art, pending, report);
  buildArt(art, pending, report);
  copyFiles(options, pending, report);
  copySolutions(options, pending, report);
  // Every stage above runs even after an error, so one build reports the problems of all of them.
  // Returning here leaves the output folder as it was.
  if (!report.errors.empty()) return report;
  writeOutputs(options, pending, report);
  if (report.errors.empty() && !options.contactSheet.empty())
    writeContactSheet(art, options.contactSheet, report);
  return report;
}

}  // namespace cf::content
