#pragma once

// The demo player's stored options as the room keeps them between its runs: one line per
// option, key and value escaped and parted by a tab, in a file of the room's folder.

#include <map>
#include <string>

namespace vztest {

// Key to value. A file that cannot be read gives an empty list; a line that is not a whole
// escaped pair, and lines past the bound, are dropped.
std::map<std::string, std::string> readRoomOptions(const std::string& file, std::size_t bound);

// Written whole to a file beside it, then put in its place; false when that failed.
bool writeRoomOptions(const std::string& file, const std::map<std::string, std::string>& options);

}  // namespace vztest
