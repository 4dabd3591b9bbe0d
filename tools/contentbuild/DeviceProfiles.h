#pragma once
// The device profiles and design resolution every document of the game
// shares. A desktop window of 1136x640 pixels uses the "normal" art; a window
// of twice that size uses the "hd" art rendered at scale 2. Every other
// window size falls back to the first profile and is letter-boxed (show all).

#include <string>
#include <vector>

namespace cf::content {

struct DeviceProfile {
  int width = 0;  // screen size in pixels
  int height = 0;
  double ratio = 1;    // pixels per point
  std::string suffix;  // image folder of this device
};

const std::vector<DeviceProfile>& deviceProfiles();

constexpr int kDesignWidth = 1136;  // points
constexpr int kDesignHeight = 640;  // points
constexpr int kDefaultAspect = 2;   // show all

}  // namespace cf::content
