#pragma once
// The engine scene built from one scene document (".lhplist"), and the base
// of every screen. Loading picks the device profile that matches the screen,
// applies the design resolution, builds the node tree through the node
// factory, sets gravity and the four world boundaries, runs the late-loading
// pass that connects joints, and installs the contact handler. On stage it
// turns touches into rope cuts and pinches or the scroll wheel into camera
// zoom. Game scenes override the callbacks at the end.
//
// Node factory seam. Nodes are built by LHNodeProtocol::createLHNodeWithDictionary:
// - "subclassNodeType" (non-empty) first asks createNodeObjectForSubclassWithName
//   below for a creation function; game scenes return one for their classes.
// - otherwise "nodeType" is looked up in LHNodeTypeRegistry
//   (runtime/LHNodeTypeRegistry.h): the runtime's own classes, named by each
//   folder (runtime/LHNodeTypeTable.h), and whatever other code registers
//   with LHNodeTypeRegistry::registerNodeType(type, fn, isJoint).
//
// User property seam: LHUserPropertyProtocol::registerClass (see that header).
//
// What the scene expects of the physics side (runtime/physics): the game world
// layer LHGameWorldNode (getBox2dWorld, get/setGravity in m/s², the five step
// settings, and position / uniform scale setters that do nothing while
// isLoading()); LHBodyShape::createWithName(name, a, b, node, scene) for each
// boundary edge; LHBox2dCollisionHandling constructed with the scene at the
// end of the load and destroyed first in the scene's destructor. Rope cutting
// (LHSceneInput.cpp) calls LHRopeJointNode::canBeCut / cutWithLineFromPointA,
// compiled in once that header exists; pinches and the wheel zoom every
// active LHCamera that zooms on them (pinchZoomWithScaleDeltaAndCenter).
//
// Coordinates: scene points, y up. Physics lengths convert at 32 points per
// metre.

#include <box2d/b2_math.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Collections.h"
#include "engine/base/Value.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "runtime/LHDevice.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/physics/LHContactReports.h"
#include "runtime/physics/LHUnits.h"

class b2World;

namespace cf {

class Event;
class LHAnimation;
class LHBackUINode;
class LHBox2dCollisionHandling;
class LHContactInfo;
class LHDictionary;
class LHGameWorldNode;
class LHRopeJointNode;
class LHUINode;
class Touch;

class LHScene : public Scene, public LHNodeProtocol {
 public:
  // Loads the document; autoreleased, or nullptr when the load fails.
  static LHScene* createWithContentOfFile(const std::string& path);
  static bool isLHScene(const Node* node);
  // The LHScene a node belongs to (the root of its tree, which may be the
  // node itself), or nullptr.
  static LHScene* sceneOfNode(Node* node);
  // The scene whose document is being loaded right now (the innermost, if a
  // load starts another), or null. Nodes built before they are added to a
  // parent take their design size and offset from it, never from whatever
  // scene happens to be running.
  static LHScene* sceneBeingLoaded();

  LHScene();
  ~LHScene() override;

  // The load (see the file comment). `path` is resolved by FileUtils; the
  // scene's name becomes `path` exactly as given. Prints one "\nERROR: ..."
  // line and returns false for a missing or unreadable document or one
  // without devices.
  virtual bool initWithContentOfFile(const std::string& path);
  bool isScene() const override { return true; }

  // --- touches (on stage only; the all-at-once listener calls the plural forms)
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
  virtual void onMouseScroll(Event* event);
  // location in world points; delta in points between the last two finger
  // distances; closing: the fingers came closer (unused by the base).
  virtual void didPinchAtLocation(Vec2 location, float delta, bool closing);

  // --- callbacks for game scenes
  // A creation function for a document node naming a subclass; the base
  // returns none (an empty function).
  virtual LHNodeCreationFunction createNodeObjectForSubclassWithName(
      const std::string& subclassName, const std::string& lhTypeName);
  virtual void didFinishedPlayingAnimation(LHAnimation* animation);
  virtual void didFinishedRepetitionOnAnimation(LHAnimation* animation);
  virtual void didCutRopeJoint(LHRopeJointNode* rope);
  // Before each contact is solved (inside the physics step): true disables it.
  virtual bool shouldDisableContactBetweenNodes(Node* nodeA, Node* nodeB);
  // After the physics step in which the contact began / ended.
  virtual void didBeginContact(const LHContactInfo& contact);
  virtual void didBeginContactBetweenNodes(Node* nodeA, Node* nodeB, Vec2 contactPoint,
                                           float impulse);
  virtual void didEndContact(const LHContactInfo& contact);
  virtual void didEndContactBetweenNodes(Node* nodeA, Node* nodeB);
  // The contact reports this scene wants (default: all of them); asked once,
  // when the contact handler is installed at the end of the load. A scene
  // that reads only the first touch of each pair turns postSolve off.
  virtual LHContactReports contactReports() const;

  // Registers the touch and scroll listeners, then the engine's entry.
  void onEnter() override;
  // Removes both listeners, then the engine's exit.
  void onExit() override;

