// Avatar pictures: file names and paths, the default picture, fitting to the skin's size and
// the nick's initial.

#include <gtest/gtest.h>

#include "base/text/Exceptions.h"
#include "controls/images/Image.h"
#include "dialogs/avatars/Avatars.h"
#include "web_fixture.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::gui;

// The folder is the id modulo 1000, written without leading zeros: 123456 lies in folder 456, and
// 1000 in folder 0. The largest 32-bit id guards against signed arithmetic: 4294967295 % 1000 is
// 295, while the same bits read as a signed number would be -1.
TEST(AvatarNamesTest, FilesAndPaths) {
    const struct {
        std::uint32_t avatar;
        const char* name;
    } names[] = {{7, "7/7.png"},
                 {999, "999/999.png"},
                 {1000, "0/1000.png"},
                 {123456, "456/123456.png"},
                 {4294967295u, "295/4294967295.png"}};
    for (const auto& c : names)
        EXPECT_EQ(avatarFileName(c.avatar), c.name);
    // Id 0 stands for a player without a picture, so real ids start at 1.
    EXPECT_FALSE(hasAvatar(0));
    EXPECT_TRUE(hasAvatar(1));

    const struct {
        const char* base;
        const char* path;
    } paths[] = {{"/data", "/data/avatars/7/7.png"},
                 {"/data/", "/data/avatars/7/7.png"},
                 {"/data/avatars/", "/data/avatars/7/7.png"},
                 {"/data/avatars", "/data/avatars/7/7.png"}};
    // The base may be the data folder or already its avatars folder, with or without a closing
    // slash. The four spellings must meet in one path, with neither a doubled slash nor a doubled
    // "avatars".
    for (const auto& c : paths)
        EXPECT_EQ(avatarLocalPath(c.base, 7), c.path) << c.base;
}

// Leading punctuation is skipped, and the first letter or digit is taken in upper case. A nick of
// punctuation alone falls back to its first character, and an empty one gives "?". The initial is
// a whole UTF-8 character: the two bytes of an accented letter stay together, and so do the four
// bytes of a character outside the basic plane.
TEST(AvatarNamesTest, NickInitials) {
    const struct {
        const char* nick;
        const char* initial;
    } cases[] = {{"_ab", "A"},
                 {"__", "_"},
                 {"", "?"},
                 {"9lives", "9"},
                 {"\xC3\xA9tienne", "\xC3\x89"},
                 {"--\xF0\x9D\x90\x80x", "\xF0\x9D\x90\x80"}};
    for (const auto& c : cases)
        EXPECT_EQ(nickAbbreviation(c.nick), c.initial) << c.nick;
}

class AvatarSkinTest : public ::testing::Test {
protected:
    // The first argument lands directly under the skin's root, where the default picture and the
    // nick settings are read. The second lands in the avatars node under /table, the path the
    // fitting tests pass on.
    void useLayout(const char* avatars, const char* sizes) {
        skin.writePicture("default.png", 32, 32, QColor(200, 10, 10));
        const QByteArray xml = QByteArray(R"(<skin><rpath src="/"/>)") + avatars +
                               R"(<table><avatars>)" + sizes + "</avatars></table></skin>";
        skin.loadLayout(xml.constData());
    }
    // One solid colour lets a single pixel tell the picture from the canvas around it.
    static Zevaz::scl::CImage picture(int w, int h) {
        QPixmap pixmap(w, h);
        pixmap.fill(QColor(20, 120, 220));
        Zevaz::scl::CImage image;
        image.setPixmap(pixmap);
        return image;
    }

    vztest::SkinFixture skin;
};

