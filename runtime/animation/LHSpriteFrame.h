#pragma once
// A key frame of a sprite-frame track: the name of the sheet frame to show
// from this key on ("spriteSheetName"; a frame name, not a sheet file).

#include <string>

#include "runtime/animation/LHFrame.h"

namespace cf {

class LHSpriteFrame : public LHFrame {
 public:
  static LHSpriteFrame* createWithDictionary(LHDictionary* dictionary,
                                             LHAnimationProperty* property);

  bool initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property) override;

  // "" when the document gives none.
  const std::string& spriteFrameName() const { return spriteFrameName_; }

 private:
  std::string spriteFrameName_;
};

}  // namespace cf
