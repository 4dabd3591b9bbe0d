/*
 * Sorts a loaded level's nodes by tag and name into the rules' lists and the drop queue, and fits
 * the HUDs to the window. CollectTaggedNodes fills the stars, slots and zones and returns the
 * queue; CollectPlacedShapes adds the shapes that are in play from the start. Both write into the
 * same LevelRules, which keeps plain pointers to the stars, slots and zones, so the level's tree
 * must outlive their use.
 */
#include "game/LevelPieces.h"

#include <box2d/b2_body.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "game/LevelRules.h"
#include "game/LevelTuning.h"
#include "game/Utility.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"

namespace cf {

namespace {

RefArray* tagged(const LHScene& level, const char* tag) {
  return level.getChildrenWithTags({tag}, true);
}

std::vector<Node*> taggedNodes(const LHScene& level, const char* tag) {
  std::vector<Node*> nodes;
  for (const RefPtr<Ref>& ref : *tagged(level, tag)) nodes.push_back(static_cast<Node*>(ref.get()));
  return nodes;
}

bool carries(Node* node, const char* tag) {
  LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  return protocol && protocol->containsTag(tag);
}

}  // namespace

QueuedPieces CollectTaggedNodes(const LHScene& level, LevelRules& rules) {
  QueuedPieces pieces{RefArray::create(), tagged(level, "TAG_PLATFORMS")};
  RefArray* queued = tagged(level, "TAG_SHAPES");
  // Copies the queue back to front: A, B, C in the document become C, B, A, so A is last and drops
  // first. Testing i before lowering it keeps the unsigned index from wrapping when there are no
  // shapes.
  for (std::size_t i = queued->count(); i-- > 0;) {
    auto* shape = static_cast<Node*>(queued->getObjectAtIndex(i));
    pieces.shapes->addObject(shape);
    if (carries(shape, "TAG_ROTATING"))
      shape->runAction(RepeatForever::create(RotateBy::create(level::kRotatingShapePeriod, 360)));
  }
  rules.stars = taggedNodes(level, "TAG_STAR");
  rules.darkStars = taggedNodes(level, "TAG_DARK_STAR");
  rules.starSlots = taggedNodes(level, "TAG_STAR_SLOT");
  rules.starsOffered = int(rules.stars.size() + rules.darkStars.size());
  // A level may lack any of these outlines; a null zone simply multiplies nothing in
  // LevelRules::isInZone.
  rules.zones = {level.getChildNodeWithName("shapeBoxEmpty"),
                 level.getChildNodeWithName("shapeTriangleEmpty"),
                 level.getChildNodeWithName("shapePentagonEmpty")};
  return pieces;
}

void CollectPlacedShapes(const LHScene& level, LevelRules& rules, Node* gameWorld) {
  for (const RefPtr<Ref>& ref : *tagged(level, "TAG_RELEASED_SHAPES")) {
    auto* shape = static_cast<Node*>(ref.get());
    LHSprite* ghost = LHSprite::createWithSpriteName(Utility::GetInstance()->isShape(shape),
                                                     "Shapes.png", "Publish/", gameWorld);
    if (ghost) {
      // A disabled body takes no part in the simulation, so the ghost cannot push or touch the
      // real shapes.
      if (b2Body* body = ghost->getBox2dBody()) body->SetEnabled(false);
      ghost->setVisible(false);
    }
    if (carries(shape, "TAG_SHAPE_EXPLOSIVE")) shape->setTag(level::kExplosiveShapeTag);
    // Zero points keep these shapes out of scoreSettled, yet isCleared still waits for them to
    // sleep. The ghost may be null here.
    rules.placed.push_back({shape, 0, ghost});
  }
}

void AdjustPositions(LHScene& level, Node* hud, Node* hudBottom, int zone) {
  auto* director = Director::getInstance();
  const Size win = director->getWinSize();
  const Size visible = director->getVisibleSize();
  const float s = visible.width / level.getDesignResolutionSize().width;
  // Half the height that the window cuts off: with 800 in all and 720 visible, g is 40, so the top
  // HUD goes down by 40 and the bottom one up by 40.
  const float g = (win.height - visible.height) / 2;
  auto fit = [s](Node* node, float dy) {
    if (!node) return;
    node->setScale(s);
    node->setPosition(node->getPosition() + Vec2(0, dy));
  };
  fit(hud, -g);
  fit(hudBottom, g);
  // Zones count from 0 and the node names from 1: zone 0 looks for "Room1BottomAnim".
  if (zone >= 0 && zone <= 3) {
    const std::string decoration = "Room" + std::to_string(zone + 1) + "BottomAnim";
    fit(level.getChildNodeWithName(decoration), g);
  }
}

}  // namespace cf
