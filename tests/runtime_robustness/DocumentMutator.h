#pragma once
// Deterministic damage to property-list documents, for loaders that must
// survive anything a broken editor or a hand edit can produce. A document is
// read once; every variant is one small change to a copy of its tree (a key
// dropped, a number made 0 / -1 / 1e30 / nan / inf / "abc", a container
// swapped for a string, an array truncated or repeated, a vertex list made
// collinear or too short or too long, a point text with a component missing)
// or to its text (truncated, nested too deep, unbalanced). The set depends
// only on the document and the seed, so a failing variant number reproduces.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace cf::robustness {

class DocumentMutator {
 public:
  // False when the text is not a property list with a dictionary root.
  bool load(const std::string& xmlText);

  // Chooses at most `maxTreeVariants` tree changes (all of them when there
  // are fewer) with `seed`, plus every text change.
  void plan(std::uint32_t seed, std::size_t maxTreeVariants);

  std::size_t count() const { return variants_.size(); }
  // "children[2].nodePhysics.shape = nan", "truncated to 1/2 of the text", ...
  const std::string& describe(std::size_t i) const { return variants_[i].description; }
  // The whole document text of variant i.
  std::string apply(std::size_t i) const;

 private:
  struct Step {
    bool isKey;
    std::string key;
    std::size_t index;
  };
  enum class Op {
    Drop,
    SetText,
    ToDict,
    ToArray,
    EmptyContainer,
    Truncate,    // keep `amount` items
    Repeat,      // every item `amount` times
    PointsLine,  // `amount` collinear points
    PointsRing,  // `amount` points on a circle
    PointsSame,  // `amount` copies of one point
    TextChange,  // applied to the serialised text
  };
  struct Variant {
    std::vector<Step> path;
    Op op;
    std::string text;
    std::size_t amount = 0;
    std::string description;
  };

  void collect(const Value& value, std::vector<Step>& path, const std::string& key,
               std::vector<Variant>& structural, std::vector<Variant>& leaves) const;
  static std::string pathText(const std::vector<Step>& path);
  std::string applyText(const Variant& v) const;

  ValueMap root_;
  std::string original_;
  std::vector<Variant> variants_;
};

}  // namespace cf::robustness
