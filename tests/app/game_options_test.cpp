// The game options: the load from the settings store and the configuration, changes through
// the manager with the open mirrors in step, and the logged-in rules of the server switches.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

#include "app/manager/AppDialogs.h"
#include "app/manager/GameOptions.h"
#include "app_test_support.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"

namespace {

using Zevaz::gui::EGameOption;

class Mirror : public Zevaz::gui::IZevazDialog, public Zevaz::gui::CGameOptionsHolder {
public:
    kel::base::CStringUtf8 getDialogType() const override { return "/options"; }
};

class GameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zevaz::cc::CAppSettings().remove("AutoOpenTable");
        ASSERT_TRUE(manager.startApp(false, true));  // no room: never logged in
        manager.appDialogs().registerZevazDialog(&mirror, mirror.getDialogType());
    }
    void TearDown() override { manager.stopApp(); }

    vztest::RecordingWindows windows;
    vztest::Installation installation{1};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    Mirror mirror;
};

TEST_F(GameOptionsTest, LoadTakesStoredValuesThenConfigurationDefaults) {
    {
        Zevaz::cc::CAppSettings settings;
        settings.setBool("AutoOpenTable", false);
        settings.setBool("DisplayBetAmounts", false);
        settings.setBool("UseFoldAsFastFold", false);
    }
    // The client skin's own tooltips and scroll bars (the base skin names them in its dark
    // colours); a skin that names none has tooltips that look the same on every desktop theme.
    Zevaz::gui::CClientSkinsManager& client = Zevaz::gui::CClientSkinsManager::instance();
    const vztest::CStringUtf8 base = client.getSkinRoot();
    vztest::SkinFixture plain("client", "plain");
    plain.write("res.xml", "<skin/>");
    const struct {
        vztest::CStringUtf8 folder;
        std::vector<std::string> sheetHolds;
    } skins[] = {
        {base, {"QToolTip { color: #E8ECEF; background-color: #2A3038;", "QScrollBar:vertical"}},
        {plain.root(),
         {"QToolTip { color: black; padding: 5px; font-size: 14px; background-color: white; "
          "}"}},
    };
    for (const auto& skin : skins) {
        client.setSkin(skin.folder);
        qApp->setStyleSheet(QString());
        manager.gameOptions().loadGameOptions();
        for (const std::string& part : skin.sheetHolds)
            EXPECT_NE(qApp->styleSheet().toStdString().find(part), std::string::npos)
                << skin.folder.c_str() << ": " << qApp->styleSheet().toStdString();
    }
    client.setSkin(base);
    manager.gameOptions().loadGameOptions();
    const struct {
        EGameOption option;
        bool value;
    } cases[] = {
        {Zevaz::gui::goAutoOpenTable, false},     // stored wins over the configuration
        {Zevaz::gui::goDisplayBetAmounts, true},  // never read
        {Zevaz::gui::goUseFoldAsFastFold, false},
        {Zevaz::gui::goBetOnEnterPressed, true},  // the configuration's default
        {Zevaz::gui::goAnimation, true},
        {Zevaz::gui::goRunItTwice, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager.gameOptions().option(c.option), c.value)
            << Zevaz::gui::gameOptionName(c.option);
        EXPECT_EQ(mirror.option(c.option), c.value) << Zevaz::gui::gameOptionName(c.option);
    }
    EXPECT_EQ(manager.gameOptions().tooltipCurrency(), "BTC");
    Zevaz::cc::CAppSettings settings;
    for (const char* key : {"AutoOpenTable", "DisplayBetAmounts", "UseFoldAsFastFold"})
        settings.remove(key);
}

// The Sound switch of the menus and settings pages mutes every sound and gives them back.
TEST_F(GameOptionsTest, TheSoundSwitchMutesAndUnmutes) {
    manager.gameOptions().setOption(Zevaz::gui::goSound, false);
    EXPECT_TRUE(Zevaz::cc::soundsMuted());
    EXPECT_FALSE(mirror.option(Zevaz::gui::goSound));
    manager.gameOptions().setOption(Zevaz::gui::goSound, true);
    EXPECT_FALSE(Zevaz::cc::soundsMuted());
    EXPECT_TRUE(mirror.option(Zevaz::gui::goSound));
    Zevaz::cc::CAppSettings().remove("Sound");
}

