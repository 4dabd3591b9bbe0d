// The input-script reader on any bytes: events come out in time order,
// within the run's limits.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/InputScript.h"
#include "engine/core/RunLimits.h"
#include "fuzz/FuzzSupport.h"

// Parses the input once and holds the reader to its promise either way: a refusal needs a message
// without a line break, an accepted script must keep the limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  if (!parseInputScript(text, "fuzz.script", script, &error)) {
    fuzz::require(!error.empty() && error.find('\n') == std::string::npos,
                  "a refused script is one line");
    return 0;
  }
  fuzz::require(script.events.size() <= runlimits::kMaxScriptEvents, "events within the limit");
  // Starting at 0 also fails a negative time; equal times pass, and a NaN fails the comparisons.
  double last = 0;
  for (const auto& e : script.events) {
    fuzz::require(e.time >= last && e.time <= runlimits::kMaxSeconds, "events in time order");
    last = e.time;
  }
  return 0;
}
