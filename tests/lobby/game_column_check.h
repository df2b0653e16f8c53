#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <string>

#include "controls/grid/Grid.h"
#include "game/format/ILocalizedTexts.h"
#include "lobby/lists/ListPresentation.h"

namespace vztest {

// A tables list's Game column reads each game's name whole at the list's size: every game of
// the hold'em, omaha, stud, draw, pineapple, six-plus, Chinese and mixed families. Only the
// open-face variants' names, longer than any column a list has room for, may end short; the
// cell's tool tip reads them whole.
inline void expectGameColumnReadsEveryGame(Zevaz::scl::CGrid& grid) {
    const char families[] = "HJ6OPXG23Y4STRD1BECQNK#FUILM";
    const std::string openFaceVariants = "UILM";
    const Zevaz::CGlobalLocalizedTexts texts;
    ASSERT_TRUE(grid.isCreated());
    const int column = grid.columnIndex("game");
    ASSERT_GE(column, 0);
    QTableView* view = grid.view();
    // What the cell's painter leaves for the text: the item margins and the skin's padding.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = view->horizontalHeader()->sectionSize(column) - 2 * margin -
                     2 * std::max(0, grid.cellTextPadding());
    const QFontMetrics metrics(view->font());
    for (const char* letter = families; *letter; ++letter) {
        const kel::base::CStringUtf8 name = Zevaz::utils::listGameName(*letter, texts);
        const int width = metrics.horizontalAdvance(QString::fromUtf8(name.c_str()));
        if (openFaceVariants.find(*letter) == std::string::npos)
            EXPECT_LE(width, room) << name.c_str();
    }
}

}  // namespace vztest
