#pragma once
// User property "LevelPos": where a level button sits within its zone's grid.

#include <memory>

#include "runtime/LHUserPropertyProtocol.h"

namespace cf {

class LevelPos : public LHUserPropertyProtocol {
 public:
  using LHUserPropertyProtocol::LHUserPropertyProtocol;
  // Bound to `node` with every value at its default; the node keeps it.
  static std::unique_ptr<LevelPos> customClassInstanceWithNode(Node* node);

  std::string getClassName() const override { return "LevelPos"; }
  // Reads "levelNo" (number) when present.
  void setPropertiesFromDictionary(LHDictionary* dictionary) override;

  float levelNo = 0;  // 1-based position within the zone
};

}  // namespace cf
