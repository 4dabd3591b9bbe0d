/*
 * Counts what a document load creates and refuses the load once a limit is passed. The state is
 * one static record shared by all nested builds: a stack of file names, two counters and a refused
 * flag. Constructors and destructors push and pop the names, while the static admit calls count or
 * check against the limits. With an empty stack they admit everything.
 */
#include "runtime/LHDocumentBuild.h"

#include <cstdio>
#include <vector>

#include "engine/base/InputExcerpt.h"
#include "engine/data/DocumentLimits.h"

namespace cf {

namespace {

struct BuildState {
  std::vector<std::string> files;  // innermost last
  std::size_t nodes = 0;
  std::size_t joints = 0;
  bool refused = false;
};

BuildState& state() {
  static BuildState s;
  return s;
}

// Refuses the build with its one line; false for the caller to return.
bool refuse(const std::string& nodeName, const std::string& what) {
  BuildState& s = state();
  // Only the first refusal prints. The file stack must not be empty here, which the callers ensure
  // by returning early.
  if (!s.refused)
    std::printf("\nERROR: %s: node \"%s\": %s; the document is refused.\n",
                inputExcerpt(s.files.back(), kExcerptPathChars).c_str(),
                inputExcerpt(nodeName).c_str(), what.c_str());
  s.refused = true;
  std::fflush(stdout);
  return false;
}

bool count(std::size_t& counter, std::size_t limit, const std::string& nodeName, const char* what) {
  BuildState& s = state();
  if (s.files.empty()) return true;
  if (s.refused) return false;
  // The counter goes up before the test, so exactly `limit` items pass and the next one is
  // refused.
  if (++counter <= limit) return true;
  return refuse(nodeName, "more than " + std::to_string(limit) + " " + what);
}

}  // namespace

LHDocumentBuild::LHDocumentBuild(std::string file) {
  BuildState& s = state();
  // Only an outermost build resets the counts and the flag; a nested one keeps adding to them.
  if (s.files.empty()) s = BuildState();
  s.files.push_back(std::move(file));
}

LHDocumentBuild::~LHDocumentBuild() {
  // The flag and counts stay, so an enclosing build still sees a refusal made inside this one.
  state().files.pop_back();
}

bool LHDocumentBuild::refused() const {
  return state().refused;
}

bool LHDocumentBuild::stopped() {
  const BuildState& s = state();
  return !s.files.empty() && s.refused;
}

bool LHDocumentBuild::admitNode(const std::string& nodeName) {
  return count(state().nodes, doclimits::kMaxNodes, nodeName, "nodes in one document");
}

bool LHDocumentBuild::admitJoint(const std::string& jointName) {
  return count(state().joints, doclimits::kMaxJoints, jointName, "joints in one document");
}

bool LHDocumentBuild::admitPoints(std::size_t count, const std::string& nodeName,
                                  const char* what) {
  BuildState& s = state();
  if (s.files.empty()) return true;
  if (s.refused) return false;
  if (count <= doclimits::kMaxPoints) return true;
  return refuse(nodeName, std::to_string(count) + " " + what + ", more than " +
                              std::to_string(doclimits::kMaxPoints));
}

}  // namespace cf
