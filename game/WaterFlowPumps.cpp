/*
 * Gives each tagged asset that has both a flow property and a pump its own particle system, then
 * switches the emission and the named gravity area's force as the pump is pressed and let go.
 * setUp has to run before controls, which lists the pumps of the assets setUp recorded. Starting
 * and stopping keep no state here: DriveFlow goes from the pump to its parent and looks up
 * property, particles and area afresh on each call.
 */
#include "game/WaterFlowPumps.h"

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "game/LevelTuning.h"
#include "game/WaterFlow.h"
#include "runtime/LHScene.h"
#include "runtime/water/LHGravityArea.h"

namespace cf {

namespace {

WaterFlow* flowPropertyOf(Node* asset) {
  LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(asset);
  return protocol ? dynamic_cast<WaterFlow*>(protocol->getUserProperty()) : nullptr;
}

Node* pumpOf(Node* asset) {
  LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(asset);
  return protocol ? protocol->getChildNodeWithName("pump") : nullptr;
}

// A pump at the very edge of a window wider than the visible area is moved
// half the hidden width inwards, so a finger can reach it.
void keepPumpReachable(Node* pump) {
  auto* director = Director::getInstance();
  const float visibleWidth = director->getVisibleSize().width;
  // Equal widths give 0 here, and the shift below then moves nothing.
  const float hidden = director->getWinSize().width - visibleWidth;
  const float x = pump->getParent()->convertToWorldSpace(pump->getPosition()).x;
  if (x <= hidden || x >= visibleWidth)
    pump->setPosition(pump->getPosition() + Vec2(hidden / 2, 0));
}

// The pump's flow: its particles' emission rate and its gravity area's force.
// A name that finds no gravity area changes the particles alone.
void DriveFlow(const LHScene& scene, Node* pump, float emission, float force) {
  // The pump has to be a direct child of the asset, because the property and the particles are
  // both looked up on its parent.
  Node* asset = pump ? pump->getParent() : nullptr;
  const WaterFlow* flow = flowPropertyOf(asset);
  if (!flow) return;
  if (auto* particles =
          dynamic_cast<ParticleSystem*>(asset->getChildByTag(level::kFlowParticlesTag)))
    particles->setEmissionRate(emission);
  if (flow->gravityAreaName.empty()) return;
  if (auto* area = dynamic_cast<LHGravityArea*>(scene.getChildNodeWithName(flow->gravityAreaName)))
    area->setForce(force);
}

}  // namespace

bool WaterFlowPumps::isWanted(LHScene& level) {
  return level.getChildrenWithTags({"TAG_WATER_FLOW"}, true)->count() > 0;
}

void WaterFlowPumps::setUp() {
  for (const RefPtr<Ref>& ref : *level_.getChildrenWithTags({"TAG_WATER_FLOW"}, true)) {
    auto* asset = static_cast<Node*>(ref.get());
    const WaterFlow* flow = flowPropertyOf(asset);
    Node* pump = pumpOf(asset);
    if (!flow || !pump) {
      logFormat("Level",
                "Water flow \"%s\" needs a WaterFlow property and a \"pump\" child; it is left dry",
                inputExcerpt(asset->getName()).c_str());
      continue;
    }
    ParticleSystem* particles = ParticleSystem::create(std::string(level::kFlowParticlesFile));
    if (!particles) continue;  // the engine has logged the file
    const Vec2 g = particles->getGravity();
    // The direction scales the file's own gravity per axis: (1, 0) on a gravity of (50, -80) gives
    // (50, 0). A direction left at its default of 0 removes the gravity on that axis.
    particles->setGravity(Vec2(flow->directionX * g.x, flow->directionY * g.y));
    particles->setPosition(asset->convertToNodeSpace(asset->getPosition()));
    // DriveFlow finds the particles by this tag; without it a press would reach only the gravity
    // area.
    particles->setTag(level::kFlowParticlesTag);
    // A continuous flow keeps the rate from the particle file until its pump is first used.
    if (!flow->continuous) particles->setEmissionRate(0);
    keepPumpReachable(pump);
    asset->addChild(particles);
    // Recorded only after the checks above, so controls can look the pump up again by name.
    waterFlows_->addObject(asset);
  }
}

std::vector<Node*> WaterFlowPumps::controls() const {
  std::vector<Node*> pumps;
  for (const RefPtr<Ref>& flow : *waterFlows_)
    pumps.push_back(pumpOf(static_cast<Node*>(flow.get())));
  return pumps;
}

bool WaterFlowPumps::onControlBegan(Node* pump) {
  StartWaterFlow(pump);
  return true;
}

void WaterFlowPumps::StartWaterFlow(Node* pump) {
  DriveFlow(level_, pump, level::kPumpEmission, level::kPumpForce);
}

void WaterFlowPumps::StopWaterFlow(Node* pump) {
  DriveFlow(level_, pump, 0, 0);
}

}  // namespace cf
