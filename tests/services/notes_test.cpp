/*
 * Checks that player notes and favourite seats survive being turned into text and read back. A
 * note becomes one XML element for its option value, or goes with others into a file; fresh
 * objects then read the text, so nothing can pass by staying in memory. Damaged input matters as
 * much: an unreadable notes file is moved aside, while malformed seat entries are skipped one by
 * one. Favourite seats read from an empty text come from the user settings instead, so that test
 * clears the settings before and after.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <memory>
#include <string>

#include "base/text/Exceptions.h"
#include "services/notes/FavoriteSeats.h"
#include "services/notes/PlayerNotes.h"
#include "services/settings/AppSettings.h"
#include "services_test_support.h"

using kel::base::CStringUtf8;
using Zevaz::cc::CPlayerNote;
using Zevaz::cc::CPlayerNotes;
using Zevaz::cc::FavoriteSeats;

namespace {

TEST(PlayerNoteTest, OptionValueRoundTrips) {
    // The nick holds all five characters that XML escapes. The line break in the note must be
    // written as a character reference, since a parser turns a plain one inside an attribute into
    // a space.
    CPlayerNote note(42, "Bob <\"&'>", "plays\nloose & fast", "2026-12-13 10:00:00");
    EXPECT_EQ(note.optionName(), "player_note_42");
    EXPECT_EQ(Zevaz::cc::playerNoteOptionName(42), note.optionName());
    EXPECT_TRUE(note.optionName().startsWith(Zevaz::cc::playerNoteOptionPrefix()));
    const CStringUtf8 xml = note.toXmlText();
    EXPECT_TRUE(
        xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<player-note id=\"42\""));
    EXPECT_TRUE(xml.endsWith("/>"));

    CPlayerNote back;
    // The target starts with a pending save and an unsaved change, to show that reading clears the
    // change but not the count of saves under way.
    back.addPendingSave();
    back.setNote("dirty");
    back.fromXmlText(xml);
    EXPECT_EQ(back.id(), 42u);
    EXPECT_EQ(back.nick(), note.nick());
    EXPECT_EQ(back.note(), note.note());
    EXPECT_EQ(back.modified(), note.modified());
    EXPECT_FALSE(back.isChanged());
    EXPECT_EQ(back.pendingSaves(), 1);  // kept across the read

    // Empty text is no error: it resets the note, id 0 included. Broken XML and a missing note
    // attribute both throw.
    back.fromXmlText("");
    EXPECT_EQ(back.id(), 0u);
    EXPECT_THROW(back.fromXmlText("<player-note id=\"1\""), kel::base::xml::EXmlException);
    EXPECT_THROW(back.fromXmlText("<player-note id=\"1\" nick=\"a\"/>"),
                 kel::base::xml::EXmlException);
}

TEST(PlayerNoteTest, ChangeTrackingAndPendingSaves) {
    CPlayerNote note(1, "a", "text");
    // Setting the same text again is not a change; only a different value marks the note.
    note.setNote("text");
    EXPECT_FALSE(note.isChanged());
    note.setNote("other");
    EXPECT_TRUE(note.isChanged());
    note.clearChanged();
    note.setModified("2026-12-13 10:00:00");
    EXPECT_TRUE(note.isChanged());
    // With nothing pending the count stays at 0 and does not go negative. Each call returns the
    // count after it: 1, 2, then back to 1.
    EXPECT_EQ(note.confirmPendingSave(), 0);
    EXPECT_EQ(note.addPendingSave(), 1);
    EXPECT_EQ(note.addPendingSave(), 2);
    EXPECT_EQ(note.confirmPendingSave(), 1);
}

TEST(PlayerNotesTest, LegacyFileLoadsWithLaterDuplicatesWinning) {
    vztest::TempFolder dir;
    const CStringUtf8 path = dir / "PlayerNotes.xml";
    vztest::writeFile(path,
                      "<?xml version=\"1.0\"?><notes>"
                      "<n id=\"7\" nick=\"x\" note=\"first\"/>"
                      "<n id=\"8\" nick=\"y\" note=\"eight\" modified=\"2026-01-01 00:00:00\"/>"
                      "<n id=\"7\" nick=\"x\" note=\"second\"/></notes>");
    CPlayerNotes notes;
    notes.load(path);
    EXPECT_TRUE(notes.hasFile());
    EXPECT_EQ(notes.list().size(), 2u);
    EXPECT_EQ(notes.find(7)->note(), "second");
    // The modified attribute is optional in the file and reads as empty when absent.
    EXPECT_EQ(notes.find(7)->modified(), "");
    EXPECT_EQ(notes.find(8)->modified(), "2026-01-01 00:00:00");
    EXPECT_FALSE(notes.hasChanges());

    notes.setOwner(99);  // notes from a file wait for their upload
    EXPECT_FALSE(notes.isEmpty());
    notes.removeFile();
    EXPECT_FALSE(notes.hasFile());
    EXPECT_FALSE(vztest::exists(path));
    // With the file removed, a change of owner empties the notes; while it was there, the change
    // to 99 kept them.
    notes.setOwner(100);
    EXPECT_TRUE(notes.isEmpty());
}

TEST(PlayerNotesTest, SavedNotesRoundTripThroughTheFile) {
    vztest::TempFolder dir;
    const CStringUtf8 path = dir / "PlayerNotes.xml";
    CPlayerNotes notes;
    notes.put(std::make_unique<CPlayerNote>(3, "Zoë", "tight\tpassive", "2026-12-13 11:00:00"));
    // This id is above 2147483647, the largest signed 32-bit number, so it would come back wrong
    // if any step treated ids as signed.
    notes.put(std::make_unique<CPlayerNote>(4000000000u, "max", "\"quoted\" & <tagged>"));
    // A null note is ignored, so the file holds two notes.
    notes.put(nullptr);
    notes.save(path);

    CPlayerNotes back;
    back.load(path);
    ASSERT_EQ(back.list().size(), 2u);
    EXPECT_EQ(back.find(3)->nick(), "Zoë");
    EXPECT_EQ(back.find(3)->note(), "tight\tpassive");
    EXPECT_EQ(back.find(3)->modified(), "2026-12-13 11:00:00");
    EXPECT_EQ(back.find(4000000000u)->note(), "\"quoted\" & <tagged>");
    EXPECT_TRUE(back.remove(3));
    EXPECT_FALSE(back.remove(3));
    EXPECT_EQ(back.find(3), nullptr);
}

TEST(PlayerNotesTest, ADamagedFileIsSetAsideNeverOverwritten) {
    vztest::TempFolder dir;
    const CStringUtf8 path = dir / "PlayerNotes.xml";
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {{"truncated", "<notes><n id=\"1\" nick=\"a\" note=\"b\"/>"},
                 {"not UTF-8", "<notes><n id=\"1\" nick=\"\xff\" note=\"b\"/></notes>"},
                 {"empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a fresh folder: a ".damaged.1" left by the case before would already
        // occupy the name this one expects.
        QDir(Zevaz::cc::toQString(dir.path())).removeRecursively();
        QDir().mkpath(Zevaz::cc::toQString(dir.path()));
        vztest::writeFile(path, c.bytes);
        // The first name is taken on purpose, so the damaged file must move on to ".damaged.1" and
        // leave the earlier one untouched.
        vztest::writeFile(path + ".damaged", "an earlier damaged file");
        CPlayerNotes notes;
        // A note already held shows that a failed load of a damaged file leaves the collection
        // empty, not with its old content.
        notes.put(std::make_unique<CPlayerNote>(1, "a", "b"));
        EXPECT_ANY_THROW(notes.load(path));
        EXPECT_TRUE(notes.isEmpty());
        EXPECT_FALSE(notes.hasFile());
        EXPECT_FALSE(vztest::exists(path));
        EXPECT_EQ(vztest::readFile(path + ".damaged"), "an earlier damaged file");
        EXPECT_EQ(vztest::readFile(path + ".damaged.1"), c.bytes);
    }
    // A missing file is no damage: nothing is moved.
    CPlayerNotes notes;
    EXPECT_THROW(notes.load(dir / "absent.xml"), kel::base::xml::EXmlException);
    EXPECT_FALSE(vztest::exists(dir / "absent.xml.damaged"));
}

TEST(PlayerNotesTest, AMissingAttributeEndsTheLoadKeepingEarlierNotes) {
    vztest::TempFolder dir;
    const CStringUtf8 path = dir / "PlayerNotes.xml";
    vztest::writeFile(path,
                      "<notes><n id=\"1\" nick=\"a\" note=\"b\"/><n id=\"2\" nick=\"c\"/></notes>");
    CPlayerNotes notes;
    EXPECT_THROW(notes.load(path), kel::base::xml::EAttributeNotFound);
    EXPECT_NE(notes.find(1), nullptr);
    // Note 1 was read before the second element failed, so it stays, but an incomplete load does
    // not count as having a file.
    EXPECT_FALSE(notes.hasFile());
    EXPECT_TRUE(vztest::exists(path));  // well-formed: left where it is
}

TEST(FavoriteSeatsTest, TextFormAndMalformedParts) {
    FavoriteSeats seats;
    seats.fromText("6:2 9:255");
    EXPECT_EQ(seats.favoriteSeat(6), 2u);
    EXPECT_EQ(seats.favoriteSeat(9), FavoriteSeats::kNoSeat);
    // A number that was never given and one stored as 255 answer alike.
    EXPECT_EQ(seats.favoriteSeat(2), FavoriteSeats::kNoSeat);

    seats.fromText("  6:x 9:4  2:1 junk 6 -3:5 6:3");
    // "6:x", "junk" and the lone "6" are skipped without ending the read, so the later "6:3" still
    // counts. The output is ordered by number, negative ones first.
    EXPECT_EQ(seats.toText(), "-3:5 2:1 6:3 9:4");

    seats.fromText("1:1");
    seats.setFavoriteSeat(9, 1);
    // Seat 0 is a real seat and is kept; 255 is the value that removes an entry.
    seats.setFavoriteSeat(2, 0);
    EXPECT_EQ(seats.toText(), "1:1 2:0 9:1");
    seats.setFavoriteSeat(1, 255);
    seats.setFavoriteSeat(2, 255);
    seats.setFavoriteSeat(9, 255);
    EXPECT_TRUE(seats.isEmpty());
    EXPECT_EQ(seats.toText(), "");
}

TEST(FavoriteSeatsTest, AnEmptyTextReadsTheSettingsKey) {
    vztest::clearUserSettings();
    Zevaz::cc::CAppSettings().setString("FavoriteSeat", "10:3 6:1");
    FavoriteSeats seats;
    seats.fromText("");
    // The order is numeric: as text, "10" would come before "6".
    EXPECT_EQ(seats.toText(), "6:1 10:3");
    FavoriteSeats again;
    again.fromText(seats.toText());
    EXPECT_EQ(again.toText(), seats.toText());
    vztest::clearUserSettings();
    again.fromText("");
    EXPECT_TRUE(again.isEmpty());
}

}  // namespace
