#pragma once
// Where the game's content tree is found.

#include <functional>
#include <string>

namespace cf {

// The first of these that applies:
//   1. `flagDir` (--resources), when given — taken as it is;
//   2. basePath + "../share/cairnfall" (an installed game);
//   3. basePath + "resources" (content copied beside the binary);
//   4. basePath + "../resources" (the build tree: build/app/cairnfall finds
//      build/resources);
// 2 to 4 only when `isDirectory` says the folder exists. When none exists the
// answer is 4, so that the missing-file messages name the build tree.
// `basePath` is the folder of the executable ending in '/' (SDL_GetBasePath).
std::string resolveResourceRoot(const std::string& flagDir, const std::string& basePath,
                                const std::function<bool(const std::string&)>& isDirectory);

}  // namespace cf
