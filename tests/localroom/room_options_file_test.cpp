// The room's options file: what the room stored comes back whole, notes' line ends and tabs
// among it, and what is not a line the room wrote is dropped.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/room/RoomOptionsFile.h"

namespace {

TEST(RoomOptionsFile, StoredOptionsComeBackWholeAndForeignLinesAreDropped) {
    vztest::CTempDir dir;
    const std::string file = dir.file("player-options");
    const std::map<std::string, std::string> stored = {
        {"ConvertTableFundsToBB", "1"},
        {"player_note_7", "<note>\n\tline one\r\nback\\slash\\n</note>"},
        {"Empty", ""},
    };
    ASSERT_TRUE(vztest::writeRoomOptions(file, stored));
    EXPECT_EQ(vztest::readRoomOptions(file, 100), stored);
    // Past the bound nothing more is read.
    EXPECT_EQ(vztest::readRoomOptions(file, 1).size(), 1u);

    std::ofstream(file, std::ios::app) << "no tab here\n"
                                       << "\tno key\n"
                                       << "Bad\\q\tescape\n"
                                       << "Cut\tends in \\\n";
    EXPECT_EQ(vztest::readRoomOptions(file, 100), stored);
    EXPECT_TRUE(vztest::readRoomOptions(dir.file("none"), 100).empty());
}

}  // namespace
