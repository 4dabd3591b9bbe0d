// Contact reports: queued during the step, delivered after each sub-step,
// vetoed pairs, nodes destroyed from a callback, boundary names.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <ostream>

#include "tests/physics/PhysicsTestSupport.h"

namespace cf::test {
namespace {

// Each test loads contacts.lhplist, looks its nodes up by name, steps the scene frame by frame and
// then compares the recorded reports with the nodes and bodies. Hooks on the scene, veto and
// onBegin, let a test act while the stepping is under way. The pending-removal cases step the game
// world layer directly instead, so that they decide when the retry happens. The declared-reports
// cases set their wishes on the scene before it loads, then count what arrives.
constexpr int kFrames = 120;  // two seconds: every box has landed by then

TEST(Contacts, FirstReportOfATouchHasImpulseZeroThenPostSolveImpulses) {
  auto scene = loadScene("contacts.lhplist");
  ASSERT_TRUE(scene);
  Node* ground = nodeNamed(scene.get(), "ground");
  Node* box = nodeNamed(scene.get(), "boxA");
  for (int i = 0; i < kFrames; ++i) stepFrame(scene.get());

  // The filter keeps the recorded order, so the front of this list is the first report of the
  // touch.
  std::vector<Report> pair;
  for (const Report& r : scene->reports)
    if (r.begin && r.pair(box, ground)) pair.push_back(r);
  // Three means the zero-impulse report plus at least two later ones; the assertion also keeps
  // front() off an empty list.
  ASSERT_GE(pair.size(), 3u);
  EXPECT_EQ(pair.front().impulse, 0.0f);
  bool sawImpulse = false;
  for (std::size_t i = 1; i < pair.size(); ++i) sawImpulse |= pair[i].impulse > 0;
  EXPECT_TRUE(sawImpulse);

  const Report& first = pair.front();
  // Either node may be side A of the contact, so every name and id below is picked by the side the
  // box is on.
  bool boxIsA = first.nodeA == box;
  EXPECT_EQ(boxIsA ? first.nameA : first.nameB, "boxShape");
  EXPECT_EQ(boxIsA ? first.idA : first.idB, 3);
  EXPECT_EQ(boxIsA ? first.nameB : first.nameA, "groundShape");
  EXPECT_EQ(boxIsA ? first.idB : first.idA, 7);
  // The ground's top is at 76.8 + 16 points; the box spans x 393.6..425.6.
  EXPECT_NEAR(first.point.y, 92.8f, 1.0f);
  // The limits leave about 1.5 points of slack around the box: 393.6 - 1.6 and 425.6 + 1.4.
  EXPECT_GT(first.point.x, 392.0f);
  EXPECT_LT(first.point.x, 427.0f);
  // Each report gets its paired call.
  EXPECT_EQ(scene->pairedCalls.size(), scene->reports.size());
  // The box rests on the ground and its node follows its body.
  EXPECT_NEAR(box->getPosition().y, 92.8f, 1.0f);  // anchor (0,0): its lower edge
  // No begin report may be left in the queue once the last frame has returned.
  EXPECT_EQ(scene->getGameWorldNode()->scheduledBeginCount(), 0u);
}

TEST(Contacts, VetoedPairPassesThroughButIsStillReported) {
  auto scene = loadScene("contacts.lhplist");
  ASSERT_TRUE(scene);
  Node* ground = nodeNamed(scene.get(), "ground");
  Node* boxA = nodeNamed(scene.get(), "boxA");
  Node* boxB = nodeNamed(scene.get(), "boxB");
  // The pair can arrive in either order, so both are matched. Box B against the ground is not
  // vetoed and serves as the control.
  scene->veto = [&](Node* a, Node* b) {
    return (a == boxA && b == ground) || (a == ground && b == boxA);
  };
  for (int i = 0; i < kFrames; ++i) stepFrame(scene.get());
  // Body positions are in metres, 32 points each, and refer to the box's centre. A resting box
  // would read 92.8 + 16 = 108.8 points, so anything under 40 is well below the ground's top.
  EXPECT_LT(bodyOf(scene.get(), "boxA")->GetPosition().y * 32, 40.0f);  // fell through
  EXPECT_NEAR(bodyOf(scene.get(), "boxB")->GetPosition().y * 32, 92.8f + 16.0f, 1.0f);
  EXPECT_GE(scene->count(true, boxA, ground), 1u);
  // Box A passes right through the ground, so the touch has to end as well as begin.
  EXPECT_GE(scene->count(false, boxA, ground), 1u);
  EXPECT_GE(scene->count(true, boxB, ground), 1u);
}

TEST(Contacts, NodeDestroyedInsideDidBeginContactWithdrawsItsOtherReports) {
  auto scene = loadScene("contacts.lhplist");
  ASSERT_TRUE(scene);
  Node* ground = nodeNamed(scene.get(), "ground");
  Node* boxA = nodeNamed(scene.get(), "boxA");
  Node* boxB = nodeNamed(scene.get(), "boxB");
  b2World* world = scene->getBox2dWorld();
  const int bodiesBefore = world->GetBodyCount();
  // -1 means not measured yet; it limits the measurement below to one callback.
  int bodiesAfterRemoval = -1;
  bool removed = false;
  scene->onBegin = [&](const LHContactInfo& c) {
    if (!removed && (c.nodeA == boxA || c.nodeB == boxA)) {
      // The flag is set before the removal, so later callbacks take the other branch. From here on
      // boxA may only be compared as an address, because the node is gone.
      removed = true;
      boxA->removeFromParent();  // the tree held the last reference
    } else if (removed && bodiesAfterRemoval < 0) {
      // The count is taken in the next begin callback, while reports are still being delivered.
      // Reading it after the loop would not show that the body had already gone by then.
      bodiesAfterRemoval = world->GetBodyCount();
    }
  };
  for (int i = 0; i < kFrames; ++i) stepFrame(scene.get());
  ASSERT_TRUE(removed);
  std::size_t aReports = 0;
  for (const Report& r : scene->reports) aReports += r.names(boxA);
  // The one report is the one whose callback removed the node. Begin or end reports for box A
  // arriving after it would raise the count.
  EXPECT_EQ(aReports, 1u);
  EXPECT_EQ(bodiesAfterRemoval, bodiesBefore - 1);  // the body went at once
  // Removing box A must not cost box B its reports: the first touch and at least one more.
  EXPECT_GE(scene->count(true, boxB, ground), 2u);
  EXPECT_EQ(scene->pairedCalls.size(), scene->reports.size());
}

TEST(Contacts, BoundaryContactIsReportedByTheBoundaryName) {
  auto scene = loadScene("contacts.lhplist");
  ASSERT_TRUE(scene);
  Node* faller = nodeNamed(scene.get(), "faller");
  for (int i = 0; i < kFrames; ++i) stepFrame(scene.get());
  const Report* hit = nullptr;
  for (const Report& r : scene->reports)
    if (r.begin && r.names(faller)) {
      // The pointer stays valid because nothing steps the scene, and so adds reports, after this
      // loop.
      hit = &r;
      break;
    }
  ASSERT_TRUE(hit);
  bool fallerIsA = hit->nodeA == faller;
  // The test holds no pointer to the boundary's node, so it takes the other side of the contact
  // and checks its name.
  Node* other = fallerIsA ? hit->nodeB : hit->nodeA;
  EXPECT_EQ(other->getName(), "LHPhysicsBottomBoundary");
  EXPECT_EQ(fallerIsA ? hit->nameB : hit->nameA, "LHPhysicsBottomBoundary");
  EXPECT_EQ(fallerIsA ? hit->idB : hit->idA, 0);
  EXPECT_EQ(fallerIsA ? hit->nameA : hit->nameB, "fallerShape");
  ASSERT_TRUE(scene->getPhysicsBoundaries());
  EXPECT_EQ(scene->getPhysicsBoundaries()->count(), 4u);
}

// How a pending removal gets its retry once the world is unlocked.
enum class Retry { MoveTheNode, DrawPass };
// GoogleTest finds this overload by argument-dependent lookup and prints the word in place of the
// enum's raw value.
void PrintTo(Retry r, std::ostream* os) {
  *os << (r == Retry::MoveTheNode ? "move" : "draw");
}

class PendingRemoval : public ::testing::TestWithParam<Retry> {};

// The veto query is the way into the step: it runs while Box2D has the world locked, when bodies
// can't be destroyed. The test checks the state in between, then triggers one retry and expects
// the body to be gone.
TEST_P(PendingRemoval, RemovalInsideTheStepWaitsForTheWorldToUnlock) {
  auto scene = loadScene("contacts.lhplist");
  ASSERT_TRUE(scene);
  Node* boxA = nodeNamed(scene.get(), "boxA");
  auto* protocol = dynamic_cast<LHPhysicsProtocol*>(boxA);
  ASSERT_TRUE(protocol);
  bool lockedSeen = false;
  scene->veto = [&](Node* a, Node* b) {
    if ((a == boxA || b == boxA) && !lockedSeen) {
      // Recording the lock also ends the branch, so once a locked world has been seen removeBody
      // is not called again.
      lockedSeen = scene->getBox2dWorld()->IsLocked();
      protocol->removeBody();  // inside b2World::Step
    }
    return false;
  };
  LHGameWorldNode* layer = scene->getGameWorldNode();
  b2World* world = scene->getBox2dWorld();
  const int before = world->GetBodyCount();
  // The loop ends with the step that leaves the removal pending, before the test itself moves the
  // node or draws, since either would be a retry.
  for (int i = 0; i < kFrames && !protocol->isRemovalPending(); ++i) layer->step(1.0f / 60);
  ASSERT_TRUE(lockedSeen);
  EXPECT_TRUE(protocol->isRemovalPending());
  EXPECT_EQ(world->GetBodyCount(), before);  // still there, but without its node
  ASSERT_TRUE(protocol->getBox2dBody());
  // With the user data cleared, contact code can't get from the leftover body back to the node.
  EXPECT_EQ(protocol->getBox2dBody()->GetUserData().pointer, 0u);
  EXPECT_TRUE(protocol->getBodyShapes().empty());
  // Only reports added after this mark are checked, because box A may already be named in earlier
  // ones.
  const std::size_t reportsSoFar = scene->reports.size();
  layer->step(1.0f / 60);
  for (std::size_t i = reportsSoFar; i < scene->reports.size(); ++i)
    EXPECT_FALSE(scene->reports[i].names(boxA));
  if (GetParam() == Retry::MoveTheNode)
    boxA->setPosition(Vec2(10, 10));
  else
    scene->visit(nullptr, AffineTransform::IDENTITY(), 0);
  EXPECT_FALSE(protocol->isRemovalPending());
  EXPECT_EQ(protocol->getBox2dBody(), nullptr);
  EXPECT_EQ(world->GetBodyCount(), before - 1);
}

INSTANTIATE_TEST_SUITE_P(Contacts, PendingRemoval,
                         ::testing::Values(Retry::MoveTheNode, Retry::DrawPass));

// A scene that declares the reports it wants before it loads.
class DeclaringScene : public RecordingScene {
 public:
  // Must be set between construction and initWithContentOfFile; see the parameterised test below.
  LHContactReports wanted;
  // Counts the questions, not the vetoes, so a query answered with false still shows that the
  // scene was asked.
  int vetoQueries = 0;
  LHContactReports contactReports() const override { return wanted; }
  bool shouldDisableContactBetweenNodes(Node* a, Node* b) override {
    ++vetoQueries;
    return RecordingScene::shouldDisableContactBetweenNodes(a, b);
  }
};

struct DeclaredCase {
  const char* what;
  LHContactReports wanted;
  bool firstTouch;  // a begin report with impulse 0 for box and ground
  bool impulses;    // post-solve reports with impulses for them
  bool vetoAsked;
};
void PrintTo(const DeclaredCase& c, std::ostream* os) {
  *os << c.what;
}

class DeclaredReports : public ::testing::TestWithParam<DeclaredCase> {};

// The scene is built by hand here because loadScene would return it already loaded, too late to
// set its wishes. The box must come to rest at the same height in every case, so leaving reports
// out can't change the simulation.
TEST_P(DeclaredReports, SceneGetsOnlyTheKindsItAskedFor) {
  const DeclaredCase& c = GetParam();
  ASSERT_TRUE(initHeadlessDirector(1024, 768));
  RefPtr<DeclaringScene> scene = RefPtr<DeclaringScene>::adopt(new DeclaringScene());
  scene->wanted = c.wanted;
  ASSERT_TRUE(scene->initWithContentOfFile(fixturePath("contacts.lhplist")));
  AutoreleasePool::getInstance()->clear();
  Node* ground = nodeNamed(scene.get(), "ground");
  Node* box = nodeNamed(scene.get(), "boxA");
  for (int i = 0; i < kFrames; ++i) stepFrame(scene.get());
  std::size_t zero = 0, positive = 0;
  for (const Report& r : scene->reports)
    if (r.begin && r.pair(box, ground)) (r.impulse > 0 ? positive : zero) += 1;
  EXPECT_EQ(zero > 0, c.firstTouch);
  EXPECT_EQ(positive > 0, c.impulses);
  EXPECT_EQ(scene->vetoQueries > 0, c.vetoAsked);
  EXPECT_EQ(scene->pairedCalls.size(), scene->reports.size());
  EXPECT_NEAR(box->getPosition().y, 92.8f, 1.0f);  // solved the same whatever is reported
}

// The inner braces fill LHContactReports in member order. Between rows, the first flag goes with
// the zero-impulse report, the second with the impulses and the fourth with the veto query. Empty
// braces keep the defaults, which ask for everything.
INSTANTIATE_TEST_SUITE_P(
    Contacts, DeclaredReports,
    ::testing::Values(DeclaredCase{"everything", {}, true, true, true},
                      DeclaredCase{
                          "first touches only", {true, false, true, true}, true, false, true},
                      DeclaredCase{"impulses only", {false, true, true, true}, false, true, true},
                      DeclaredCase{"no veto", {true, true, true, false}, true, true, false},
                      DeclaredCase{"nothing", {false, false, false, false}, false, false, false}),
    NamedByWhat());

}  // namespace
}  // namespace cf::test
