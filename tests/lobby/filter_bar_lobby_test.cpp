// The tables filter bar placed in the main lobby as the lobby's panel factory places it, with
// its blinds popup open over the lobby.

#include <gtest/gtest.h>

#include <QDir>

#include <memory>

#include "../app/app_test_support.h"
#include "lobby/filterpanels/CriterionPopups.h"
#include "lobby/filterpanels/FilterBars.h"
#include "lobby/mainlobby/MainLobby.h"

namespace {

using Zevaz::forms::CTablesFilterPanel;

TEST(FilterBarInTheLobby, TheTablesBarOpensItsBlindsPopupOverTheLobby) {
    vztest::RecordingWindows windows;
    vztest::Installation installation{1, true};
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    ASSERT_TRUE(manager.startApp(false, true));
    {
        Zevaz::forms::CMainLobby lobby(manager);
        lobby.createTopLevel(nullptr);
        ASSERT_TRUE(lobby.isCreated());
        Zevaz::utils::TTFilterTables filter("LobbyBarTables");
        filter.reset();
        filter.stakeTypes = {2};
        int changes = 0;
        auto* made = new CTablesFilterPanel(manager.dataModel(), manager.notificationPump(),
                                            [&](Zevaz::utils::TTFilter*) { ++changes; });
        Zevaz::gui::IZevazPanel* placed = lobby.createPanel(
            &lobby, [made] { return made; }, true, true);
        ASSERT_EQ(placed, made);
        placed->panelForm().formWindow()->show(true);
        made->setFilter(&filter);
        lobby.show(true);
        made->barButton("/btn_blinds")->click();
        ASSERT_NE(made->popup(), nullptr);
        EXPECT_EQ(made->popup()->panelForm().formWindow()->getParent(true),
                  static_cast<Zevaz::scl::IWindow*>(&lobby));
        if (auto* dialog = dynamic_cast<Zevaz::gui::IZevazDialog*>(made->popup()))
            if (dialog->groupAnimator() && dialog->groupAnimator()->animator())
                dialog->groupAnimator()->animator()->abort();
        vztest::settle();
        const QString dir = QStringLiteral(VZ_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(lobby.qtWidget()->grab().toImage().save(dir + "/filter_lobby_tables_bar.png"));
        Zevaz::gui::CWidgetZevazDialog::deletePanel(placed);
        EXPECT_EQ(changes, 0) << "a popup closed with its bar reports nothing";
    }
    manager.stopApp();
}

}  // namespace
