#pragma once
// Bounds of a reproducible run: what --script, --screenshot, --frames and
// --window may ask for.
// Each is far beyond any real use (a level lasts 60 s; a solution script is a
// few hundred lines) and keeps hostile input from growing memory, flooding
// the terminal or overflowing a frame count.

#include <cstddef>

namespace cf::runlimits {

// Latest game time a script event or a screenshot may name, in seconds
// (24 hours: 5,184,000 frames of 1/60 s, well inside a frame counter).
inline constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
// Most frames --frames may ask for: the same 24 hours at 1/60 s.
inline constexpr long kMaxFrames = 24L * 60 * 60 * 60;
// Widest and tallest window or headless frame, in pixels: 8192 x 8192 takes
// 256 MiB at 4 bytes a pixel (a screenshot needs as much again); 16384 a
// side took 1.2 GB, 3 GB with a screenshot.
inline constexpr int kMaxWindowSide = 8192;
// Largest script file read, in bytes (4 MiB).
inline constexpr std::size_t kMaxScriptBytes = 4u * 1024u * 1024u;
// Most events a script may hold (a tap counts as two).
inline constexpr std::size_t kMaxScriptEvents = 100000;
// Most script events handed to SDL before its queue is drained again; SDL's
// queue holds 65535, so events due in one frame travel in batches.
inline constexpr std::size_t kScriptEventsPerBatch = 1024;

}  // namespace cf::runlimits