  // --- queries
  // The chosen device's image folder; chooses a device first when none is
  // chosen yet; "" without devices.
  std::string getCurrentDeviceSuffix();
  LHDevice* getCurrentDevice() const { return currentDevice_; }
  const std::vector<std::unique_ptr<LHDevice>>& getDevices() const { return devices_; }
  // The document's "designResolution", in points.
  Size getDesignResolutionSize() const { return designResolutionSize_; }
  // Offset of the design area in the scene; (0,0) unless aspect mode 2.
  Vec2 getDesignOffset() const { return designOffset_; }
  // The game world's extent in scene points; the height is negative (the
  // rect extends downward from its origin). Zero when the document has none.
  Rect getGameWorldRect() const { return gameWorldRect_; }
  // True from just after the engine scene is initialised until the end of
  // initWithContentOfFile (the game world layer ignores moves and zooms then).
  bool isLoading() const { return loading_; }

  // The first layer of that class below the scene (remembered once found).
  LHGameWorldNode* getGameWorldNode();
  LHUINode* getUINode();
  LHBackUINode* getBackUINode();

  // The game world layer's world (created on first use); nullptr without a
  // game world layer.
  b2World* getBox2dWorld();
  // The document's traced fixture polygons for a uuid, or nullptr.
  RefArray* tracedFixturesWithUUID(const std::string& uuid);
  // The root dictionary of an asset document beside the scene document
  // (loaded once per scene and cached), or nullptr.
  RefDictionary* assetInfoForFile(const std::string& assetFileName);
  // Where that document is: the scene document's folder + name + ".plist".
  std::string assetPathForFile(const std::string& assetFileName) const;

  // --- physics settings, forwarded to the game world layer (no-ops without one)
  void setBox2dFixedTimeStep(float seconds);
  void setBox2dMinimumTimeStep(float seconds);
  void setBox2dVelocityIterations(int count);
  void setBox2dPositionIterations(int count);
  void setBox2dMaxSteps(int count);
  // Metres per second squared.
  void setGlobalGravity(Vec2 gravity);
  Vec2 getGlobalGravity();

  // --- points and metres (32 points per metre)
  static float getPtm() { return units::kPointsPerMeter; }
  static b2Vec2 metersFromPoint(Vec2 point) { return units::metersFromPoint(point); }
  static Vec2 pointFromMeters(b2Vec2 meters) { return units::pointFromMeters(meters); }
  static float metersFromValue(float points) { return units::metersFromValue(points); }
  static float valueFromMeters(float meters) { return units::valueFromMeters(meters); }

  // --- late loading
  // Queues a node (retained) for performLateLoading.
  void addLateLoadingNode(Node* node);
  // Calls lateLoading() on every queued node in order, then drops the queue.
  void performLateLoading();
  std::size_t lateLoadingCount() const;

  // --- physics descriptions of sprite-sheet frames, per sheet image path
  // Records the image path; stores a copy of `body` under the sprite name
  // unless it is empty or the name already has one (never replaced).
  void setEditorBodyInfoForSpriteName(const std::string& spriteName,
                                      const std::string& imageFilePath, const Value& body);
  bool hasEditorBodyInfoForImageFilePath(const std::string& imageFilePath) const;
  // The stored description (a map), or nullptr.
  const ValueMap* getEditorBodyInfoForSpriteName(const std::string& spriteName,
                                                 const std::string& imageFilePath) const;

  // --- world boundaries
  // A plain node named `name` in the game world layer with one static edge
  // from a to b (scene points).
  void createPhysicsBoundarySectionFrom(Vec2 a, Vec2 b, const std::string& name);
  // The boundary edges made so far (LHBodyShape), or nullptr.
  RefArray* getPhysicsBoundaries() const { return physicsBoundaries_.get(); }

  // The key built from the screen's frame size in whole pixels ("1136x640"),
  // used by documents for per-screen values.
  static std::string screenSizeKey();

 protected:
  // The load from step 3 on, for a document already read (`path` names the
  // scene and the folder of its assets). initWithContentOfFile ends here.
  bool initWithDocument(RefDictionary* document, const std::string& path);

 private:
  LHDevice* chooseDevice();
  void applyAspect(int aspect, Size& sceneSize);
  // The rect under the screen-size key (or "general") of a dictionary, in
  // scene points; false when there is none.
  bool rectForScreen(LHDictionary* dictionary, Rect& out) const;
  void createPhysicsBoundaries(LHDictionary* root);

  LHBackUINode* cachedBackUINode_ = nullptr;
  LHGameWorldNode* cachedGameWorldNode_ = nullptr;
  LHUINode* cachedUINode_ = nullptr;
  std::vector<std::unique_ptr<LHDevice>> devices_;
  LHDevice* currentDevice_ = nullptr;
  Size designResolutionSize_;
  Vec2 designOffset_;
  Rect gameWorldRect_;
  RefPtr<EventListener> touchListener_;
  RefPtr<EventListener> mouseListener_;
  RefPtr<RefDictionary> tracedFixtures_;
  std::map<std::string, std::map<std::string, Value>> editorBodyInfo_;
  RefPtr<RefDictionary> assetInfoCache_;
  RefPtr<RefArray> lateLoadingNodes_;
  Vec2 touchBeganLocation_;
  bool loading_ = false;
  std::unique_ptr<LHBox2dCollisionHandling> collisionHandler_;
  RefPtr<RefArray> physicsBoundaries_;
  float lastPinchDistance_ = 0;
};

}  // namespace cf
