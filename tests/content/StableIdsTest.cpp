// Node uuids depend only on the document and the node's path, so rebuilding
// gives the same bytes and an edit elsewhere leaves a node's id alone.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/content/ContentTestSupport.h"
#include "tools/contentbuild/StableUuid.h"

namespace cf::content::testing {
namespace {

// Three sprites share one name: two are siblings inside Row and the third sits beside Row, so
// neither the name nor the name with its parent is enough to tell them all apart.
const char* kScene =
    "scene t\n"
    "ui\n"
    "  node Row\n"
    "    sprite Star image=OrvaneLogo.png\n"
    "    sprite Star image=OrvaneLogo.png\n"
    "  sprite Star image=OrvaneLogo.png\n";

// Two separate builds are compared byte for byte, so anything random or time-based in the output
// would fail here. The pattern also fixes the form of an id: upper-case hex in groups of 8, 4, 4,
// 4 and 12.
TEST(StableIds, SameSourceSameBytes) {
  BuiltDocument a = buildSource(kScene);
  BuiltDocument b = buildSource(kScene);
  ASSERT_TRUE(a.errors.empty()) << errorsText(a.errors);
  EXPECT_EQ(a.xml, b.xml);
  EXPECT_EQ(stableUuid("logoScreen", "/UI/OrvaneLogo"), stableUuid("logoScreen", "/UI/OrvaneLogo"));
  EXPECT_TRUE(
      std::regex_match(stableUuid("a", "/b"),
                       std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
}

TEST(StableIds, EveryNodeDistinctIncludingSameNamedSiblings) {
  BuiltDocument doc = buildSource(kScene);
  ASSERT_TRUE(doc.root);
  // A set drops duplicates, so six entries remain only if no two of the six nodes share an id.
  std::set<std::string> ids = {
      doc.at("uuid"),
      doc.at("children/0/uuid"),
      doc.at("children/0/children/0/uuid"),
      doc.at("children/0/children/0/children/0/uuid"),
      doc.at("children/0/children/0/children/1/uuid"),
      doc.at("children/0/children/1/uuid"),
  };
  EXPECT_EQ(ids.size(), 6u);
  // The same path in another document is another node.
  EXPECT_NE(stableUuid("level1", "/UI/Star"), stableUuid("level2", "/UI/Star"));
}

// Extra is added after the existing nodes, so their child indices stay the same and equal paths
// name the same nodes in both builds. The second Star in Row is included because its id also has
// to tell it from its twin.
TEST(StableIds, AddingASiblingKeepsOtherIds) {
  BuiltDocument before = buildSource(kScene);
  BuiltDocument after = buildSource(std::string(kScene) + "  node Extra\n");
  ASSERT_TRUE(after.root);
  EXPECT_EQ(before.at("children/0/children/1/uuid"), after.at("children/0/children/1/uuid"));
  EXPECT_EQ(before.at("children/0/children/0/children/1/uuid"),
            after.at("children/0/children/0/children/1/uuid"));
}

// The opacities are stored under the uuid of the node they animate. Building the lookup path from
// the node's own id finds 255 only if both places hold the same text.
TEST(StableIds, AnimationFramesAreKeyedByTheNodesId) {
  BuiltDocument doc = buildSource(
      "scene t\nsprite A image=OrvaneLogo.png\n  anim Fade\n    track opacity\n      key 0 255\n");
  ASSERT_TRUE(doc.root) << errorsText(doc.errors);
  std::string uuid = doc.at("children/0/uuid");
  EXPECT_EQ(
      doc.at("children/0/animations/0/properties/LHOpacityProperty/Frames/0/opacities/" + uuid),
      "255");
}

}  // namespace
}  // namespace cf::content::testing
