#pragma once
// User property "WaterProperties": a velocity the editor lets designers give
// a water node. Nothing reads it yet.

#include <memory>

#include "runtime/LHUserPropertyProtocol.h"

namespace cf {

class WaterProperties : public LHUserPropertyProtocol {
 public:
  using LHUserPropertyProtocol::LHUserPropertyProtocol;
  static std::unique_ptr<WaterProperties> customClassInstanceWithNode(Node* node);

  std::string getClassName() const override { return "WaterProperties"; }
  // Reads "velocityX" and "velocityY" (numbers) when present.
  void setPropertiesFromDictionary(LHDictionary* dictionary) override;

  float velocityX = 0;
  float velocityY = 0;
};

}  // namespace cf
