#include "runtime/LHDocumentDiagnosis.h"

#include <filesystem>
#include <system_error>

#include "engine/base/InputExcerpt.h"
#include "engine/data/FileIO.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

namespace cf {

namespace {

// The reason of a one-line error that begins with the path itself.
std::string reasonAfterPath(std::string error, const std::string& path) {
  if (error.rfind(path + ": ", 0) == 0) error.erase(0, path.size() + 2);
  return inputExcerpt(error, kExcerptPathChars);
}

}  // namespace

std::string describeDocumentFailure(const std::string& path) {
  FileUtils* files = FileUtils::getInstance();
  const std::string shown = inputExcerpt(path, kExcerptPathChars);
  const std::string fullPath = files->fullPathForFilename(path);
  std::error_code ec;
  // A path whose folders cannot be searched is not "not found": reading it
  // below says why.
  const bool present = !fullPath.empty() && (std::filesystem::exists(fullPath, ec) ||
                                             (ec && ec != std::errc::no_such_file_or_directory));
  if (!present)
    return shown + " not found (looked for " + inputExcerpt(fullPath, kExcerptPathChars) + ")";
  std::string text, error;
  if (!fileio::readWholeFile(fullPath, text, plist::kMaxFileSize, &error))
    return shown + " is not readable: " + reasonAfterPath(error, fullPath);
  RefPtr<RefDictionary> document = plist::readDictionaryFromString(text, &error);
  if (!document) return shown + " is not a document: " + reasonAfterPath(error, "<string>");
  return shown + " was refused by the scene loader (see its lines above)";
}

}  // namespace cf
