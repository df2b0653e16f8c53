#pragma once

// The poker table window built offscreen from the base table skin over a data model of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLineF>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../services/notification_test_support.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/clubs/ClubsStore.h"
#include "datamodel/model/ClientDataModelOptions.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/events/AnimationEvent.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "protocol/records/PlayerRecords.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "table/graphics/SceneItems.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/PlayerActionCodes.h"
#include "table/window/TableCaptions.h"
#include "table/window/TableDialog.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/support/hands/RecordedHands.h"
#include "tests/support/qt/CopyFolder.h"
#include "tests/table/base_skins.h"
#include "tests/table/table_room_setup.h"

namespace vztest::tablewindow {

using namespace Zevaz;
using kel::base::CStringUtf8;
using Zevaz::forms::CTableDialog;

// The window with its error box recorded instead of shown.
class ProbeTableDialog : public CTableDialog {
public:
    using CTableDialog::CTableDialog;
    using CTableDialog::onDrawingGameStateChanged;
    std::string error;
    int refreshes = 0;
    void refresh() override {
        ++refreshes;
        CTableDialog::refresh();
    }

protected:
    void showErrorBox(const CStringUtf8& text) override { error = text.c_str(); }
};

class TableWindowTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }

    // The program's own texts, as the client has them (the screenshots show texts).
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    // A hand being dealt of the game id: two players in it, the first showing the 4 and the 17,
    // the second one card hidden and the 30.
    static std::shared_ptr<CClientGameState> twoPlayersShowingCards(std::uint32_t gameId) {
        auto state = std::make_shared<CClientGameState>(6);
        state->gameId = gameId;
        state->tableState = 1;
        state->seats[1].id = 901;
        state->seats[1].flags = 0x2;
        state->seats[1].cards = CCardsSet({4, 17});
        state->seats[2].id = 902;
        state->seats[2].flags = 0x2;
        state->seats[2].cards = CCardsSet({-1, 30});
        return state;
    }

    static CTableInfoPermanent cashTable(std::uint32_t id, std::int32_t letter = 'H') {
        CTableInfoPermanent table;
        table.tableId = id;
        table.GT = letter;
        table.PType = 'N';
        table.seats = 6;
        table.name = "Test table";
        table.smallBlind = 50;
        table.bigBlind = 100;
        return table;
    }

    std::unique_ptr<ProbeTableDialog> open(const CTableInfoPermanent& table) {
        return openTableWindow<ProbeTableDialog>(model.get(), pump.get(), nullptr, table);
    }

    // A refresh runs in full at most once a second: the tests move the window's clock on.
    std::int64_t m_now = 0;
    void useTestClock(ProbeTableDialog& window) {
        window.setClock([this] { return m_now; });
    }
    void refreshInFull(ProbeTableDialog& window) {
        m_now += 1000;
        window.refresh();
    }

    static void screenshot(QWidget* widget, const QString& name) {
        ASSERT_NE(widget, nullptr);
        vztest::settle();
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name + ".png"));
    }

    // A copy of the base table skin whose layout text the edit changes, used for the table.
    void useEditedSkin(std::uint32_t tableId, const std::function<void(QString&)>& edit) {
        vztest::useEditedTableSkin(m_folder.path(), tableId, edit);
        m_editedTable = tableId;
    }

    ~TableWindowTest() override {
        if (m_editedTable)
            gui::tableSkinsManagers().removeManager(m_editedTable);
    }

    QTemporaryDir m_folder;
    std::uint32_t m_editedTable = 0;
};

}  // namespace vztest::tablewindow
