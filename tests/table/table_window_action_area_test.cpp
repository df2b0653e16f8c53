// The action area of a table window built from the base table skin: where its buttons lie,
// packed from the left or at the skin's places, as the skin chooses.

#include "skins/managers/SkinsManagers.h"
#include "table/window/TableActionArea.h"
#include "tests/table/table_window_fixture.h"

namespace vztest::tablewindow {

TEST_F(TableWindowTest, LeftAlignedActionButtonsCloseTheGaps) {
    auto window = open(cashTable(82));
    ASSERT_TRUE(window->isCreated()) << window->error;
    const auto& buttons = window->commonControls().actionButtons();
    ASSERT_GE(buttons.size(), 3u);
    scl::IWindow& first = buttons[0]->actionButton()->window();
    scl::IWindow& second = buttons[1]->actionButton()->window();
    scl::IWindow& third = buttons[2]->actionButton()->window();
    ASSERT_EQ(first.getFrameRect().y, second.getFrameRect().y);
    ASSERT_EQ(second.getFrameRect().y, third.getFrameRect().y);
    const scl::CPosition secondPlace = second.getFrameRect();
    first.show(true);
    third.show(true);
    window->actionArea().setAlignment(0);
    window->actionArea().layoutButtons();
    EXPECT_EQ(third.getFrameRect().x, secondPlace.x) << "the third takes the hidden one's place";
    EXPECT_LT(first.getFrameRect().x, secondPlace.x) << "the first stays where it was";
    // Right alignment puts every button back where the skin has it.
    window->actionArea().setAlignment(2);
    window->actionArea().layoutButtons();
    EXPECT_GT(third.getFrameRect().x, secondPlace.x);
    window->destroyWindow();
}

// The layout's "action-buttons-alignment": "left" packs the buttons, "right" keeps the
// skin's places, any other text (a capital letter too) leaves the centre alignment.
TEST_F(TableWindowTest, TheSkinChoosesTheActionButtonsAlignment) {
    const struct {
        const char* attribute;
        int alignment;
    } cases[] = {{nullptr, 1}, {"left", 0}, {"right", 2}, {"center", 1}, {"Right", 1}};
    std::uint32_t id = 980;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute ? c.attribute : "none");
        ++id;
        if (c.attribute)
            useEditedSkin(id, [&](QString& text) {
                text.replace(QStringLiteral("<table>"),
                             QStringLiteral("<table action-buttons-alignment=\"%1\">")
                                 .arg(QString::fromUtf8(c.attribute)));
            });
        auto window = open(cashTable(id));
        ASSERT_TRUE(window->isCreated()) << window->error;
        EXPECT_EQ(window->actionArea().alignment(), c.alignment);
        window->destroyWindow();
        if (c.attribute) {
            gui::tableSkinsManagers().removeManager(id);
            m_editedTable = 0;
        }
    }
}

}  // namespace vztest::tablewindow
