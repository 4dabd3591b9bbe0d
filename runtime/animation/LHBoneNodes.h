#pragma once
// The container of a skeleton's skinned nodes ("LHBoneNodes"): the nodes the
// bones' connections name live below it. No animations of its own.

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"

namespace cf {

class LHDictionary;

class LHBoneNodes : public Node, public LHNodeProtocol {
 public:
  static LHBoneNodes* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHBoneNodes();
  ~LHBoneNodes() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isBoneNodes() const override { return true; }
};

}  // namespace cf
