#pragma once
// User property "MovingCircleDelay": how long a moving circle platform waits
// before its animation starts.

#include <memory>

#include "runtime/LHUserPropertyProtocol.h"

namespace cf {

class MovingCircleDelay : public LHUserPropertyProtocol {
 public:
  using LHUserPropertyProtocol::LHUserPropertyProtocol;
  static std::unique_ptr<MovingCircleDelay> customClassInstanceWithNode(Node* node);

  std::string getClassName() const override { return "MovingCircleDelay"; }
  // Reads "Delay" (number) when present.
  void setPropertiesFromDictionary(LHDictionary* dictionary) override;

  float delay = 0;  // seconds
};

}  // namespace cf
