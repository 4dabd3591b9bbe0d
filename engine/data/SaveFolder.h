#pragma once
// Where the save files live, and whether a folder can hold them.
//
// One rule, whatever the environment: XDG_DATA_HOME counts only when it is an
// absolute path (the XDG base-directory rule: relative values are invalid and
// ignored); unset, empty or relative all mean $HOME/.local/share. The game's
// folder below it is "Orvane/Cairnfall/", the name SDL's pref path gives, so
// saves made under an unset XDG_DATA_HOME stay where they were.

#include <string>

namespace cf::savefolder {

inline constexpr const char* kAppFolder = "Orvane/Cairnfall/";

// The save folder for these environment values (either may be null), ending
// in '/'; "" when neither gives an absolute base. Touches nothing on disk.
std::string defaultFolder(const char* xdgDataHome, const char* home);

// Makes the folder (and missing parents, 0700) when needed and checks that a
// file can be created in it. "" when it can hold saves, else one line naming
// the folder and the reason ("is a file", "cannot be created: Not a
// directory", "is not writable: Permission denied").
std::string checkWritableFolder(const std::string& dir);

}  // namespace cf::savefolder
