// contentbuild: builds the game's resource tree from content/ sources.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/contentbuild/ContentBuilder.h"

namespace {

// Goes to stdout when the user asked for it and to stderr after a mistake in the arguments, so
// piped output holds only what was requested.
void usage(FILE* to) {
  std::fprintf(
      to,
      "usage: contentbuild --src DIR --out DIR [--fonts DIR] [--contact-sheet FILE] [--quiet]\n"
      "\n"
      "Builds scene and asset documents, art, sprite sheets and fonts from the\n"
      "content sources in DIR (documents/*.scene, documents/*.asset, files/**)\n"
      "into the resource tree the game loads. Files are rewritten only when\n"
      "their bytes change. Errors are printed as file:line: message and make\n"
      "the exit status 1; nothing is written then.\n"
      "\n"
      "  --src DIR     content source folder (e.g. content)\n"
      "  --out DIR     resource root (e.g. build/resources)\n"
      "  --fonts DIR   folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf\n"
      "  --contact-sheet FILE\n"
      "                also write FILE (.png): every sheet frame, named, with its body\n"
      "  --quiet       no summary line\n"
      "  --help        this text\n"
      "  --version     the program's version\n");
}

}  // namespace

int main(int argc, char** argv) {
  cf::content::BuildOptions options;
  bool quiet = false;
  bool haveSrc = false, haveOut = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves i on to it, so the loop doesn't read the value
    // as an option itself. A missing value ends the program here with status 2.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "contentbuild: %s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    // Help and version act as soon as they are met, before the check for --src and --out, so they
    // work without either.
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("contentbuild %s\n", CF_VERSION);
      return 0;
    } else if (a == "--src") {
      options.source = value("--src");
      haveSrc = true;
    } else if (a == "--out") {
      options.output = value("--out");
      haveOut = true;
    } else if (a == "--fonts") {
      options.fontDir = value("--fonts");
    } else if (a == "--contact-sheet") {
      options.contactSheet = value("--contact-sheet");
    } else if (a == "--quiet") {
      quiet = true;
    } else {
      std::fprintf(stderr, "contentbuild: unknown option '%s'\n", a.c_str());
      usage(stderr);
      return 2;
    }
  }
  // Checked after the loop because options may come in either order.
  if (!haveSrc || !haveOut) {
    usage(stderr);
    return 2;
  }
  cf::content::BuildReport report = cf::content::buildContent(options);
  // A failed build ends with status 1, while mistakes in the arguments give 2, so a calling script
  // can tell them apart.
  for (const auto& e : report.errors) std::fprintf(stderr, "%s\n", e.format().c_str());
  if (!report.errors.empty()) return 1;
  // Quiet drops only this summary; errors have already gone to stderr by now.
  if (!quiet)
    std::printf("contentbuild: %d documents; %d files written, %d unchanged, %d removed\n",
                report.documents, report.written, report.unchanged, report.removed);
  return 0;
}
