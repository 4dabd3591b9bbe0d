#pragma once
// A document camera ("LHCamera"): it decides which part of the game world
// layer is on screen. It never draws; each time it is visited while active it
// works out where the game world layer must sit and how far it is zoomed, and
// places the layer so. It can follow a node with a look-ahead area, stay
// inside the scene's game world rectangle, look at a point or a node for a
// while and come back, and zoom over time, by pinch or by the scroll wheel.
//
// Positions. The camera's own position is the position it gives the game
// world layer (scene points), so a camera placed at the screen centre leaves
// the layer at (0,0). Look targets, the view centre and followed positions
// are game world points (the space of the layer's children).
//
// Several cameras may share a scene; at most one is meant to be active.
// Loading keeps each document flag as written; setActive(true) (by code, or
// by an animation's camera-activation key frame) leaves exactly one active.
//
// Timed looks and zooms run on the director's game time, so headless runs
// repeat exactly.

#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/camera/LHFollowedNode.h"

namespace cf {

class LHDictionary;
class LHGameWorldNode;
class LHScene;

class LHCamera : public Node, public LHNodeProtocol, public LHNodeAnimationProtocol {
 public:
  // Adds itself to `parent`; autoreleased, or nullptr.
  static LHCamera* nodeWithDictionary(LHDictionary* dictionary, Node* parent);
  static bool isLHCamera(const Node* node);

  LHCamera();
  ~LHCamera() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isCamera() const override { return true; }

  // --- activity
  bool isActive() const { return active_; }
  // Clears the flag of every camera in the scene, sets this one's, then
  // places the game world layer (when active).
  void setActive(bool active);
  // Clears this camera's flag only.
  void resetActiveState() { active_ = false; }

  // --- following. The followed node is held (retained) while followed, so
  // a node removed from the tree cannot leave the camera pointing at freed
  // memory; nullptr stops following.
  Node* followedNode();
  void followNode(Node* node);

  bool restrictedToGameWorld() const { return restrictToGameWorld_; }
  void setRestrictedToGameWorld(bool restrict) { restrictToGameWorld_ = restrict; }
  // Extra shift of the followed view, in fractions of the scene's size.
  Vec2 getOffsetUnit() const { return offsetUnit_; }
  void setOffsetUnit(Vec2 offset) { offsetUnit_ = offset; }
  // The look-ahead area, in fractions of the scene's size: the followed node
  // crosses it before the view moves, and is then kept at its far side.
  Size getImportantAreaUnit() const { return importantAreaUnit_; }
  void setImportantAreaUnit(Size area) { importantAreaUnit_ = area; }
  // A locked axis keeps the camera's own position on it while following.
  bool getLockX() const { return lockX_; }
  void setLockX(bool lock) { lockX_ = lock; }
  bool getLockY() const { return lockY_; }
  void setLockY(bool lock) { lockY_ = lock; }
  // The look-ahead offset takes half of each frame's travel.
  bool getSmoothMovement() const { return smoothMovement_; }
  void setSmoothMovement(bool smooth) { smoothMovement_ = smooth; }
  bool usePinchOrScrollWheelToZoom() const { return zoomOnPinchOrScroll_; }
  void setUsePinchOrScrollWheelToZoom(bool use) { zoomOnPinchOrScroll_ = use; }

  // --- zoom (scales of the game world layer)
  float getZoomValue();
  // Scales the layer to `value` at once and places it for the new scale.
  void setZoomValue(float value);
  // Timed zooms (active cameras only) to the current zoom + value, or to
  // value; a target below the minimum zoom ends at the minimum.
  void zoomByValueInSeconds(float value, float seconds);
  void zoomToValueInSeconds(float value, float seconds);
  float getMinimumZoom() const { return minimumZoom_; }
  bool isZooming() const { return zooming_; }
  // One pinch or wheel step: zoom by `delta` (not below the minimum) keeping
  // the scene point `centre` (scene points) over the same world point.
  void pinchZoomWithScaleDeltaAndCenter(float delta, Vec2 centre);

