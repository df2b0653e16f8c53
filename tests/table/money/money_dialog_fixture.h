/*
 * Builds the surroundings that a money dialog reads while it is created offscreen. Texts and table
 * skin are members, so they are in place before the constructor body fills the model with
 * currencies, a table, its buy-in range and a balance. A derived test then seats the player if it
 * needs to and passes its dialog to show. The skin managers are reached through free functions and
 * outlast a test, so a scoped object removes the table's manager again.
 */
#pragma once

// A data model without servers holding one dollar cash table (0.50/1.00, range 40 to 200) of
// the base table skin, the logged-in player's balance and the program's texts, for the table's
// money dialogs built offscreen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include <string>

#include "../../services/notification_test_support.h"
#include "config/converters/EnumConverters.h"
#include "controls/window/Window.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/tables/TablesStore.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/managers/SkinsStartup.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"

namespace vztest {

inline std::string textOf(Zevaz::scl::IWindow& window) {
    kel::base::CStringUtf8 text;
    window.getText(text);
    return text.c_str();
}

// The base table skin for one table, with the skin lists and converters the dialogs read.
class CScopedBaseTableSkin {
public:
    // The order matters: the converters come before the skin lists, and the table's manager must
    // be created before getManager can be used to give it a skin.
    explicit CScopedBaseTableSkin(std::uint32_t tableId) : m_tableId(tableId) {
        initEnumConverters();
        const kel::base::CStringUtf8 content = vztest::inBuild(VZ_BASE_SKIN_CONTENT "/");
        Zevaz::gui::loadSkinLists(content);
        Zevaz::gui::selectStartupSkins(content, "", true);
        Zevaz::gui::tableSkinsManagers().createManager(tableId);
        Zevaz::gui::tableSkinsManagers().getManager(tableId)->setSkin(
            vztest::inBuild(VZ_BASE_SKIN_CONTENT "/skins/table/base"));
    }
    ~CScopedBaseTableSkin() { Zevaz::gui::tableSkinsManagers().removeManager(m_tableId); }
    // A copy would remove the same manager a second time in its destructor.
    CScopedBaseTableSkin(const CScopedBaseTableSkin&) = delete;
    CScopedBaseTableSkin& operator=(const CScopedBaseTableSkin&) = delete;

private:
    std::uint32_t m_tableId;
};

class MoneyDialogTest : public NotificationFixture {
protected:
    static constexpr std::uint32_t kTable = 77;
    static constexpr std::uint32_t kPlayer = 7;

    MoneyDialogTest() {
        pump->resume();
        addCurrency(1, 'D', "USD", 2);
        addCurrency(2, 'E', "EUR", 2);
        model->setPlayerId(kPlayer);
        table.tableId = kTable;
        table.GT = 'H';
        table.PType = 'N';
        table.MT = 'D';
        // With two decimals 50 and 100 are 0.50 and 1.00; the range 4000 to 20000 below is 40 to
        // 200, and the balance of 100000 is 1000.00.
        table.smallBlind = 50;
        table.bigBlind = 100;
        table.name = "Test table";
        model->tablesStore().applyTables({table}, 'H', false);
        model->tablesStore().setBuyInRange(kTable, 4000, 20000);
        model->account().setBalance('D', 100000);
    }

    void addCurrency(std::uint32_t id, char moneyType, const char* iso, std::int32_t prec,
                     const char* format = "%1") {
        Zevaz::CCurrencyInfo currency;
        currency.format = format;
        currency.id = id;
        currency.moneyType = moneyType;
        currency.isoCode = iso;
        currency.prec = prec;
        currency.precShow = prec;
        currency.setFlag(Zevaz::CCurrencyInfo::kActive, true);
        model->currencies().applyCurrency(currency);
    }

    void seat(std::int64_t chips, std::uint32_t entries) {
        Zevaz::CTablePlayerInfo info;
        info.playerId = kPlayer;
        info.cash = chips;
        info.entryCnt = entries;
        model->tablesStore().setSeats(kTable, {info});
    }

    // The dialog laid out and shown window-modal, its events delivered.
    template <class Dialog>
    static std::unique_ptr<Dialog> show(std::unique_ptr<Dialog> dialog) {
        // The caller's unique_ptr stays the owner, so the dialog must not delete itself on
        // finishing.
        dialog->setDeleteWhenFinished(false);
        dialog->createDialog(nullptr);
        dialog->showWindowModal();
        settle();
        return dialog;
    }

    // ASSERT_NE needs a void function and ends just this helper, not the calling test. The
    // directory is made first because QImage::save does not create one.
    static void screenshot(QWidget* widget, const QString& name) {
        ASSERT_NE(widget, nullptr);
        settle();
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name + ".png"));
    }

    CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};
    CScopedBaseTableSkin m_skin{kTable};
    Zevaz::CTableInfo table;
};

}  // namespace vztest
