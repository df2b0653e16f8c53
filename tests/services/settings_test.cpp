/*
 * Checks CAppSettings in its two forms: built without arguments it works on the user's store,
 * built with a path it works on an INI file. The fixture clears the user's store before each test,
 * so no test sees keys left by another. Where persistence matters, a test writes through an object
 * in an inner scope and reads through a second one built afterwards, so the values must have
 * reached the store by the time the first is destroyed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "services/settings/AppSettings.h"
#include "services_test_support.h"

using kel::base::CStringUtf8;
using Zevaz::cc::CAppSettings;

namespace {

// A path that cannot be examined gives 0, so a missing file fails the comparisons with 0600 and
// 0700.
mode_t fileMode(const CStringUtf8& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { vztest::clearUserSettings(); }
};

TEST_F(AppSettingsTest, GettersGiveDefaultsForMissingKeysAndConvertStoredValues) {
    CAppSettings settings;
    EXPECT_EQ(settings.getString("Missing", "dflt"), "dflt");
    EXPECT_EQ(settings.getInt("Missing", 7), 7);
    EXPECT_TRUE(settings.getBool("Missing", true));
    EXPECT_EQ(settings.getByteArray("Missing"), QByteArray());

    settings.setInt("Number", -42);
    EXPECT_EQ(settings.getString("Number", ""), "-42");
    settings.setString("Text", "abc");
    EXPECT_EQ(settings.getInt("Text", 5), 0);  // does not convert: zero, not the default
    settings.setString("Unicode", "Zeváz ♠");
    EXPECT_EQ(settings.getString("Unicode", ""), "Zeváz ♠");
    settings.setLongLong("Big", 1234567890123LL);
    EXPECT_EQ(settings.getLongLong("Big", 0), 1234567890123LL);
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so a detour through a
    // signed int would not bring it back.
    settings.setUInt("Unsigned", 4000000000u);
    EXPECT_EQ(settings.getUInt("Unsigned", 0), 4000000000u);
    settings.setDouble("Ratio", 0.25);
    EXPECT_DOUBLE_EQ(settings.getDouble("Ratio", 1.0), 0.25);
}

TEST_F(AppSettingsTest, ByteArraysKeepExactBytesOrStopAtZeroForNegativeLength) {
    CAppSettings settings;
    settings.setByteArray("Three", "a\0b", 3);
    EXPECT_EQ(settings.getByteArray("Three"), QByteArray("a\0b", 3));
    // With length 3 the zero byte is kept as data; with -1 the bytes end at the first zero, so
    // five characters shrink to "ab".
    settings.setByteArray("UpToZero", "ab\0cd", -1);
    EXPECT_EQ(settings.getByteArray("UpToZero"), QByteArray("ab"));
}

TEST_F(AppSettingsTest, RemoveTakesKeysAndWholeGroups) {
    {
        CAppSettings settings;
        settings.setInt("Sounds/MasterVolume", 80);
        // Lies three levels below "Sounds", so removing the group has to reach nested keys too.
        settings.setBool("Sounds/Custom/1/enabled", true);
        settings.setInt("Other", 1);
        settings.remove("Sounds");
        settings.remove("Other");
    }
    CAppSettings settings;
    EXPECT_FALSE(settings.contains("Sounds/MasterVolume"));
    EXPECT_FALSE(settings.contains("Sounds/Custom/1/enabled"));
    EXPECT_FALSE(settings.contains("Other"));
}

TEST_F(AppSettingsTest, UserStoreIsSharedBetweenObjectsAndPrivateToTheUser) {
    CStringUtf8 file;
    {
        CAppSettings settings;
        settings.setString("UserNick", "alice");
        file = settings.fileName();
    }
    CAppSettings settings;
    EXPECT_EQ(settings.getString("UserNick", ""), "alice");
    EXPECT_EQ(fileMode(file), 0600u);
}

TEST_F(AppSettingsTest, IniFileRoundTripsThroughANewObject) {
    vztest::TempFolder dir;
    // The folder "sub" does not exist yet: the settings object has to create it, and with access
    // for the user alone.
    const CStringUtf8 path = dir / "sub/Client.ini";
    {
        CAppSettings ini(path);
        ini.setString("Settings/locale", "de");
        ini.setInt("Connection/LobbyClientPort", 20001);
        ini.setBool("Flag", true);
    }
    EXPECT_EQ(fileMode(path), 0600u);
    EXPECT_EQ(fileMode(dir / "sub"), 0700u);
    CAppSettings ini(path);
    EXPECT_EQ(ini.getString("Settings/locale", "en"), "de");
    EXPECT_EQ(ini.getInt("Connection/LobbyClientPort", 0), 20001);
    EXPECT_TRUE(ini.getBool("Flag", false));
    EXPECT_TRUE(ini.contains("Flag"));
}

}  // namespace
