#include <gtest/gtest.h>

#include <string>

#include "engine/data/XmlNodeView.h"

namespace cf {
namespace {

void expectSameWalk(pugi::xml_node node, XmlNodeView view, int& visited) {
  ++visited;
  ASSERT_EQ(view.type(), node.type());
  ASSERT_EQ(view.node(), node);
  // The very pointers the library hands out (its "" for unset texts aside).
  if (*node.name()) {
    EXPECT_EQ(view.name(), node.name());
  }
  EXPECT_STREQ(view.name(), node.name());
  if (*node.value()) {
    EXPECT_EQ(view.value(), node.value());
  }
  EXPECT_STREQ(view.value(), node.value());
  EXPECT_EQ(view.firstChild().node(), node.first_child());
  EXPECT_EQ(view.nextSibling().node(), node.next_sibling());
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    expectSameWalk(c, XmlNodeView(c), visited);
}

// The view reads the library's node layout itself: every node kind the
// property-list reader can meet, under both the reader's options and the
// library's defaults, must read exactly as the library's accessors give it.
TEST(XmlNodeViewTest, ReadsEveryNodeAsTheLibraryDoes) {
  const std::string xml =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"x.dtd\">\n<!-- note --><?pi data?>\n<plist version=\"1.0\"><dict>"
      "<key>a</key><string>text &amp; more</string><key>b</key><string> </string>"
      "<key>c</key><string>x<![CDATA[<y>]]>z<!-- inside --></string><key>d</key><true/>"
      "<key>e</key><array>\n\t<integer>1</integer>\n\t<dict/></array></dict></plist>\n";
  const unsigned options[] = {
      pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_doctype |
          pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata,
      pugi::parse_full,
      pugi::parse_default,
  };
  for (unsigned option : options) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size(), option));
    int visited = 0;
    expectSameWalk(doc, XmlNodeView(doc), visited);
    EXPECT_GT(visited, 15);
  }
  XmlNodeView empty;
  EXPECT_EQ(empty.type(), pugi::node_null);
  EXPECT_STREQ(empty.name(), "");
  EXPECT_FALSE(empty.firstChild());
  EXPECT_FALSE(empty.nextSibling());
}

}  // namespace
}  // namespace cf
