/*
 * Checks how NotificationCenter registers, calls and removes observers by name. An observer is
 * identified by an address, here that of one of the fixture's ints, whose values play no part.
 * Callbacks append to a log, which shows who ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"

namespace cf {
namespace {

class NotificationTest : public ::testing::Test {
 protected:
  // The center is a singleton that outlives the fixture while the callbacks point into it, so
  // whatever is still registered must go before the fixture does.
  void TearDown() override {
    for (int* t : {&a, &b, &c}) center->removeAllObservers(t);
  }
  NotificationCenter* center = NotificationCenter::getInstance();
  int a = 0, b = 0, c = 0;  // observer identities
  std::vector<std::string> log;
};

TEST_F(NotificationTest, PostCallsTheObserversOfThatNameAtOnceInOrder) {
  center->addObserver(
      &a, [&] { log.push_back("a:launch"); }, "LaunchLevel");
  center->addObserver(
      &b, [&] { log.push_back("b:launch"); }, "LaunchLevel");
  center->addObserver(
      &b, [&] { log.push_back("b:remove"); }, "RemoveLeaderboard");
  // Observer and name together form the key. The second callback for the same pair does not
  // replace the first, so the post logs "a:launch" and not "a:again".
  center->addObserver(
      &a, [&] { log.push_back("a:again"); }, "LaunchLevel");  // duplicate: ignored
  center->postNotification("LaunchLevel");
  EXPECT_EQ(log, (std::vector<std::string>{"a:launch", "b:launch"}));
  log.clear();
  center->postNotification("Nobody");
  center->postNotification("RemoveLeaderboard");
  EXPECT_EQ(log, (std::vector<std::string>{"b:remove"}));
}

TEST_F(NotificationTest, RemovingObservers) {
  center->addObserver(
      &a, [&] { log.push_back("a1"); }, "One");
  center->addObserver(
      &a, [&] { log.push_back("a2"); }, "Two");
  center->addObserver(
      &b, [&] { log.push_back("b1"); }, "One");
  center->removeObserver(&b, "Two");  // not observed: nothing happens
  // The result counts the registrations removed, here "One" and "Two". b's own "One" stays, as the
  // next post shows.
  EXPECT_EQ(center->removeAllObservers(&a), 2u);
  EXPECT_FALSE(center->hasObserver(&a, "One"));
  center->postNotification("One");
  center->postNotification("Two");
  EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
  center->removeObserver(&b, "One");
  EXPECT_FALSE(center->hasObserver(&b, "One"));
}

TEST_F(NotificationTest, ObserversMayChangeTheListDuringAPost) {
  // a removes itself and c; b adds an observer. c must not run; the added one
  // waits for the next post.
  center->addObserver(
      &a,
      [&] {
        log.push_back("a");
        // The callback goes on using its captures after removing itself, so the center must keep
        // the running function alive until it returns.
        center->removeAllObservers(&a);
        center->removeObserver(&c, "Go");
      },
      "Go");
  center->addObserver(
      &b,
      [&] {
        log.push_back("b");
        // Runs in both posts. In the first, c's old entry is already gone, so this adds a new one;
        // in the second, c is still registered and the call is ignored as a duplicate.
        center->addObserver(
            &c, [&] { log.push_back("c-new"); }, "Go");
      },
      "Go");
  center->addObserver(
      &c, [&] { log.push_back("c"); }, "Go");
  center->postNotification("Go");
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  log.clear();
  center->postNotification("Go");
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c-new"}));
}

}  // namespace
}  // namespace cf
