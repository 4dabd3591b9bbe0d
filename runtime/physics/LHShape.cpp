/*
 * Builds a filled polygon from its document dictionary, draws it through a child node and supplies
 * the same geometry for a physics body. Creation leads to initWithDictionary, whose loading
 * callback runs loadShapeFromDictionary to fill the outline and triangle lists and the draw node.
 * The physics getters copy those lists, so the geometry has to be loaded before a body is built
 * from it. Document y is negated on the way in, so both lists hold y up.
 */
#include "runtime/physics/LHShape.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHDocumentBuild.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/LHUtils.h"
#include "runtime/physics/LHDrawNode.h"

namespace cf {

namespace {

// Colour bytes as the document stores them, back in 0..1.
Color4F colourOf(const LHDictionary* dictionary, const char* colourKey, float alpha) {
  Color3B c = dictionary->colorForKey(colourKey);
  // Alpha is on the 0..255 scale too, so 51 becomes 0.2.
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha / 255.0f};
}

}  // namespace

Texture2D* LHShape::loadTexture(const std::string& relativeImagePath, LHScene* scene, bool tiled) {
  std::string fileName = LHUtils::getLastPathComponent(relativeImagePath);
  // Only the file name and its immediate folder are kept: "a/b/rock.png" gives "rock.png" and "b".
  std::string folder =
      LHUtils::getLastPathComponent(LHUtils::removeLastPathComponent(relativeImagePath));
  std::string suffix = scene ? scene->getCurrentDeviceSuffix() : std::string();
  std::string path = LHUtils::getImagePathWithFilename(fileName, folder, suffix);
  Texture2D* texture = TextureCache::getInstance()->addImage(path);
  if (!texture) return nullptr;
  // Starting from the current parameters keeps the settings not changed here, among them the
  // filters of a tiled texture. The texture comes from the cache, so the change reaches other
  // nodes that draw with it.
  Texture2D::TexParams params = texture->getTexParameters();
  if (!tiled) params.minFilter = params.magFilter = texparam::NEAREST;
  params.wrapS = params.wrapT = texparam::REPEAT;
  texture->setTexParameters(params);
  return texture;
}

LHShape* LHShape::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHShape>(dictionary, parent);
}

LHShape::LHShape() = default;

LHShape::~LHShape() {
  shouldRemoveBody();
}

bool LHShape::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  // The loader reads the node's content size and name, so it waits until the generic info is in
  // place. The lambda captures locals by reference and must not outlive this call.
  LHLoadDocumentNode(*this, dictionary, parent, {.afterGenericInfo = [&] {
    loadShapeFromDictionary(dictionary, LHScene::sceneOfNode(parent));
  }});
  return true;
}

void LHShape::loadShapeFromDictionary(LHDictionary* dictionary, LHScene* scene) {
  tileTexture_ = dictionary->boolForKey("tileTexture");
  tileScale_ = dictionary->sizeForKey("tileScale");
  float alpha = dictionary->floatForKey("alpha");
  Size size = getContentSize();

  LHDrawNode* draw = LHDrawNode::create();
  // Without a draw node the geometry is not read either, and both point lists stay empty.
  if (!draw) return;
  drawNode_ = draw;
  addChild(draw);
  // The points are relative to the content's centre, so a 100 by 60 shape puts the draw node at
  // (50, 30).
  draw->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));

  Texture2D* texture = nullptr;
  if (dictionary->objectForKey("relativeImagePath")) {
    texture = loadTexture(dictionary->stringForKey("relativeImagePath"), scene, tileTexture_);
    if (texture) draw->setTexture(texture);
  }

  Color4F overlay = colourOf(dictionary, "colorOverlay", alpha);

  LHArray* points = dictionary->arrayForKey("points");
  LHArray* triangles = dictionary->arrayForKey("triangles");
  // Both counts are checked before any point is read, so a refusal leaves no half-loaded geometry.
  // A missing array counts as zero.
  if (!LHDocumentBuild::admitPoints(points ? points->count() : 0, getName(), "outline points") ||
      !LHDocumentBuild::admitPoints(triangles ? triangles->count() : 0, getName(),
                                    "triangle corners"))
    return;
  if (points)
    for (std::size_t i = 0; i < points->count(); ++i)
      if (LHDictionary* entry = points->dictAtIndex(i)) {
        // An outline entry that is no dictionary is skipped. A triangle corner cannot be, as that
        // would shift the later groups of three, so it becomes the origin instead.
        Vec2 p = entry->pointForKey("point");
        outlinePoints_.emplace_back(p.x, -p.y);
      }

  std::vector<Vec2> positions, texCoords;
  std::vector<Color4F> colours;
  if (triangles) {
    // Whole triangles only; an incomplete trailing group is ignored.
    std::size_t corners = triangles->count() - triangles->count() % 3;
    for (std::size_t i = 0; i < corners; ++i) {
      LHDictionary* corner = triangles->dictAtIndex(i);
      Vec2 point = corner ? corner->pointForKey("point") : Vec2();
      // Corner colours count only with a texture; without one the overlay colour fills the whole
      // shape.
      colours.push_back(texture && corner ? colourOf(corner, "color", corner->floatForKey("alpha"))
                                          : overlay);
      positions.emplace_back(point.x, -point.y);
      Vec2 uv;
      // Tiled coordinates come from the unflipped point: x = 128 on a texture 64 pixels wide at
      // scale 0.5 gives u = 1. Values outside 0..1 rely on the repeat wrapping set in loadTexture.
      if (texture && tileTexture_)
        uv = Vec2(point.x / float(texture->getPixelsWide()) * tileScale_.width,
                  point.y / float(texture->getPixelsHigh()) * tileScale_.height);
      else if (texture && corner)
        uv = corner->pointForKey("uv");
      texCoords.push_back(uv);
    }
  }
  trianglePoints_ = positions;
  draw->setShapeTriangles(positions, texCoords, colours);
}

bool LHShape::physicsTrianglePoints(std::vector<Vec2>& points) const {
  points = trianglePoints_;
  return true;
}

// The outline is reported as closed, so its last point is joined to the first.
bool LHShape::physicsChainPoints(std::vector<Vec2>& points, bool& closed) const {
  points = outlinePoints_;
  closed = true;
  return true;
}

void LHShape::visit(Renderer* renderer, const AffineTransform& parentTransform,
                    uint32_t parentFlags) {
  // Physics and animation go first, so what they change on this node shows in the same frame.
  visitPhysicsProtocol();
  visitActiveAnimation();
  Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf
