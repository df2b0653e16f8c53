// The tournament line of a table window's caption.

#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

TEST_F(TableWindowTest, TournamentCaptionsCarryTheLevelStatics) {
    auto cash = open(cashTable(83));
    ASSERT_TRUE(cash->isCreated()) << cash->error;
    CStringUtf8 caption = "Table";
    EXPECT_STREQ(cash->captions().captionLevelText(caption).c_str(), "Table");
    // The blinds format: %2 and %4 are the current and next blinds (empty here), "%%" a percent
    // sign, an unknown placeholder its digit.
    EXPECT_STREQ(cash->captions().formatTableText("%1 %2|%3 %4 %% %7", "now", "next").c_str(),
                 "now |next  % 7");
    cash->destroyWindow();

    // A tournament table's own caption is empty: the level line opens the text, with no line
    // break before it, which the one-line caption showed as a blank before "Level:".
    CTableInfoPermanent table = cashTable(85);
    table.tour = 55;
    auto tournament = open(table);
    ASSERT_TRUE(tournament->isCreated()) << tournament->error;
    Zevaz::scl::IWindow* levelTitle = tournament->findChildById(11636);
    ASSERT_NE(levelTitle, nullptr);
    levelTitle->show(true);
    CStringUtf8 empty;
    const CStringUtf8 text = tournament->captions().captionLevelText(empty);
    EXPECT_TRUE(text.startsWith("Level:")) << text.c_str();
    EXPECT_NE(std::string(text.c_str()).find("\nBlinds:"), std::string::npos) << text.c_str();
    CStringUtf8 named = "Final";
    EXPECT_TRUE(tournament->captions().captionLevelText(named).startsWith("Final\nLevel:"));
    tournament->destroyWindow();
}

}  // namespace vztest::tablewindow
