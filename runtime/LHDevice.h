#pragma once
// One device profile of a scene document: a screen size in pixels, its
// pixels per point and the image folder used on it.

#include <string>

#include "engine/math/Geometry.h"

namespace cf {

class LHDictionary;

class LHDevice {
 public:
  // From one element of the document's "devices" ("size", "ratio", "suffix").
  explicit LHDevice(const LHDictionary* dictionary);
  LHDevice(Size size, float ratio, std::string suffix)
      : size_(size), ratio_(ratio), suffix_(std::move(suffix)) {}
  virtual ~LHDevice() = default;

  // Screen size in pixels.
  Size getSize() const { return size_; }
  // Pixels per point.
  float getRatio() const { return ratio_; }
  // Image folder name on this device (see LHUtils::getImagePathWithFilename).
  const std::string& getSuffix() const { return suffix_; }

 private:
  Size size_;
  float ratio_ = 1;
  std::string suffix_;
};

}  // namespace cf
