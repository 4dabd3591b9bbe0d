#pragma once
// The scene-graph node. Positions are in the parent's space, in points, y up;
// rotation is in degrees, clockwise positive as drawn; the anchor point is a
// fraction of the content size around which the node turns and scales.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefVectorView.h"
#include "engine/math/Geometry.h"

namespace cf {

class Scene;
class Renderer;
class Action;
class Scheduler;
class ActionManager;
class EventDispatcher;

using SchedulerFunc = std::function<void(float)>;
// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = 0xfffffffeu;

// Flags passed down the visit pass.
enum VisitFlags : uint32_t { kFlagTransformDirty = 1u << 0 };

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();

  // --- identity
  virtual void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  virtual void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // --- transform (points, degrees)
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  virtual void setScaleX(float sx);
  virtual void setScaleY(float sy);
  virtual void setScale(float s);
  virtual void setScale(float sx, float sy);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The x scale (the engine's convention when both differ).
  float getScale() const { return scaleX_; }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  const Vec2& getAnchorPointInPoints() const { return anchorInPoints_; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  // When set, the position names the node's lower-left corner rather than its
  // anchor (scenes and layers).
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  // --- looks
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  // With cascading on, children are drawn with their opacity multiplied by
  // this node's displayed opacity.
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  // --- ordering
  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  // Draw order across the whole scene; ties keep scene-graph order.
  virtual void setGlobalZOrder(float z) { globalZOrder_ = z; }
  float getGlobalZOrder() const { return globalZOrder_; }
  unsigned getOrderOfArrival() const { return orderOfArrival_; }

  // --- hierarchy. A parent holds one reference to each child. A child
  // removed while the parent walks its children (entering, exiting, cleaning
  // up, visiting) is kept alive until that walk ends, so the walk never
  // reaches a freed sibling.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  Node* getParent() const { return parent_; }
  // Valid until the children change; copy it (toVector()) to walk a tree that
  // the walk itself may change.
  RefVectorView<Node> getChildren() const { return RefVectorView<Node>(children_); }
  std::size_t getChildrenCount() const { return children_.size(); }
  // Room for `count` children in all, for a builder that knows how many are
  // coming (a loaded document lists them), so adding them does not regrow.
  void reserveChildren(std::size_t count) { children_.reserve(count); }
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  // cleanup=true also stops the child's actions and scheduled callbacks.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  // Sorts children by local z, then arrival. Called before drawing.
  void sortAllChildren();
  // The scene this node is in (walking up the parents), or nullptr.
  Scene* getScene() const;

  // --- space conversion (points)
  virtual AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // "AR" variants measure node points from the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content rect in the parent's space.
  Rect getBoundingBox() const;

  // --- life on stage
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and scheduled callbacks of this node and its children.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- drawing
  virtual void visit(Renderer* renderer, const AffineTransform& parentTransform,
                     uint32_t parentFlags);
  // Draws this node only; `transform` maps node space to world points.
  virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

  // --- scheduling. Callbacks are keyed by name per node; scheduling a key that
  // is already scheduled keeps its pending time and only updates the interval.
  virtual void update(float dt);
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
  void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // --- actions
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopAllActions();
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // Pauses / resumes this node's scheduled callbacks, actions and listeners.
  virtual void pause();
  virtual void resume();

  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;
  EventDispatcher* getEventDispatcher() const;

 protected:
  void insertChild(Node* child, int z);
  void detachChild(Node* child, bool cleanup);
  void markTransformDirty() { transformDirty_ = true; }

  std::string name_;
  int tag_ = INVALID_TAG;
  void* userData_ = nullptr;

  Vec2 position_;
  float rotation_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  Vec2 anchorPoint_;
  Vec2 anchorInPoints_;
  Size contentSize_;
  bool ignoreAnchor_ = false;

  Color3B color_, displayedColor_;
  uint8_t opacity_ = 255, displayedOpacity_ = 255;
  bool cascadeOpacity_ = false, cascadeColor_ = false;
  bool visible_ = true;

  int localZOrder_ = 0;
  float globalZOrder_ = 0;
  unsigned orderOfArrival_ = 0;

  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  bool reorderDirty_ = false;
  bool running_ = false;
  mutable bool transformDirty_ = true;
  mutable AffineTransform transform_;

 private:
  class ChildWalk;
  // Walks of children_ in progress, and the children removed meanwhile.
  unsigned childWalks_ = 0;
  std::vector<RefPtr<Node>> removedDuringWalk_;
  // Nothing scheduled, run or paused since this node's last cleanup(): a
  // node dying right after it (a released tree) has no timer or action left
  // to drop. Everything that schedules, runs or pauses goes through this
  // class and clears it.
  bool cleanedUp_ = false;
};

}  // namespace cf
