#include "runtime/physics/LHBodyShape.h"

#include <box2d/box2d.h>

namespace cf {

LHBodyShape::~LHBodyShape() = default;
LHBodyShape* LHBodyShape::createRectangleWithDictionary(const ValueMap&, b2Body*, Node*, LHScene*,
                                                        Size) {
  return nullptr;
}
LHBodyShape* LHBodyShape::createCircleWithDictionary(const ValueMap&, b2Body*, Node*, LHScene*,
                                                     Size) {
  return nullptr;
}
LHBodyShape* LHBodyShape::createWithDictionary(const ValueMap&, const ValueVector&, b2Body*, Node*,
                                               LHScene*, float, float) {
  return nullptr;
}
LHBodyShape* LHBodyShape::createWithValueMap(const ValueMap&, b2Body*, Node*, LHScene*, float,
                                             float) {
  return nullptr;
}
LHBodyShape* LHBodyShape::createWithDictionaryAndTriangles(const ValueMap&,
                                                           const std::vector<Vec2>&, b2Body*, Node*,
                                                           LHScene*, float, float) {
  return nullptr;
}
LHBodyShape* LHBodyShape::createChainWithDictionaryAndPoints(const ValueMap&,
                                                             const std::vector<Vec2>&, bool,
                                                             b2Body*, Node*, LHScene*, float,
                                                             float) {
  return nullptr;
}
LHBodyShape* LHBodyShape::createWithName(const std::string&, Vec2, Vec2, Node*, LHScene*) {
  return nullptr;
}
bool LHBodyShape::isLHBodyShape(const Ref* o) {
  return dynamic_cast<const LHBodyShape*>(o) != nullptr;
}
LHBodyShape* LHBodyShape::shapeForb2Fixture(b2Fixture*) {
  return nullptr;
}
bool LHBodyShape::LHValidateCentroid(const b2Vec2*, int) {
  return false;
}
bool LHBodyShape::initWithValueMap(const ValueMap&, b2Body*, Node*, LHScene*, float, float) {
  return true;
}
bool LHBodyShape::initCircleWithDictionary(const ValueMap&, b2Body*, Node*, LHScene*, Size) {
  return true;
}
bool LHBodyShape::initRectangleWithDictionary(const ValueMap&, b2Body*, Node*, LHScene*, Size) {
  return true;
}
bool LHBodyShape::initWithDictionary(const ValueMap&, const ValueVector&, b2Body*, Node*, LHScene*,
                                     float, float) {
  return true;
}
bool LHBodyShape::initWithDictionaryAndTriangles(const ValueMap&, const std::vector<Vec2>&, b2Body*,
                                                 Node*, LHScene*, float, float) {
  return true;
}
bool LHBodyShape::initWithName(const std::string&, Vec2, Vec2, Node*, LHScene*) {
  return true;
}
bool LHBodyShape::initChainWithDictionaryAndPoints(const ValueMap&, const std::vector<Vec2>&, bool,
                                                   b2Body*, Node*, LHScene*, float, float) {
  return true;
}
void LHBodyShape::readNameAndId(const ValueMap&) {}
b2Fixture* LHBodyShape::addFixture(b2Body*, const ValueMap&, const b2Shape&) {
  return nullptr;
}

}  // namespace cf
