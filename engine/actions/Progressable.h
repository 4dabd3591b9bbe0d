#pragma once
// A node whose drawing shows a percentage (0..100), driven by ProgressFromTo.

namespace cf {

class Progressable {
 public:
  virtual ~Progressable() = default;
  virtual void setPercentage(float percentage) = 0;
};

}  // namespace cf
