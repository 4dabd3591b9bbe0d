#pragma once
// User property "WaterFlow": the direction a pump pushes its water particles
// and the gravity area it drives.

#include <memory>
#include <string>

#include "runtime/LHUserPropertyProtocol.h"

namespace cf {

class WaterFlow : public LHUserPropertyProtocol {
 public:
  using LHUserPropertyProtocol::LHUserPropertyProtocol;
  static std::unique_ptr<WaterFlow> customClassInstanceWithNode(Node* node);

  std::string getClassName() const override { return "WaterFlow"; }
  // Reads "DirectionX", "DirectionY" (numbers), "Continous" (boolean; the
  // editor's spelling) and "GravityAreaName" (string) when present.
  void setPropertiesFromDictionary(LHDictionary* dictionary) override;

  float directionX = 0;     // factor on the particles' gravity x
  float directionY = 0;     // factor on the particles' gravity y
  bool continuous = false;  // flows without the pump
  std::string gravityAreaName;
};

}  // namespace cf
