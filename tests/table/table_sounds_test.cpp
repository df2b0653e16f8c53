// The table window's sounds: read from the table skin each time the form is built, so that a
// table skin chosen while the table is open brings its own sounds, at the poker and the rummy
// table alike.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../services/notification_test_support.h"
#include "dialogs/framework/ZevazDialog.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"
#include "table/window/RummyTableDialog.h"
#include "table/window/TableDialog.h"
#include "tests/table/base_skins.h"

namespace vztest::tablesounds {

using namespace Zevaz;
using kel::base::CStringUtf8;

constexpr int kAwaySound = 4;
constexpr std::uint32_t kTable = 611;

// Records the sounds instead of playing them.
class RecordingSounds : public cc::ISoundBackEnd {
public:
    RecordingSounds() { cc::setSoundBackEnd(this); }
    ~RecordingSounds() override { cc::setSoundBackEnd(nullptr); }
    bool play(const CStringUtf8& file, int) override {
        files.push_back(file.c_str());
        return true;
    }
    std::vector<std::string> files;
};

struct CWindowKind {
    const char* name;
    std::int32_t letter;
    std::function<std::unique_ptr<gui::CTableDialogBase>(
        cdm::CClientDataModel*, cc::CNotificationPump*, const CTableInfoPermanent&)>
        make;
};

inline void PrintTo(const CWindowKind& kind, std::ostream* out) {
    *out << kind.name;
}

class TableSoundsTest : public vztest::NotificationFixture,
                        public ::testing::WithParamInterface<CWindowKind> {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    ~TableSoundsTest() override { gui::tableSkinsManagers().removeManager(kTable); }

    // The table's skin is a copy of the base table skin under folder; with a table sound, it
    // has its own "away" sound.
    static void chooseTableSkin(const QTemporaryDir& folder, bool ownSound) {
        vztest::useEditedTableSkin(folder.path(), kTable, [ownSound](QString& text) {
            if (ownSound)
                text.replace("</skin>", R"(<sounds><rpath src="/sounds/"/>
                    <sound type="away" sound="table-away.wav"/></sounds></skin>)");
        });
        if (!ownSound)
            return;
        const QString sounds =
            folder.path() + "/" + QString::number(kTable) + "/content/skins/table/base/sounds";
        QDir().mkpath(sounds);
        QFile file(sounds + "/table-away.wav");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }

    // The table skin changed as the options announce it: the table's form is built again.
    static void announceTableSkinChanged(gui::CTableDialogBase& window) {
        cdm::CNotification changed(gui::IZevazDialog::kSkinChanged);
        changed.setIntParam(2);
        changed.setObjectId(kTable);
        window.onNotification(&changed);
    }

    std::unique_ptr<gui::CTableDialogBase> open() {
        CTableInfoPermanent table;
        table.tableId = kTable;
        table.GT = GetParam().letter;
        table.PType = 'N';
        table.seats = 6;
        table.name = "Sound table";
        table.smallBlind = 50;
        table.bigBlind = 100;
        auto window = GetParam().make(model.get(), pump.get(), table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->setOption(gui::goSound, true);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        return window;
    }

    static void playAway(gui::CTableDialogBase& window) { window.sounds().play(kAwaySound); }

    QTemporaryDir m_plain;
    QTemporaryDir m_withSounds;
};

// The table skin without sounds plays the client skin's; one with its own chosen while the
// table is open plays its own from the next form build on, and the client skin's again once
// the player goes back to a skin without them.
TEST_P(TableSoundsTest, AnOpenTableTakesTheSoundsOfTheTableSkinChosen) {
    RecordingSounds sounds;
    chooseTableSkin(m_plain, false);
    const std::unique_ptr<gui::CTableDialogBase> window = open();
    ASSERT_TRUE(window->isCreated());
    playAway(*window);
    ASSERT_EQ(sounds.files.size(), 1u);
    EXPECT_NE(sounds.files.back().find("soft.wav"), std::string::npos) << sounds.files.back();

    chooseTableSkin(m_withSounds, true);
    announceTableSkinChanged(*window);
    ASSERT_TRUE(window->isCreated());
    playAway(*window);
    ASSERT_EQ(sounds.files.size(), 2u);
    EXPECT_NE(sounds.files.back().find("table-away.wav"), std::string::npos) << sounds.files.back();

    chooseTableSkin(m_plain, false);
    announceTableSkinChanged(*window);
    playAway(*window);
    ASSERT_EQ(sounds.files.size(), 3u);
    EXPECT_NE(sounds.files.back().find("soft.wav"), std::string::npos) << sounds.files.back();
    window->destroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    PokerAndRummy, TableSoundsTest,
    ::testing::Values(
        CWindowKind{"Poker", 'H',
                    [](cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                       const CTableInfoPermanent& table) -> std::unique_ptr<gui::CTableDialogBase> {
                        return std::make_unique<forms::CTableDialog>(model, pump, nullptr, table);
                    }},
        CWindowKind{"Rummy", 'A',
                    [](cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                       const CTableInfoPermanent& table) -> std::unique_ptr<gui::CTableDialogBase> {
                        return std::make_unique<forms::CTableDialogRummy>(model, pump, nullptr,
                                                                          table);
                    }}),
    [](const ::testing::TestParamInfo<CWindowKind>& info) { return info.param.name; });

}  // namespace vztest::tablesounds
