// A table window whose language the player switches while it is open reads as one opened in
// the new language: every text its controls hold, shown or kept for later, comes again from the
// new language's strings.

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "../services/notification_test_support.h"
#include "controls/window/Window.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "game/history/GameHistory.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameState.h"
#include "game/state/ClientGameStateBase.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableDialog.h"
#include "tests/support/ScopedConfig.h"
#include "tests/support/TestPaths.h"
#include "tests/table/base_skins.h"

namespace vztest::tablelanguageswitch {

using namespace Zevaz;
using kel::base::CStringUtf8;

class SwitchedTableDialog : public forms::CTableDialog {
public:
    using forms::CTableDialog::CTableDialog;
    using forms::CTableDialog::onLocaleChanged;

protected:
    void showErrorBox(const CStringUtf8&) override {}
};

// Both languages, switched as the options window switches them.
void speak(const char* code) {
    globalStrings().setQualifier(code);
    gui::tableSkinsManagers().setLanguageForAll(code);
}

class TableLanguageSwitchTest : public vztest::NotificationFixture {
protected:
    static void SetUpTestSuite() { vztest::selectBaseSkins(); }
    vztest::CScopedClientTexts m_clientTexts{vztest::inBuild(VZ_BASE_SKIN_CONTENT)};

    void TearDown() override {
        close();
        speak("");
    }

    // A cash table, the player seated at seat 0 with two others, between hands unless the edit
    // changes the state; posting his blinds himself or not.
    using StateEdit = std::function<void(CClientGameState&)>;
    void open(bool postsBlinds, const StateEdit& edit) {
        model->setPlayerId(501);
        model->session().loggedIn = true;
        CTableInfo table;
        table.tableId = 88;
        table.GT = 'H';
        table.PType = 'N';
        table.MT = 'P';
        table.seats = 6;
        table.name = "Switch table";
        table.smallBlind = 50;
        table.bigBlind = 100;
        model->tablesStore().applyTableInfo(table);
        window = std::make_unique<SwitchedTableDialog>(model.get(), pump.get(), nullptr, table);
        window->setDeleteWhenFinished(false);
        window->setOption(gui::goAnimation, false);
        window->setOption(gui::goAutoPostBlinds, postsBlinds);
        window->openTable(table, 0, false);
        window->createTopLevel(nullptr);
        ASSERT_TRUE(window->isCreated());
        auto state = std::make_shared<CClientGameState>(6);
        state->tableId = 88;
        state->gameId = 1;
        state->gameType = 'H';
        state->tableState = 0;
        for (std::uint32_t i = 0; i < 3; ++i) {
            state->seats[i].id = 501 + i;
            state->seats[i].nk = i == 0 ? "Me" : "Other";
            state->seats[i].stack = 5000;
        }
        state->clientIdx = 0;
        if (edit)
            edit(*state);
        window->gameData()->drawingState = state;
        window->show(true);
        refresh();
    }
    // What the room's next step does to the boxes.
    void refresh() {
        window->playParts().updateOptionBoxes();
        window->preActions().update();
        window->actionArea().setActionControls(false);
        vztest::settle();
    }
    void close() {
        if (window)
            window->destroyWindow();
        window.reset();
        vztest::settle();
    }

    // Every text the window's controls hold, shown or kept for later.
    QSet<QString> texts() const {
        QSet<QString> all;
        QWidget* top = window->qtWidget();
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            scl::IWindow* control = scl::IWindow::fromQObject(widget);
            if (control && widget->window() == top)
                all << QString::fromUtf8(control->text().c_str()).trimmed();
        }
        all.remove(QString());
        return all;
    }
    // Whether a shown control of the window reads this text.
    bool shows(const char* text) const {
        QWidget* top = window->qtWidget();
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            scl::IWindow* control = scl::IWindow::fromQObject(widget);
            if (control && widget->isVisibleTo(top) &&
                QString::fromUtf8(control->text().c_str()).trimmed() == QString::fromUtf8(text))
                return true;
        }
        return false;
    }

    std::unique_ptr<SwitchedTableDialog> window;
};

// English to German and back, each switch against windows opened in either language: no
// text of the language left stays in the window, shown or kept for later, between hands with
// the blind boxes ("You will post a blind to play now" stayed under the table, as the box's
// help line) and while another player acts.
TEST_F(TableLanguageSwitchTest, ASwitchedWindowKeepsNoTextOfTheLanguageLeft) {
    const auto othersTurn = [](CClientGameState& state) {
        state.tableState = 1;
        state.roundN = 1;
        state.activeIdx = 1;
        state.flags |= state_flags::kA;
        state.maxBet = 200;
        for (CardCode i = 0; i < 3; ++i) {
            state.seats[i].flags = seat_flags::kDealt;
            state.seats[i].cards =
                CCardsSet(std::vector<CardCode>{CardCode(10 + i), CardCode(20 + i)});
        }
        state.seats[2].bet = 200;
    };
    const struct {
        const char* name;
        bool postsBlinds;
        StateEdit edit;
        const char* english;
        const char* german;
    } cases[] = {
        {"posting his blinds", true, nullptr, "You will post a blind to play now",
         "Sie setzen einen Blind, um sofort zu spielen"},
        {"waiting for the big blind", false, nullptr, "You will play from the big blind",
         "Sie spielen ab dem Big Blind"},
        {"another player acting", true, othersTurn, "Fold", "Passen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSet<QString> opened[2];
        const char* codes[] = {"", "de"};
        for (int language = 0; language < 2; ++language) {
            speak(codes[language]);
            open(c.postsBlinds, c.edit);
            opened[language] = texts();
            close();
        }
        speak("");
        open(c.postsBlinds, c.edit);
        ASSERT_TRUE(shows(c.english));
        for (const int language : {1, 0}) {
            SCOPED_TRACE(codes[language]);
            speak(codes[language]);
            window->onLocaleChanged();
            refresh();
            EXPECT_TRUE(shows(language == 1 ? c.german : c.english));
            QSet<QString> left = texts() & opened[1 - language];
            left -= opened[language];
            EXPECT_EQ(QStringList(left.values()).join("; ").toStdString(), "");
        }
        close();
    }
}

}  // namespace vztest::tablelanguageswitch
