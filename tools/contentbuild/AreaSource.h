#pragma once
// Document keys of water and gravity area nodes that the source does not
// spell one for one: water takes its rectangle from size=, a gravity area's
// radial= flag becomes its "type", and both get defaults for every key the
// runtime would otherwise read as 0.

#include "engine/base/Value.h"
#include "tools/contentbuild/DocumentModel.h"

namespace cf::content {

// Fills in `node`'s keys for a water or gravity area; other kinds unchanged.
// Called before the defaults every placed node gets.
void writeAreaKeys(NodeKind kind, ValueMap& node);

}  // namespace cf::content
