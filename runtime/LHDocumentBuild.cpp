/*
 * Counts what a document load creates and refuses the whole load once a limit is passed. All
 * builds share one static state: an asset loaded inside a scene adds to the scene's counts, and
 * its refusal also refuses the scene. After a refusal each further admission fails without another
 * log line. With no build open, everything is admitted.
 */
#include "runtime/LHDocumentBuild.h"

#include <vector>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/data/DocumentLimits.h"

namespace cf {

namespace {

struct BuildState {
  std::vector<std::string> files;  // innermost last
  std::vector<std::string> nodes;  // the factory's nodes, innermost last
  std::size_t nodeCount = 0;
  std::size_t joints = 0;
  bool refused = false;
};

BuildState& state() {
  static BuildState s;
  return s;
}

// Refuses the build with its one line; false for the caller to return.
bool refuse(const std::string& nodeName, const std::string& what) {
  // Callers check first that a build is open, since files.back() needs an entry.
  BuildState& s = state();
  if (!s.refused)
    logFormat("Scene", "ERROR: %s: node \"%s\": %s; the document is refused.",
              inputExcerpt(s.files.back(), kExcerptPathChars).c_str(),
              inputExcerpt(nodeName).c_str(), what.c_str());
  s.refused = true;
  return false;
}

bool count(std::size_t& counter, std::size_t limit, const std::string& nodeName, const char* what) {
  BuildState& s = state();
  if (s.files.empty()) return true;
  if (s.refused) return false;
  // The limit itself is still admitted: with a limit of 3 the third call passes and the fourth
  // refuses.
  if (++counter <= limit) return true;
  return refuse(nodeName, "more than " + std::to_string(limit) + " " + what);
}

}  // namespace

LHDocumentBuild::LHDocumentBuild(std::string file) {
  BuildState& s = state();
  // Only the outermost build resets the counts and the refusal; a nested one continues them.
  if (s.files.empty()) {
    s.nodeCount = s.joints = 0;
    s.refused = false;
  }
  s.files.push_back(std::move(file));
}

LHDocumentBuild::~LHDocumentBuild() {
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
  return count(state().nodeCount, doclimits::kMaxNodes, nodeName, "nodes in one document");
}

bool LHDocumentBuild::admitJoint(const std::string& jointName) {
  return count(state().joints, doclimits::kMaxJoints, jointName, "joints in one document");
}

bool LHDocumentBuild::admitPoints(std::size_t count, const std::string& nodeName,
                                  const char* what) {
  BuildState& s = state();
  if (s.files.empty()) return true;
  if (s.refused) return false;
  // Points are checked per call and not added up, so two lists exactly at the limit both pass.
  if (count <= doclimits::kMaxPoints) return true;
  return refuse(nodeName, std::to_string(count) + " " + what + ", more than " +
                              std::to_string(doclimits::kMaxPoints));
}

const std::string& LHDocumentBuild::currentFile() {
  static const std::string kNone;
  const BuildState& s = state();
  // The reference points into the stack, so copy the name if it must outlive the next build that
  // opens or closes.
  return s.files.empty() ? kNone : s.files.back();
}

const std::string& LHDocumentBuild::currentNode() {
  static const std::string kNone;
  const BuildState& s = state();
  // Scopes are pushed even with no build open, so the file stack is tested as well.
  return s.files.empty() || s.nodes.empty() ? kNone : s.nodes.back();
}

LHDocumentBuild::NodeScope::NodeScope(const std::string& nodeName) {
  state().nodes.push_back(nodeName);
}

LHDocumentBuild::NodeScope::~NodeScope() {
  if (!state().nodes.empty()) state().nodes.pop_back();
}

}  // namespace cf
