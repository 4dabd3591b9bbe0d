/*
 * Picks the content folder by probing fixed places around the executable, unless a flag already
 * names it.
 */
#include "engine/core/ResourceRoot.h"

namespace cf {

std::string resolveResourceRoot(const std::string& flagDir, const std::string& basePath,
                                const std::function<bool(const std::string&)>& isDirectory) {
  if (!flagDir.empty()) return flagDir;
  std::string base = basePath;
  // An empty base gets no slash, which would turn the relative candidates into absolute ones.
  if (!base.empty() && base.back() != '/') base += '/';
  const std::string candidates[] = {base + "../share/cairnfall", base + "resources",
                                    base + "../resources"};
  for (const std::string& dir : candidates)
    if (isDirectory && isDirectory(dir)) return dir;
  return candidates[2];
}

}  // namespace cf
