/*
 * Builds a text button from a drawn pill and a label above it, and sizes the pill to the text.
 * Creation and each change of text end in redraw, which derives the node's content size, the
 * label's place and the outline from the label's width. The hit test reads that same content size,
 * so it follows the text as well.
 */
#include "game/PillButton.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

namespace cf {

namespace {

constexpr const char* kFont = "fonts/Bold.ttf";
constexpr float kTextShare = 0.5f;  // text height over the pill's
constexpr float kPadding = 0.6f;    // each side, in pill heights
constexpr float kOutline = 2.0f;    // points each side of the edge: 4 pt in all
constexpr Color4F kFill{0.16f, 0.22f, 0.40f, 0.92f};
constexpr Color4F kEdge{0.98f, 0.95f, 0.86f, 1.0f};
constexpr Color4B kText{250, 243, 220, 255};
constexpr int kArcSteps = 8;  // per rounded end

}  // namespace

PillButton* PillButton::create(const std::string& name, const std::string& text, float height) {
  auto* button = createAutoreleased<PillButton>();
  button->setName(name);
  button->height_ = height;
  button->setAnchorPoint(Vec2(0.5f, 0.5f));
  button->pill_ = DrawNode::create();
  button->addChild(button->pill_);
  button->label_ = Label::createWithTTF(text, kFont, height * kTextShare);
  button->label_->setTextColor(kText);
  button->label_->enableShadow(Color4B(20, 24, 48, 255), Size(2, -2), 0);
  button->addChild(button->label_, 1);
  // Needs label_ and pill_ both in place, as it measures the one and draws into the other.
  button->redraw();
  return button;
}

void PillButton::setText(const std::string& text) {
  label_->setString(text);
  redraw();
}

void PillButton::redraw() {
  const float h = height_, r = h / 2;
  // At height 56 the padding is 33.6 a side, so text 100 wide gives 167.2; very short text gets
  // the minimum of 84. As the minimum exceeds the height, the two end circles' centres cannot
  // cross.
  const float w = std::max(h * 1.5f, label_->getContentSize().width + 2 * kPadding * h);
  setContentSize(Size(w, h));
  label_->setPosition(w / 2, h / 2);
  // The outline of a stadium: two half circles joined by straight sides.
  std::vector<Vec2> outline;
  for (int end = 0; end < 2; ++end) {
    const Vec2 centre = end == 0 ? Vec2(w - r, r) : Vec2(r, r);
    for (int i = 0; i <= kArcSteps; ++i) {
      // End 0 runs from -90 to 90 degrees about the right centre, end 1 from 90 to 270 about the
      // left. That makes 18 points in one counterclockwise turn, and the straight sides are the
      // joins between the arcs.
      const float a = float(M_PI) * (float(i) / kArcSteps + float(end)) - float(M_PI) / 2;
      outline.push_back(centre + Vec2(std::cos(a), std::sin(a)) * r);
    }
  }
  pill_->clear();
  pill_->drawPolygon(outline.data(), int(outline.size()), kFill, kOutline, kEdge);
}

bool PillButton::contains(Vec2 scenePoint) const {
  // A pill under a hidden ancestor is not on screen, even if its own flag says visible.
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  const Vec2 local = convertToNodeSpace(scenePoint);
  const Size s = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

}  // namespace cf