  // --- looks (game world points)
  // Moves the view centre there over `seconds` and holds it; refused with a
  // log line while a look is running or holding.
  void lookAtPositionInSeconds(Vec2 position, float seconds);
  // The same towards a node, tracked while it moves.
  void lookAtNodeInSeconds(Node* node, float seconds);
  // Moves back to where the camera would look without the look; refused
  // with a log line when no look was started.
  void resetLookAtInSeconds(float seconds);
  void resetLookAt() { resetLookAtInSeconds(0); }
  bool isLookingAt() const { return lookingAt_; }
  // The game world point at the screen centre when the view was last placed.
  Vec2 getViewCentre() const { return viewCentre_; }

  // An inactive camera takes the position as given; an active one keeps it
  // inside its rules (followed node, looks, world restriction), keeping the
  // given coordinate on a locked axis.
  void setPosition(const Vec2& position) override;
  using Node::setPosition;

  // True once the camera has been visited (parallaxes wait for it).
  bool visitedOnce() const { return visitedOnce_; }

  // The frame's camera work (active cameras only): look-ahead, the camera's
  // animation, following, then the layer's scale and position.
  void performVisit();
  // Inactive: only the camera's animation advances (its activation key
  // frames may make it active). Then the engine's visit when drawing.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

  // The position the game world layer takes for a requested camera position
  // (see LHCameraRestriction.cpp).
  Vec2 transformToRestrictivePosition(Vec2 position);

 private:
  LHScene* scene();
  LHGameWorldNode* gameWorld();
  Size sceneSize();
  // A node's origin in the game world layer's space.
  Vec2 positionInGameWorld(Node* node);
  void readMinimumZoom();
  void readFollowSettings(LHDictionary* dictionary);
  // Scales the layer for a running timed zoom; ends it when its time is up.
  void advanceTimedZoom();
  void setSceneView();
  void startTimedZoom(float target, float seconds);
  void updateLookAhead(Vec2 followed);
  // The followed view before looks and restriction.
  Vec2 followedViewPosition(Node* followed, Vec2 requested, Vec2 half, float scale);
  // The view of a look or its reset, as a layer position; nullopt when no
  // look shapes the view.
  std::optional<Vec2> lookViewPosition(Vec2 half, float scale);
  Vec2 clampToGameWorld(Vec2 position, float scale);
  static double now();

  LHFollowedNode followed_;
  bool active_ = false;
  bool restrictToGameWorld_ = false;
  Vec2 offsetUnit_;
  Size importantAreaUnit_;
  bool lockX_ = false;
  bool lockY_ = false;
  bool smoothMovement_ = false;
  bool zoomOnPinchOrScroll_ = false;

  bool zooming_ = false;
  float zoomStartValue_ = 1.0f;
  float zoomTargetValue_ = 1.0f;
  float zoomDuration_ = 0.0f;  // seconds
  float minimumZoom_;
  double zoomStartTime_ = 0;  // game time, ms
  // The document's zoom, applied at the first active visit (the layer
  // ignores zooms while the scene loads).
  std::optional<float> pendingZoom_;

  bool lookingAt_ = false;
  bool resettingLook_ = false;
  RefPtr<Node> lookAtNode_;
  Vec2 lookTarget_;
  Vec2 lookStart_;
  double lookStartTime_ = 0;   // game time, ms
  float lookDuration_ = 0.0f;  // seconds
  Vec2 viewCentre_;
  Vec2 unlookedCentre_;

  // Look-ahead state, per axis (scene points).
  Vec2 previousFollowedPosition_;
  Vec2 previousMovement_;
  Vec2 lookAheadOffset_;
  Vec2 lookAheadTarget_;
  Vec2 direction_{1.0f, 1.0f};
  bool movingX_ = false;
  bool movingY_ = false;

  bool visitedOnce_ = false;
};

}  // namespace cf
