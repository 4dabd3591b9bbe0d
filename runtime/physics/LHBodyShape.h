#pragma once
// One named group of fixtures of a body: a box or circle fitted to the node,
// document polygons (oval, traced, editor body), the triangles or outline of a
// shape node, a bezier's line, or one straight edge (scene boundaries). It is
// the user data of every fixture it creates, so contact reports can name the
// part of a body that touched. Kept alive by its body's shape list (or by the
// scene's boundary list).
//
// Input comes from documents in points (y down for editor polygons) and is
// converted to metres at 32 points per metre and scaled by the node's world
// scale. Everything is checked before Box2D sees it; a rejected polygon is
// left out with one log line naming the node, and the rest of the shape loads.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/math/Geometry.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace cf {

class LHScene;
class Node;

class LHBodyShape : public Ref {
 public:
  // fixtureDict: "genericFixture" (name, shapeID, density, friction,
  // restitution, sensor, category, mask). size: the node's content size in
  // metres, already multiplied by its world scale.
  static LHBodyShape* createRectangleWithDictionary(const ValueMap& fixtureDict, b2Body* body,
                                                    Node* node, LHScene* scene, Size size);
  static LHBodyShape* createCircleWithDictionary(const ValueMap& fixtureDict, b2Body* body,
                                                 Node* node, LHScene* scene, Size size);
  // polygons: array of arrays of point strings, editor points (y down) relative
  // to the node. scaleX/scaleY: the node's world scale.
  static LHBodyShape* createWithDictionary(const ValueMap& fixtureDict, const ValueVector& polygons,
                                           b2Body* body, Node* node, LHScene* scene, float scaleX,
                                           float scaleY);
  // shapeEntry: one entry of a sprite-sheet body's "shapes" (pixels: divided
  // by the content scale factor): "points" polygons, or "radius" + "center".
  static LHBodyShape* createWithValueMap(const ValueMap& shapeEntry, b2Body* body, Node* node,
                                         LHScene* scene, float scaleX, float scaleY);
  // points: whole triangles (3 points each), points relative to the node, y up.
  static LHBodyShape* createWithDictionaryAndTriangles(const ValueMap& fixtureDict,
                                                       const std::vector<Vec2>& points,
                                                       b2Body* body, Node* node, LHScene* scene,
                                                       float scaleX, float scaleY);
  // points: a polyline in points relative to the node, y up; closed joins the
  // last point back to the first. Two chain fixtures, one running each way,
  // so that the line holds bodies from both sides.
  static LHBodyShape* createChainWithDictionaryAndPoints(const ValueMap& fixtureDict,
                                                         const std::vector<Vec2>& points,
                                                         bool closed, b2Body* body, Node* node,
                                                         LHScene* scene, float scaleX,
                                                         float scaleY);
  // One static body with one edge from `from` to `to` (scene points); the
  // body's user data is `node`. Used for the scene's physics boundaries.
  static LHBodyShape* createWithName(const std::string& name, Vec2 from, Vec2 to, Node* node,
                                     LHScene* scene);

  static bool isLHBodyShape(const Ref* object);
  // The fixture's LHBodyShape, or null (no fixture, or foreign user data).
  static LHBodyShape* shapeForb2Fixture(b2Fixture* fixture);
  // 3..8 vertices, counter-clockwise with area ≥ FLT_EPSILON, ≥ 3 vertices
  // left after merging those closer than 0.05 m. Vertices in metres.
  static bool LHValidateCentroid(const b2Vec2* vertices, int count);

  LHBodyShape();
  ~LHBodyShape() override;

  virtual bool initWithValueMap(const ValueMap& shapeEntry, b2Body* body, Node* node,
                                LHScene* scene, float scaleX, float scaleY);
  virtual bool initCircleWithDictionary(const ValueMap& fixtureDict, b2Body* body, Node* node,
                                        LHScene* scene, Size size);
  virtual bool initRectangleWithDictionary(const ValueMap& fixtureDict, b2Body* body, Node* node,
                                           LHScene* scene, Size size);
  virtual bool initWithDictionary(const ValueMap& fixtureDict, const ValueVector& polygons,
                                  b2Body* body, Node* node, LHScene* scene, float scaleX,
                                  float scaleY);
  virtual bool initWithDictionaryAndTriangles(const ValueMap& fixtureDict,
                                              const std::vector<Vec2>& points, b2Body* body,
                                              Node* node, LHScene* scene, float scaleX,
                                              float scaleY);
  virtual bool initWithName(const std::string& name, Vec2 from, Vec2 to, Node* node,
                            LHScene* scene);
  virtual bool initChainWithDictionaryAndPoints(const ValueMap& fixtureDict,
                                                const std::vector<Vec2>& points, bool closed,
                                                b2Body* body, Node* node, LHScene* scene,
                                                float scaleX, float scaleY);

  const std::string& getShapeName() const { return shapeName_; }
  int getShapeID() const { return shapeID_; }
  // Fixtures this shape created (owned by their body), in creation order.
  const std::vector<b2Fixture*>& getFixtures() const { return fixtures_; }
  // The static body of an edge shape (createWithName), else null.
  b2Body* getEdgeBody() const { return edgeBody_; }
  // The value this shape stores as its fixtures' user data (a tagged pointer;
  // read it back with shapeForb2Fixture). Game code that makes fixtures for
  // a shape by hand stores this.
  uintptr_t fixtureUserData() const;

 private:
  void readNameAndId(const ValueMap& dict);
  b2Fixture* addFixture(b2Body* body, const ValueMap& fixtureDict, const b2Shape& shape);
  // One chain fixture over the vertices (metres, at least 2, consecutive ones
  // further apart than the linear slop).
  void addChainFixture(b2Body* body, const ValueMap& fixtureDict,
                       const std::vector<b2Vec2>& vertices);
  bool addPolygonFixture(b2Body* body, Node* node, const ValueMap& fixtureDict,
                         const std::vector<b2Vec2>& vertices, std::size_t index);

  std::string shapeName_;
  int shapeID_ = 0;
  std::vector<b2Fixture*> fixtures_;
  b2Body* edgeBody_ = nullptr;
};

}  // namespace cf
