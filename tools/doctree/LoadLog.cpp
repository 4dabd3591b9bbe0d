/*
 * Diverts the log while a document loads, puts the current file and node in front of each line,
 * and hands the log back to the sink that was there before.
 */
#include "tools/doctree/LoadLog.h"

#include "engine/base/InputExcerpt.h"
#include "runtime/LHDocumentBuild.h"

namespace cf {

LoadLog::LoadLog() : previous_(setLogSink({&LoadLog::take, this})) {}

LoadLog::~LoadLog() {
  finish();
}

void LoadLog::finish() {
  // The destructor calls this again after an explicit finish(), and must not put the old sink back
  // twice.
  if (!taking_) return;
  taking_ = false;
  setLogSink(previous_);
}

void LoadLog::take(void* self, std::string_view module, std::string_view text) {
  std::string where;
  const std::string& file = LHDocumentBuild::currentFile();
  if (!file.empty() && text.find(file) == std::string_view::npos)
    where += inputExcerpt(file, kExcerptPathChars) + ": ";
  // The quotes are part of the search, so a longer name that merely contains this one does not
  // count as naming the node.
  const std::string node = "\"" + inputExcerpt(LHDocumentBuild::currentNode()) + "\"";
  if (!LHDocumentBuild::currentNode().empty() && text.find(node) == std::string_view::npos)
    where += "node " + node + ": ";
  static_cast<LoadLog*>(self)->lines_.push_back(where + logText(module, text));
}

}  // namespace cf
