#pragma once
// Holds a document load to the limits of engine/data/DocumentLimits.h. A scene
// load opens a build, every asset it places opens one inside it, and the
// node factory and the loaders of paths, shapes and joints ask the innermost
// build before they make something. Past a limit the build is refused: one
// line names the file and the node, nothing more is built, and the scene
// load fails.
//
// Builds are counted on the main thread only, like every load.

#include <cstddef>
#include <string>

namespace cf {

class LHDocumentBuild {
 public:
  // Opens a build of `file` (as the loader was given it); nested builds add
  // to the counts of the outermost one.
  explicit LHDocumentBuild(std::string file);
  ~LHDocumentBuild();
  LHDocumentBuild(const LHDocumentBuild&) = delete;
  LHDocumentBuild& operator=(const LHDocumentBuild&) = delete;

  // Whether this build (or one inside it) passed a limit.
  bool refused() const;

  // Whether the build under way has been refused: a node loader stops at its
  // next step. False outside any build.
  static bool stopped();

  // Counts one node about to be built; false once the build is refused.
  // Outside any build everything is admitted (nodes made by code).
  static bool admitNode(const std::string& nodeName);
  // Counts one joint; false once the build is refused.
  static bool admitJoint(const std::string& jointName);
  // Checks one list of `count` points (what: "bezier points", ...) of a node.
  static bool admitPoints(std::size_t count, const std::string& nodeName, const char* what);

  // Where the load is, for the lines it logs: the innermost document being
  // built ("" outside any build) and the node the factory is making in it
  // ("" between nodes). The content check names both for every line.
  static const std::string& currentFile();
  static const std::string& currentNode();

  // Marks the node the factory makes while it lives (its children nest).
  class NodeScope {
   public:
    explicit NodeScope(const std::string& nodeName);
    ~NodeScope();
    NodeScope(const NodeScope&) = delete;
    NodeScope& operator=(const NodeScope&) = delete;
  };
};

}  // namespace cf