TEST_F(GameOptionsTest, ChangesReachTheMirrorsByTheirKind) {
    const struct {
        EGameOption option;
        bool value;
        bool changes;  // logged out
    } cases[] = {
        {Zevaz::gui::goAnimation, false, true},
        {Zevaz::gui::goDisableDealerChatMessages, true, true},
        {Zevaz::gui::goRunItTwice, true, false},
        {Zevaz::gui::goConvertTableFundsToBB, true, false},
        {Zevaz::gui::goAutoStraddle, true, false},
    };
    for (const auto& c : cases) {
        const bool before = manager.gameOptions().option(c.option);
        manager.gameOptions().setOption(c.option, c.value);
        const bool expected = c.changes ? c.value : before;
        EXPECT_EQ(manager.gameOptions().option(c.option), expected)
            << Zevaz::gui::gameOptionName(c.option);
        EXPECT_EQ(mirror.option(c.option), expected) << Zevaz::gui::gameOptionName(c.option);
    }
    EXPECT_TRUE(Zevaz::cc::CAppSettings().getBool("DisableDealerChatMessages", false));
    Zevaz::cc::CAppSettings().remove("DisableDealerChatMessages");

    manager.gameOptions().setPlayerFlag(Zevaz::gui::plBlockPlayerChatMessages, 42, true);
    manager.gameOptions().setPlayerFlag(Zevaz::gui::plBlockPlayerChatMessages, 17, true);
    EXPECT_TRUE(mirror.playerFlag(Zevaz::gui::plBlockPlayerChatMessages, 42));
    EXPECT_EQ(
        Zevaz::cc::CAppSettings().getString("PlayerSpecificOptions/0/BlockPlayerChatMessages", ""),
        "17,42");
    // The mirror itself keeps the straddle switches exclusive.
    mirror.setOption(Zevaz::gui::goNoStraddle, true);
    mirror.setOption(Zevaz::gui::goAutoStraddle, true);
    EXPECT_FALSE(mirror.option(Zevaz::gui::goNoStraddle));
}

}  // namespace

namespace {

TEST_F(GameOptionsTest, ApplicationNotificationsReachTheirHandlers) {
    manager.notificationPump()->resume();
    auto refused = std::make_unique<Zevaz::cdm::CNotification>(48);
    refused->setTag("version 1 is too old");
    manager.dataModel()->postNotification(std::move(refused));
    auto notify = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
    auto message = Zevaz::cdm::newMessage(32);
    message->set(Zevaz::keys::NotifyFromServer::message, "maintenance at noon");
    message->set(Zevaz::keys::NotifyFromServer::resultCode, 0);
    notify->setReply(std::move(message));
    manager.dataModel()->postNotification(std::move(notify));
    ASSERT_TRUE(vztest::processUntil([&] { return windows.boxes.size() == 2; }));
    EXPECT_EQ(windows.boxes[0].rfind("version 1 is too old\n", 0), 0u);
    EXPECT_EQ(windows.boxes[1], "maintenance at noon");
    // The refused version quits the program. A quit outlives the loop it was meant for: until
    // the application's own loop has run, every event loop started later in this process
    // returns at once (the crash report upload's wait for its reply, say), so it runs once here.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// Refused certificates, of the lobby and then of a game server: one box says so, then the
// main window closes as the program's own end.
TEST_F(GameOptionsTest, ARefusedCertificateIsToldInOneBoxThenTheProgramEnds) {
    manager.notificationPump()->resume();
    for (const char* tag : {"lobby", "game"}) {
        auto refused = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntBadCertificate);
        refused->setTag(tag);
        manager.dataModel()->postNotification(std::move(refused));
    }
    auto marker = std::make_unique<Zevaz::cdm::CNotification>(Zevaz::cdm::ntMessage);
    auto message = Zevaz::cdm::newMessage(32);
    message->set(Zevaz::keys::NotifyFromServer::message, "after the refusals");
    message->set(Zevaz::keys::NotifyFromServer::resultCode, 0);
    marker->setReply(std::move(message));
    manager.dataModel()->postNotification(std::move(marker));
    ASSERT_TRUE(vztest::processUntil([&] { return windows.boxes.size() == 2; }));
    const std::string text =
        globalStrings().text("common-string.connection-state.disconnected-on-bad-sert").c_str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(windows.boxes[0], text);
    EXPECT_EQ(windows.boxes[1], "after the refusals");
    EXPECT_EQ(windows.mainWindowClosedWith, std::vector<int>{-1});
}

}  // namespace

