#pragma once
// Track forms beyond "track KIND" with indented key lines:
//
//   track position 0:0,0 30:0,-10          keys on the track line, FRAME:VALUE
//   track children-position                every node below, by relative path
//     key 0 Arm=0,0 Arm/Hand=5,5
//     key 10 Arm=10,0 Arm/Hand=5,-5
//     own Leg 0:-10,0 10:-20,0             a descendant's track of its own
//   track children-frame                   only "own" lines: the frames kind
//     own Eye 0:eye_open 20:eye_shut       has no keys of its own
//
// A descendants' track animates every node below the animated one; those
// without an entry in a key take the kind's zero value, those with an "own"
// track follow it instead. Descendants are named by their path of names
// below the node ("Arm/Hand"; a repeated sibling name is "Name#1", ...).

#include <string>

#include "tools/contentbuild/BuildError.h"
#include "tools/contentbuild/DocumentModel.h"
#include "tools/contentbuild/SourceValues.h"

namespace cf::content {

// Parses the track line when it uses one of the forms above and appends it;
// false (nothing done) for a plain "track KIND", left to the plain rule.
bool parseTrackForm(const SourceLine& line, AnimationModel& anim, SourceErrors& errors);

// Whether the track is a descendants' track, written by writeDescendantsTrack.
bool isDescendantsTrack(const TrackModel& track);

// The "Frames" of one node's own track: every key frame as "frameIndex" and
// its value under the track's frame key, keyed by the node's `uuid` where the
// track's frames name their node. Raises `lastKey` to the last key frame.
ValueVector writeTrackFrames(const TrackModel& track, const std::string& uuid, int& lastKey);

// The property dictionary of a descendants' track of `node` (at `nodePath`
// in document `documentName`): descendant paths become their stable uuids.
// Raises `lastKey` to the track's last key frame; a path naming no node is
// an error of `file`.
ValueMap writeDescendantsTrack(const TrackModel& track, const NodeModel& node,
                               const std::string& documentName, const std::string& nodePath,
                               int& lastKey, BuildErrors& errors, const std::string& file);

}  // namespace cf::content
