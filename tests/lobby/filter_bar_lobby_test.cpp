// The main lobby's own Chinese tables filter bar with its blinds popup open over the lobby (the
// base skin gives the cash tables the combined panel, the Chinese tables the bar).

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "../app/app_test_support.h"
#include "lobby/filterpanels/CriterionPopups.h"
#include "lobby/filterpanels/FilterBars.h"
#include "lobby/mainlobby/MainLobby.h"
#include "tests/support/TestPaths.h"

namespace {

using Zevaz::forms::CChineseTablesFilterPanel;

// The program's main lobby shown with the base skin, given to body; it goes before the program
// stops.
template <class Body>
void withShownLobby(Body body) {
    vztest::RecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    ASSERT_TRUE(manager.startApp(false, true));
    {
        Zevaz::forms::CMainLobby lobby(manager);
        lobby.createTopLevel(nullptr);
        ASSERT_TRUE(lobby.isCreated());
        lobby.show(true);
        body(lobby);
    }
    manager.stopApp();
}

TEST(FilterBarInTheLobby, TheChineseTablesBarOpensItsBlindsPopupOverTheLobby) {
    withShownLobby([](Zevaz::forms::CMainLobby& lobby) {
        // The Chinese page: the lobby shows its own bar over the Chinese tables filter.
        lobby.tabs().gameTypeTab(13)->click();
        auto* made = dynamic_cast<CChineseTablesFilterPanel*>(lobby.sectionFilters().filterPanel(
            Zevaz::forms::CLobbySectionFilters::kChineseFilterPlace));
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->filter, Zevaz::utils::TTFilterTables::chineseTablesInstance());
        Zevaz::utils::TTFilterTables& filter =
            *Zevaz::utils::TTFilterTables::chineseTablesInstance();
        const Zevaz::utils::TTSignedSet stakesBefore = filter.stakeTypes;
        filter.stakeTypes = {2};
        made->refreshFromFilter();
        made->barButton("/btn_blinds")->click();
        ASSERT_NE(made->popup(), nullptr);
        EXPECT_EQ(made->popup()->panelForm().formWindow()->getParent(true),
                  static_cast<Zevaz::scl::IWindow*>(&lobby));
        if (auto* dialog = dynamic_cast<Zevaz::gui::IZevazDialog*>(made->popup()))
            if (dialog->groupAnimator() && dialog->groupAnimator()->animator())
                dialog->groupAnimator()->animator()->abort();
        vztest::settle();
        // The popup opens right below the bar, wherever the lobby's layout put the bar.
        QWidget* bar = made->qtWidget();
        const QPoint barBottom = bar->mapTo(lobby.qtWidget(), QPoint(0, bar->height()));
        QWidget* popup = made->popup()->panelForm().formWindow()->qtWidget();
        EXPECT_EQ(popup->mapTo(lobby.qtWidget(), QPoint(0, 0)).y(), barBottom.y());
        const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
        QDir().mkpath(dir);
        EXPECT_TRUE(lobby.qtWidget()->grab().toImage().save(dir + "/filter_lobby_chinese_bar.png"));
        filter.stakeTypes = stakesBefore;
        // The lobby goes with the popup still open: the bar and its popup go with it.
    });
}

