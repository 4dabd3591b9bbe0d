#pragma once
// The game world layer: the node cameras move and zoom, and the owner of the
// scene's Box2D world. Each frame it steps the world in at most `maxSteps`
// fixed sub-steps and, after each sub-step, hands the contact reports queued
// during it to the scene's contact callbacks, outside the world lock.

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/physics/LHContactInfo.h"

class b2World;

namespace cf {

class LHBox2dWorld;
class LHScene;
class LHDictionary;

class LHGameWorldNode : public Node, public LHNodeProtocol {
 public:
  // Creates the layer from its node dictionary, adds it to parent and loads its
  // children; autoreleased, null on failure.
  static LHGameWorldNode* nodeWithDictionary(LHDictionary* dict, Node* parent);
  LHGameWorldNode();
  // Marks every node below as world-dirty (no body-by-body removal), drops the
  // queued reports, removes the children, then deletes the world.
  ~LHGameWorldNode() override;
  virtual bool initWithDictionary(LHDictionary* dict, Node* parent);

  static bool isLHGameWorldNode(const Node* node);
  bool isGameWorldNode() const override { return true; }

  // --- the world. Created on first call (zero gravity, sleeping allowed,
  // continuous physics), owned by this layer.
  b2World* getBox2dWorld();
  LHBox2dWorld* getLHBox2dWorld();
  // Metres per second squared.
  Vec2 getGravity();
  void setGravity(Vec2 gravity);

  // --- stepping (seconds)
  // Sub-steps of at most the fixed step; a remainder below the minimum step is
  // folded into the last sub-step; time beyond maxSteps sub-steps is dropped.
  // Reports are delivered after each sub-step; forces are cleared once after.
  void step(float dt);
  // Per-frame callback (scheduled on entering the stage): step(dt), unless frozen.
  void update(float dt) override;
  // A frozen world is not stepped, and the water and gravity areas in it
  // neither move nor push: every body keeps its place and its velocity until
  // the world is let go (a game's pause).
  void setFrozen(bool frozen) { frozen_ = frozen; }
  bool isFrozen() const { return frozen_; }
  // Delivers and empties the queued begin reports, then the end reports.
  void afterStep(float dt);
  void setFixedTimeStep(float seconds) { fixedTimeStep_ = seconds; }
  float getFixedTimeStep() const { return fixedTimeStep_; }
  void setMinimumTimeStep(float seconds) { minimumTimeStep_ = seconds; }
  float getMinimumTimeStep() const { return minimumTimeStep_; }
  void setVelocityIterations(int n) { velocityIterations_ = n; }
  int getVelocityIterations() const { return velocityIterations_; }
  void setPositionIterations(int n) { positionIterations_ = n; }
  int getPositionIterations() const { return positionIterations_; }
  void setMaxSteps(int n) { maxSteps_ = n; }
  int getMaxSteps() const { return maxSteps_; }
  // Observer of every sub-step length handed to b2World::Step (tests, tools).
  void setSubStepObserver(std::function<void(float)> observer) {
    subStepObserver_ = std::move(observer);
  }

  // --- contact report queues (filled during the step by the contact handler)
  void scheduleDidBeginContact(LHContactInfo info);
  void scheduleDidEndContact(LHContactInfo info);
  // Withdraws every queued report naming the node (a node being destroyed).
  void removeScheduledContactsWithNode(Node* node);
  std::size_t scheduledBeginCount() const { return beginReports_.size(); }
  std::size_t scheduledEndCount() const { return endReports_.size(); }

  // The scene this layer belongs to (remembered at init), or null.
  LHScene* getLHScene() const { return scene_; }

  // --- node side: position and uniform scale are ignored while the scene loads
  void setPosition(const Vec2& position) override;
  void setScale(float s) override;
  using Node::setScale;
  void onEnter() override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  bool sceneIsLoading() const;
  void deliver(std::vector<LHContactInfo>& reports, bool begin);

  LHScene* scene_ = nullptr;
  std::unique_ptr<LHBox2dWorld> world_;
  float fixedTimeStep_ = 1.0f / 120.0f;
  float minimumTimeStep_ = 1.0f / 600.0f;
  int velocityIterations_ = 8;
  int positionIterations_ = 8;
  int maxSteps_ = 2;
  bool frozen_ = false;
  std::vector<LHContactInfo> beginReports_;
  std::vector<LHContactInfo> endReports_;
  // The list being delivered (swapped out of its queue, so reports queued by
  // a callback wait for the next sub-step) and the index being delivered;
  // later reports withdrawn meanwhile are blanked in place.
  std::vector<LHContactInfo> delivering_;
  std::size_t deliveringIndex_ = 0;
  bool isDelivering_ = false;
  std::function<void(float)> subStepObserver_;
};

}  // namespace cf
