#pragma once
// A plain container with a content size and an optional solid background,
// used as the pages of a PageView.

#include "engine/scene/Node.h"

namespace cf {

class Layout : public Node {
 public:
  enum class BackGroundColorType { NONE, SOLID };

  static Layout* create();
  bool init() override;

  void setBackGroundColorType(BackGroundColorType type) { bgType_ = type; }
  BackGroundColorType getBackGroundColorType() const { return bgType_; }
  // Setting a colour also switches the background on.
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return bgColor_; }
  void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
  uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  BackGroundColorType bgType_ = BackGroundColorType::NONE;
  Color3B bgColor_ = Color3B::WHITE();
  uint8_t bgOpacity_ = 255;
};

}  // namespace cf
