#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/grid/Grid.h"
#include "game/format/ILocalizedTexts.h"
#include "lobby/lists/ListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "tests/support/room/RoomScript.h"

namespace vztest {

// A tables list's Game column reads each game's name whole at the list's size: every game of
// the hold'em, omaha, stud, draw, pineapple, six-plus, Chinese and mixed families. Only the
// open-face variants' names, longer than any column a list has room for, may end short; the
// cell's tool tip reads them whole.
// What a column's cells leave for their text: the item margins and the skin's padding; -1 for
// a column the grid lacks.
inline int columnTextRoom(Zevaz::scl::CGrid& grid, const char* id) {
    const int column = grid.columnIndex(id);
    if (column < 0)
        return -1;
    QTableView* view = grid.view();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->horizontalHeader()->sectionSize(column) - 2 * margin -
           2 * std::max(0, grid.cellTextPadding());
}

inline void expectGameColumnReadsEveryGame(Zevaz::scl::CGrid& grid) {
    const char families[] = "HJ6OPXG23Y4STRD1BECQNK#FUILM";
    const std::string openFaceVariants = "UILM";
    const Zevaz::CGlobalLocalizedTexts texts;
    ASSERT_TRUE(grid.isCreated());
    const int room = columnTextRoom(grid, "game");
    ASSERT_GE(room, 0);
    const QFontMetrics metrics(grid.view()->font());
    for (const char* letter = families; *letter; ++letter) {
        const kel::base::CStringUtf8 name = Zevaz::utils::listGameName(*letter, texts);
        const int width = metrics.horizontalAdvance(QString::fromUtf8(name.c_str()));
        if (openFaceVariants.find(*letter) == std::string::npos)
            EXPECT_LE(width, room) << name.c_str();
    }
}

// A tournaments list's Game column reads whole the game of every tournament the room lists,
// limit and all ("Pot Limit Omaha Hi/Lo").
inline void expectGameTypeColumnReadsTheRoomsGames(Zevaz::scl::CGrid& grid) {
    const Zevaz::CGlobalLocalizedTexts texts;
    ASSERT_TRUE(grid.isCreated());
    const int room = columnTextRoom(grid, "game-type");
    ASSERT_GE(room, 0);
    const QFontMetrics metrics(grid.view()->font());
    std::vector<Zevaz::CTournamentInfo> tournaments = roomTournaments("");
    for (const Zevaz::CTournamentInfo& spin : roomSpinTournaments())
        tournaments.push_back(spin);
    const kel::base::CStringUtf8 column("game-type");
    for (const Zevaz::CTournamentInfo& t : tournaments) {
        const kel::base::CStringUtf8 name =
            Zevaz::utils::TournamentsListItemPresenter(&t, column, texts).cellText();
        EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(name.c_str())), room) << name.c_str();
    }
}

}  // namespace vztest