TEST_F(AvatarSkinTest, FittingToTheSkinsSize) {
    useLayout(R"(<avatars><default_avatar src="default.png"/></avatars>)",
              R"(<avatar-min-size w="40" h="40"/><own-avatar-min-size w="60" h="40"/>)");
    Zevaz::scl::CImage same = picture(64, 64);
    fitAvatar(same, false, "/table", skin.loader());
    EXPECT_EQ(same.size(), Zevaz::scl::CSize(40, 40));

    // Other proportions: a centred square on a clear canvas.
    Zevaz::scl::CImage own = picture(64, 64);
    // The 64x64 picture shrinks to a 40x40 square in the middle of 60x40, covering columns 10 to
    // 49. Columns 5 and 55 are therefore clear canvas and column 30 shows the picture.
    fitAvatar(own, true, "/table", skin.loader());
    ASSERT_EQ(own.size(), Zevaz::scl::CSize(60, 40));
    const QImage pixels = own.pixmap().toImage();
    EXPECT_EQ(pixels.pixelColor(5, 20).alpha(), 0);
    EXPECT_EQ(pixels.pixelColor(30, 20), QColor(20, 120, 220));
    EXPECT_EQ(pixels.pixelColor(55, 20).alpha(), 0);

    // A null image has to stay null and not turn into a blank canvas of the skin's size.
    Zevaz::scl::CImage empty;
    fitAvatar(empty, false, "/table", skin.loader());
    EXPECT_TRUE(empty.isNull());
}

TEST_F(AvatarSkinTest, TheOwnSeatFallsBackToTheCommonSize) {
    // The layout has no own-avatar-min-size, so even the own seat takes 30x30 from the common
    // node.
    useLayout("<avatars/>", R"(<avatar-min-size w="30" h="30"/>)");
    Zevaz::scl::CImage own = picture(64, 64);
    fitAvatar(own, true, "/table", skin.loader());
    EXPECT_EQ(own.size(), Zevaz::scl::CSize(30, 30));
}

TEST_F(AvatarSkinTest, DefaultPictureWhenThePlayersFileIsMissing) {
    useLayout(R"(<avatars><default_avatar src="default.png"/></avatars>)", "");
    QTemporaryDir data;
    Zevaz::scl::CImage image;
    // False means that the player's own file was not used; the image is filled all the same, here
    // with the skin's 32x32 default. The folder passed is the avatar folder itself: the file is
    // looked for at 5/5.png below it.
    EXPECT_FALSE(loadAvatar(5, image, skin.loader(), vztest::fromQString(data.path())));
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(32, 32));
    EXPECT_TRUE(QDir(data.path() + "/5").exists());  // the downloader's folder is made

    QImage own(16, 16, QImage::Format_ARGB32);
    own.fill(Qt::green);
    // Saving relies on the folder made by the call before, because QImage::save creates no
    // directories.
    ASSERT_TRUE(own.save(data.path() + "/5/5.png"));
    EXPECT_TRUE(loadAvatar(5, image, skin.loader(), vztest::fromQString(data.path())));
    // The picture keeps the size of its file; fitting is a separate step.
    EXPECT_EQ(image.size(), Zevaz::scl::CSize(16, 16));
}

TEST_F(AvatarSkinTest, TheInitialIsDrawnOnlyWhenTheSkinSaysExactlyTrue) {
    const struct {
        const char* avatars;
        bool drawn;
    } cases[] = {
        {R"(<avatars use-nick-abbreviation="true"><font size="20" color="#FFFFFF"/></avatars>)",
         true},
        {R"(<avatars use-nick-abbreviation="True"><font size="20" color="#FFFFFF"/></avatars>)",
         false},
        {R"(<avatars><font size="20" color="#FFFFFF"/></avatars>)", false},
    };
    // The font node is the same in each case, so the attribute alone decides. Its value is
    // compared with case: "True" draws nothing, like a missing attribute.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatars);
        useLayout(c.avatars, "");
        Zevaz::scl::CImage image = picture(48, 48);
        const QImage before = image.pixmap().toImage();
        drawNickAbbreviation(image, "_wolf", "", skin.loader());
        EXPECT_EQ(image.pixmap().toImage() != before, c.drawn);
    }
    // The avatars node under /table is still there, but the one under the root is gone, and that
    // one is required: the call throws instead of leaving the picture plain.
    useLayout("", "");
    Zevaz::scl::CImage image = picture(48, 48);
    EXPECT_THROW(drawNickAbbreviation(image, "x", "", skin.loader()), kel::base::xml::EXmlNullNode);
}

}  // namespace
