#pragma once
// Low-level whole-file reading and atomic replacement shared by FileUtils and
// the property-list writer. Plain paths (no resource-root lookup).

#include <cstddef>
#include <string>

namespace cf::fileio {

// Reads the whole regular file into `out`. Fails (false, one-line reason in
// *error) when it is missing, not a regular file, unreadable or larger than
// maxSize bytes.
bool readWholeFile(const std::string& path, std::string& out, std::size_t maxSize,
                   std::string* error = nullptr);

// Replaces `path` with `size` bytes so that a crash leaves either the old or
// the new contents: a temp file in the same folder is written, fsynced and
// renamed over the target, then the folder is fsynced. On failure the temp
// file is removed and the target is untouched.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// Renames `path` to the first free "<path>.<tag>-N" (N = 1, 2, …) without
// ever replacing an existing file, so earlier copies stay. Returns the new
// path, or "" with a one-line reason in *error.
std::string moveAside(const std::string& path, const std::string& tag,
                      std::string* error = nullptr);
// Like moveAside, but `path` stays: the copy is a second name for the same
// file (a hard link), so a later atomic replace of `path` leaves the copy
// with the old contents. Where links are not possible the bytes are copied.
std::string keepCopy(const std::string& path, const std::string& tag, std::string* error = nullptr);

}  // namespace cf::fileio
