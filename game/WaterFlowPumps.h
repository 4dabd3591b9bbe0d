#pragma once
// Water flows ("TAG_WATER_FLOW"): assets with a "WaterFlow" user property and
// a "pump" child. While the pump is held the asset's particles stream out
// and the gravity area the property names pushes shapes; a continuous flow
// streams from the start until its pump is first let go.

#include <vector>

#include "engine/base/Collections.h"
#include "engine/base/Ref.h"
#include "game/LevelComponent.h"

namespace cf {

class LHScene;

class WaterFlowPumps : public LevelComponent {
 public:
  // True when `level`'s document tags any water flow.
  static bool isWanted(LHScene& level);
  // `level` holds the flows and their gravity areas; it is not owned.
  explicit WaterFlowPumps(LHScene& level) : level_(level) {}

  // Gives each flow its particles; a flow without its property or pump is
  // left dry with one log line.
  void setUp() override;
  // The pumps.
  std::vector<Node*> controls() const override;
  bool onControlBegan(Node* pump) override;
  // A pump acts only while held: a finger that slides off before letting
  // go stops it too.
  void onControlEnded(Node* pump) override { StopWaterFlow(pump); }

  // `pump` is a flow's "pump" child.
  void StartWaterFlow(Node* pump);
  void StopWaterFlow(Node* pump);
  // The flows that were set up, in document order.
  RefArray* getWaterFlows() const { return waterFlows_.get(); }

 private:
  LHScene& level_;
  RefPtr<RefArray> waterFlows_{RefArray::create()};
};

}  // namespace cf
