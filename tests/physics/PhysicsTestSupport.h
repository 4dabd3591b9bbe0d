/*
 * Loads a physics document into a headless 1024x768 scene and lets a test look at its contacts and
 * bodies. The scene appends one report per contact begin or end in order of arrival, and tests
 * count them by node pair. Reports hold plain node pointers, so they are good only while those
 * nodes live. Bodies are found through the name of their node, and their fixtures come back in
 * creation order, which lets tests pick one by index.
 */
#pragma once
// Shared pieces of the physics tests: a scene that records the contact
// callbacks, document loading, and small queries on bodies.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/physics/LHBodyShape.h"
#include "runtime/physics/LHContactInfo.h"
#include "tests/support/FixtureScene.h"
#include "tests/support/TestNames.h"

namespace cf::test {

inline std::string fixturePath(const std::string& name) {
  return fixturePath("physics", name);
}

struct Report {
  bool begin = true;
  Node* nodeA = nullptr;
  Node* nodeB = nullptr;
  std::string nameA, nameB;
  int idA = 0, idB = 0;
  float impulse = 0;
  Vec2 point;
  bool names(const Node* n) const { return nodeA == n || nodeB == n; }
  // Matches either way round, because which of two touching nodes comes as A is not something a
  // test should depend on.
  bool pair(const Node* x, const Node* y) const {
    return (nodeA == x && nodeB == y) || (nodeA == y && nodeB == x);
  }
};

class RecordingScene : public LHScene {
 public:
  std::vector<Report> reports;
  // Paired "between nodes" calls, in order (true = begin).
  std::vector<bool> pairedCalls;
  // May stay empty, and then no contact is disabled. Calling an empty std::function throws, hence
  // the test before the call.
  std::function<bool(Node*, Node*)> veto;
  std::function<void(const LHContactInfo&)> onBegin;

  bool shouldDisableContactBetweenNodes(Node* a, Node* b) override {
    return veto ? veto(a, b) : false;
  }
  void didBeginContact(const LHContactInfo& c) override {
    // Recorded before the callback runs, so onBegin already finds its own contact as the last
    // report.
    record(c, true);
    if (onBegin) onBegin(c);
  }
  void didBeginContactBetweenNodes(Node*, Node*, Vec2, float) override {
    pairedCalls.push_back(true);
  }
  void didEndContact(const LHContactInfo& c) override { record(c, false); }
  void didEndContactBetweenNodes(Node*, Node*) override { pairedCalls.push_back(false); }

  std::size_t count(bool begin, const Node* x, const Node* y) const {
    std::size_t n = 0;
    for (const Report& r : reports) n += r.begin == begin && r.pair(x, y);
    return n;
  }

 private:
  void record(const LHContactInfo& c, bool begin) {
    // Filled by position, so this list must follow the order in which Report declares its fields.
    reports.push_back({begin, c.nodeA, c.nodeB, c.shapeNameA, c.shapeNameB, c.shapeIdA, c.shapeIdB,
                       c.impulse, c.contactPoint});
  }
};

// Loads a fixture document into a new scene of type T; null on failure.
template <class T = RecordingScene>
RefPtr<T> loadScene(const std::string& name) {
  if (!initHeadlessDirector(1024, 768)) return nullptr;
  return loadFixtureScene<T>(fixturePath(name));
}

inline Node* nodeNamed(LHScene* scene, const std::string& name) {
  return scene->getChildNodeWithName(name);
}

inline b2Body* bodyOf(LHScene* scene, const std::string& name) {
  return LHPhysicsProtocol::LHGetBox2dBody(nodeNamed(scene, name));
}

inline std::vector<b2Fixture*> fixturesOf(b2Body* body) {
  std::vector<b2Fixture*> out;
  // A null body gives an empty list, so callers can compare the size without a check of their own.
  for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext())
    out.push_back(f);
  std::reverse(out.begin(), out.end());  // Box2D lists the newest first
  return out;
}

// Shoelace sum, positive for counter-clockwise points with y up. The square (0,0) (1,0) (1,1)
// (0,1) adds 0 + 0.5 + 0.5 + 0 = 1; the same points reversed give -1.
inline float signedArea(const b2PolygonShape& p) {
  float a = 0;
  for (int i = 0; i < p.m_count; ++i) {
    const b2Vec2& u = p.m_vertices[i];
    const b2Vec2& v = p.m_vertices[(i + 1) % p.m_count];
    a += 0.5f * (u.x * v.y - u.y * v.x);
  }
  return a;
}

}  // namespace cf::test
