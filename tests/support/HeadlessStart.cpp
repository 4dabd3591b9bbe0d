/*
 * Starts the director, then sets the resource root and empties the sprite frame cache; a failed
 * start returns before touching either.
 */
#include "tests/support/HeadlessStart.h"

#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace cf::test {

bool startHeadless(int widthPx, int heightPx, const std::string& resourceRoot) {
  if (!initHeadlessDirector(widthPx, heightPx)) return false;
  FileUtils::getInstance()->setResourceRoot(resourceRoot);
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  return true;
}

}  // namespace cf::test
