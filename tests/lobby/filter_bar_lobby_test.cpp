// The main lobby's own Chinese tables filter bar with its blinds popup open over the lobby (the
// base skin gives the cash tables the combined panel, the Chinese tables the bar).

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include <memory>

#include "../app/app_test_support.h"
#include "lobby/filterpanels/CriterionPopups.h"
#include "lobby/filterpanels/FilterBars.h"
#include "lobby/mainlobby/MainLobby.h"
#include "tests/support/TestPaths.h"

namespace {

using Zevaz::forms::CChineseTablesFilterPanel;

TEST(FilterBarInTheLobby, TheChineseTablesBarOpensItsBlindsPopupOverTheLobby) {
    vztest::RecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    ASSERT_TRUE(manager.startApp(false, true));
    {
        Zevaz::forms::CMainLobby lobby(manager);
        lobby.createTopLevel(nullptr);
        ASSERT_TRUE(lobby.isCreated());
        lobby.show(true);
        // The Chinese page: the lobby shows its own bar over the Chinese tables filter.
        lobby.gameTypeTab(13)->click();
        auto* made = dynamic_cast<CChineseTablesFilterPanel*>(
            lobby.filterPanel(Zevaz::forms::CMainLobby::kChineseFilterPlace));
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
    }
    manager.stopApp();
}

}  // namespace
