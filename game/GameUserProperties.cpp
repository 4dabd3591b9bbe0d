/*
 * Registers, for each of the game's property classes, a class name and a factory through which an
 * instance can be made for a node.
 */
#include "game/GameUserProperties.h"

#include "game/LevelPos.h"
#include "game/MovingCircleDelay.h"
#include "game/WaterFlow.h"
#include "game/WaterProperties.h"

namespace cf {

namespace {

template <class T>
void registerProperty(const char* className) {
  // The unique_ptr to T converts to one of the base type, so ownership passes to whoever calls the
  // factory.
  LHUserPropertyProtocol::registerClass(className,
                                        [](Node* node) -> std::unique_ptr<LHUserPropertyProtocol> {
                                          return T::customClassInstanceWithNode(node);
                                        });
}

}  // namespace

void RegisterGameUserProperties() {
  registerProperty<LevelPos>("LevelPos");
  registerProperty<WaterProperties>("WaterProperties");
  registerProperty<WaterFlow>("WaterFlow");
  registerProperty<MovingCircleDelay>("MovingCircleDelay");
}

}  // namespace cf
