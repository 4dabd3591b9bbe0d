#pragma once
// The lines a document's load logs, each one naming where it was logged:
// "FILE: node "NAME": Module: text", with the file and the node the loader
// was building at the time (LHDocumentBuild), left out when the line names
// them already or the load was between nodes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace cf {

class LoadLog {
 public:
  // Takes every log line until finish() or the end of the scope.
  LoadLog();
  ~LoadLog();
  LoadLog(const LoadLog&) = delete;
  LoadLog& operator=(const LoadLog&) = delete;

  // Gives the log back to standard error; the lines stay.
  void finish();
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static void take(void* self, std::string_view module, std::string_view text);
  std::vector<std::string> lines_;
  LogSink previous_;
  bool taking_ = true;
};

}  // namespace cf
