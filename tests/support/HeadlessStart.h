#pragma once
// The start of a test on a headless director: a fresh director of the given
// frame size, the given resource root, and no sprite frames cached by an
// earlier test. The test main puts the resource root back when the test ends.

#include <string>

namespace cf::test {

// False (with the reason logged) when SDL cannot provide the frame.
bool startHeadless(int widthPx, int heightPx, const std::string& resourceRoot);

}  // namespace cf::test
