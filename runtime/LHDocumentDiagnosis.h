#pragma once
// Why a document did not load, in words for the person who ran the game: the
// scene loader's own lines follow the documented forms, and this names the
// file once more with the reason when the game cannot start without it.

#include <string>

namespace cf {

// For a document path as given to LHScene (relative to the resource folder
// or absolute): "PATH not found (looked for FULL)", "PATH is not readable:
// why", "PATH is not a document: why", or, when the file reads as a property
// list, "PATH was refused by the scene loader (see its lines above)". Quoted
// paths are cut and escaped (InputExcerpt.h).
std::string describeDocumentFailure(const std::string& path);

}  // namespace cf