// Every popup of the sit-and-go bar opens under the button that opened it, within the bar's
// width, and nothing the lobby shows lies over it: the skin places the popups for the tournaments
// bar's buttons, so the game-type popup stood far to the right of its button and the money popup
// under the banner beside the lists, its caption and choices hidden.
TEST(FilterBarInTheLobby, EverySitAndGoPopupOpensUnderItsButtonAboveTheLobby) {
    withShownLobby([](Zevaz::forms::CMainLobby& lobby) {
        lobby.tabs().gameTypeTab(33)->click();
        vztest::settle();
        auto* bar = dynamic_cast<Zevaz::forms::CSitAndGoTournamentsFilterPanel*>(
            lobby.sectionFilters().filterPanel(
                Zevaz::forms::CLobbySectionFilters::kSitAndGoFilterPlace));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->currenciesButton(), nullptr) << "the base skin asks for the money popup";
        QWidget* window = lobby.qtWidget();
        const auto endSlide = [bar] {
            auto* dialog = dynamic_cast<Zevaz::gui::IZevazDialog*>(bar->popup());
            if (dialog && dialog->groupAnimator() && dialog->groupAnimator()->animator())
                dialog->groupAnimator()->animator()->abort();
        };
        for (Zevaz::scl::IButton* button :
             {bar->barButton("/btn_state"), bar->barButton("/btn_game_type"),
              bar->barButton("/btn_buy_in"), bar->barButton("/btn_players"),
              bar->currenciesButton()}) {
            ASSERT_NE(button, nullptr);
            SCOPED_TRACE(
                button->window().qtWidget()->property("skinPath").toString().toStdString());
            button->click();
            ASSERT_NE(bar->popup(), nullptr);
            endSlide();
            vztest::settle();
            QWidget* popup = bar->popup()->panelForm().formWindow()->qtWidget();
            QWidget* opener = button->window().qtWidget();
            QWidget* barWidget = bar->qtWidget();
            const int barRight = barWidget->mapTo(window, QPoint(barWidget->width(), 0)).x();
            const QPoint at = popup->mapTo(window, QPoint(0, 0));
            EXPECT_EQ(at.x(),
                      std::min(opener->mapTo(window, QPoint(0, 0)).x(), barRight - popup->width()));
            EXPECT_LE(at.x() + popup->width(), barRight) << "over the list, clear of the column";
            // Its caption button and its corners show the popup's own controls.
            for (const QPoint& inside :
                 {QPoint(popup->width() / 2, 12), QPoint(3, popup->height() - 3),
                  QPoint(popup->width() - 3, popup->height() - 3)}) {
                QWidget* shown = window->childAt(popup->mapTo(window, inside));
                EXPECT_TRUE(shown == popup || popup->isAncestorOf(shown))
                    << inside.x() << "," << inside.y() << " shows "
                    << (shown ? shown->property("skinPath").toString().toStdString() : "nothing");
            }
            button->click();  // a second click closes it
            EXPECT_TRUE(vztest::processUntil(
                [bar, &endSlide] {
                    endSlide();
                    return bar->popup() == nullptr;
                },
                5000));
        }
    });
}

}  // namespace

// The cash games row's ten tabs lie side by side within the lists' width, as every other row
// of game-type tabs: the last, Fast Fold, stood three pixels past the filter bar and the list
// below it.
TEST(FilterBarInTheLobby, TheCashGamesTabsLieWithinTheListsWidth) {
    withShownLobby([](Zevaz::forms::CMainLobby& lobby) {
        ASSERT_NE(lobby.tabs().gameTypeTab(45), nullptr);
        lobby.tabs().gameTypeTab(45)->click();
        vztest::settle();
        QWidget* top = lobby.qtWidget();
        const auto inLobby = [top](QWidget* w) {
            return QRect(w->mapTo(top, QPoint()), w->size());
        };
        QRect lists;
        std::vector<QRect> tabs;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            const QString path = w->property("skinPath").toString();
            if (path.endsWith("/st-filter-background"))
                lists = inLobby(w);
            else if (path.contains("/gtype_tabs/") && path.endsWith("_out_of_10"))
                tabs.push_back(inLobby(w));
        }
        ASSERT_FALSE(lists.isNull()) << "the filter bar shows";
        ASSERT_EQ(tabs.size(), 10u);
        std::sort(tabs.begin(), tabs.end(),
                  [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_GE(tabs[i].left(), lists.left()) << i;
            EXPECT_LE(tabs[i].right(), lists.right()) << i;
            if (i > 0)
                EXPECT_GT(tabs[i].left(), tabs[i - 1].right()) << i;
        }
    });
}