namespace {

// The holder's named operations read and write the same values as the enum-keyed ones.
TEST(GameOptionsHolderNames, NamedOperationsShareTheEnumKeyedValues) {
    Zevaz::gui::CGameOptionsHolder holder;
    // Built-in values by name.
    EXPECT_TRUE(holder.isAnimation());
    EXPECT_TRUE(holder.isSound());
    EXPECT_TRUE(holder.isDisplayBetAmounts());
    EXPECT_TRUE(holder.isUseFoldAsFastFold());
    EXPECT_TRUE(holder.isShowRatesSliderButtons());
    EXPECT_FALSE(holder.isLockTableOrientation());
    EXPECT_FALSE(holder.isAutoPostBlinds());
    EXPECT_EQ(holder.chineseLeavedCardsDisplayOption(), 1);
    EXPECT_EQ(holder.chinesePocketCardsSortOrder(), 0);
    EXPECT_EQ(Zevaz::gui::gameOptionName(Zevaz::gui::goLockTableOrientation),
              std::string("LockTableOrientation"));
    EXPECT_EQ(Zevaz::gui::playerListName(Zevaz::gui::plBlockPlayerChatMessages),
              std::string("BlockPlayerChatMessages"));

    holder.setLockTableOrientation(true);
    EXPECT_TRUE(holder.option(Zevaz::gui::goLockTableOrientation));
    holder.setOption(Zevaz::gui::goMuckLosingHand, true);
    EXPECT_TRUE(holder.isMuckLosingHand());

    // The straddle pair: true clears the other, false leaves it.
    holder.setExclusiveAutoOption1(true);
    holder.setExclusiveAutoOption2(true);
    EXPECT_FALSE(holder.isAutoStraddle());
    EXPECT_TRUE(holder.isNoStraddle());
    holder.setExclusiveAutoOption1(false);
    EXPECT_TRUE(holder.isNoStraddle());
    holder.setExclusiveAutoOption1(true);
    EXPECT_FALSE(holder.isNoStraddle());

    // Per-player flags: a flag set false stays in the map but leaves the list.
    holder.setBlockPlayerChatMessages(42, true);
    holder.setBlockPlayerChatMessages(7, true);
    holder.setBlockPlayerChatMessages(9, false);
    holder.setHidePlayerAvatar(5, true);
    EXPECT_EQ(holder.blockPlayerChatMessagesList(), (std::vector<std::uint32_t>{7, 42}));
    EXPECT_EQ(holder.playerFlags(Zevaz::gui::plBlockPlayerChatMessages).size(), 3u);
    EXPECT_TRUE(holder.isHidePlayerAvatar(5));
    EXPECT_FALSE(holder.isHidePlayerPopupChatMessages(5));
    EXPECT_TRUE(holder.hidePlayerPopupChatMessagesList().empty());

    // Colour labels: replaced when set again, removing a missing one changes nothing.
    std::uint32_t color = 0;
    EXPECT_FALSE(holder.findPlayerOption(3, color));
    holder.setPlayerColorLabel(3, 0xFF0000FFu);
    holder.setPlayerColorLabel(3, 0xFF00FF00u);
    holder.removePlayerColorLabel(4);
    ASSERT_TRUE(holder.findPlayerOption(3, color));
    EXPECT_EQ(color, 0xFF00FF00u);
    EXPECT_EQ(Zevaz::gui::colorFromString("#6b8cff"), 0xFFFF8C6Bu);
}

}  // namespace
