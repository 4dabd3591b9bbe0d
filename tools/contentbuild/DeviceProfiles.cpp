/*
 * Holds the fixed device list in one static vector, built on first call.
 */
#include "tools/contentbuild/DeviceProfiles.h"

namespace cf::content {

const std::vector<DeviceProfile>& deviceProfiles() {
  static const std::vector<DeviceProfile> profiles = {
      {1136, 640, 1, "normal"},
      {2272, 1280, 2, "hd"},
  };
  return profiles;
}

}  // namespace cf::content
