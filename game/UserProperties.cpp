// The four user-property classes: each reads only the keys present in its
// "userPropertyInfo" dictionary, with the document accessor of the key's kind.

#include "game/LevelPos.h"
#include "game/MovingCircleDelay.h"
#include "game/WaterFlow.h"
#include "game/WaterProperties.h"
#include "runtime/LHDictionary.h"

namespace cf {

namespace {

void readNumber(const LHDictionary* d, const char* key, float& field) {
  // Testing for the key first keeps the field's initial value when the document omits it; a
  // present key overwrites it, even with 0. A null dictionary changes nothing.
  if (d && d->objectForKey(key)) field = d->floatForKey(key);
}

}  // namespace

std::unique_ptr<LevelPos> LevelPos::customClassInstanceWithNode(Node* node) {
  return std::make_unique<LevelPos>(node);
}

void LevelPos::setPropertiesFromDictionary(LHDictionary* d) {
  // The helper takes a float reference, so a field passed to it has to be a float.
  readNumber(d, "levelNo", levelNo);
}

std::unique_ptr<WaterProperties> WaterProperties::customClassInstanceWithNode(Node* node) {
  return std::make_unique<WaterProperties>(node);
}

void WaterProperties::setPropertiesFromDictionary(LHDictionary* d) {
  // The components are independent: a dictionary holding just velocityY leaves velocityX as it
  // was.
  readNumber(d, "velocityX", velocityX);
  readNumber(d, "velocityY", velocityY);
}

std::unique_ptr<WaterFlow> WaterFlow::customClassInstanceWithNode(Node* node) {
  return std::make_unique<WaterFlow>(node);
}

void WaterFlow::setPropertiesFromDictionary(LHDictionary* d) {
  readNumber(d, "DirectionX", directionX);
  readNumber(d, "DirectionY", directionY);
  // The helper tolerates a null dictionary, but the direct lookups below would dereference it.
  if (!d) return;
  // Keys must match the document letter for letter, or the field silently keeps its default.
  if (d->objectForKey("Continous")) continuous = d->boolForKey("Continous");
  if (d->objectForKey("GravityAreaName")) gravityAreaName = d->stringForKey("GravityAreaName");
}

std::unique_ptr<MovingCircleDelay> MovingCircleDelay::customClassInstanceWithNode(Node* node) {
  return std::make_unique<MovingCircleDelay>(node);
}

void MovingCircleDelay::setPropertiesFromDictionary(LHDictionary* d) {
  readNumber(d, "Delay", delay);
}

}  // namespace cf
