#pragma once
// Outline sources (content/art/*.outlines): the frames of one sprite sheet,
// each showing a named outline in a named look. The outline is the single
// description of a piece's form; the picture is drawn from it and the frame's
// body is cut from it.
//
//   sheet Shapes.png
//   body type=dynamic                       # body keys of every frame
//   fixture density=1 friction=0.6          # fixture keys of every frame
//   outline box rect 56x56 corner=6
//   outline star star 5 34 15 corner=3
//   frame shapeBox outline=box look=box
//   frame square_gray outline=box look=box variant=grey
//   frame marker outline=box look=glass body=none
//
// Forms (points, y down): rect WxH, regular SIDES RADIUS, star POINTS OUTER
// INNER, cross SIZE ARM, dome RADIUS, circle RADIUS, polygon x,y x,y x,y …

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "tools/contentbuild/BuildError.h"
#include "tools/contentbuild/art/Outline.h"

namespace cf::content {

struct OutlineFrame {
  int line = 0;
  std::string name;
  std::string outlineName;
  Outline outline;
  std::string look;
  std::string variant;  // empty: the look's plain form
  bool hasBody = true;
};

struct OutlineSheet {
  std::string file;   // source path, for messages
  std::string sheet;  // e.g. "Shapes.png" (under Publish/)
  ValueMap bodyKeys;  // defaults filled in; never "shape", so a sprite reads its frame's body
  ValueMap fixture;
  std::vector<OutlineFrame> frames;
};

OutlineSheet parseOutlineSheet(std::string_view text, const std::string& fileName,
                               BuildErrors& errors);

}  // namespace cf::content
