#pragma once
// A node whose children come from a separate asset document, so one piece of
// design can be placed many times. Documents place assets ("LHAsset" with
// "assetFile"); game code creates them by file name, often as a subclass that
// looks its children up by name afterwards.
//
// Asset documents are found beside the scene document with ".plist"
// appended ("Publish/" + "zone1.lhasset" + ".plist") and read once per scene.
// Children are built as if the game world layer were neither zoomed nor
// scrolled; its zoom and scroll are restored afterwards.

#include <string>

#include "engine/scene/Node.h"
#include "runtime/LHBodyCarrier.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

class LHDictionary;
class LHScene;

class LHAsset : public LHBodyCarrier<LHAsset, Node>,
                public LHNodeProtocol,
                public LHNodeAnimationProtocol,
                public LHPhysicsProtocol {
 public:
  // An asset made by code; the parent must belong to an LHScene. Autoreleased,
  // or nullptr (after one line naming the document) when the document cannot
  // be read or there is no scene to put it in.
  static LHAsset* createWithName(const std::string& name, const std::string& assetFileName,
                                 Node* parent);
  // An asset placed in a document; adds itself to `parent`.
  static LHAsset* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHAsset();
  ~LHAsset() override;
  // False, outside the tree, when the document is missing or unreadable,
  // when `parent` belongs to no scene (one line says which), or when it
  // passes a limit of DocumentLimits.h.
  virtual bool initWithName(const std::string& name, const std::string& assetFileName,
                            Node* parent);
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isAsset() const override { return true; }

  // The asset document's traced fixture polygons for a uuid, or nullptr.
  RefArray* tracedFixturesWithUUID(const std::string& uuid);

  // Transform setters: LHBodyCarrier. The body's pose is written back here,
  // to the engine values only.
  void updatePosition(const Vec2& position) override { setEnginePosition(position); }
  void updateRotation(float degrees) override { setEngineRotation(degrees); }
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  // Keeps the document's "tracedFixtures" and loads its children. False when
  // the document passed a limit (LHDocumentBuild.h).
  bool loadFromAssetDocument(RefDictionary* document, const std::string& assetFileName);
  // The children of a placed asset: from its asset document, or from the
  // node dictionary with a warning when that document is missing.
  void loadPlacedChildren(LHDictionary* dictionary, LHScene* scene);

  RefPtr<RefDictionary> tracedFixtures_;
};

}  // namespace cf
