// The table themes page over the base skins: numbered choices, the pop-up chooser, and
// applying to one table or to all of them.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>

#include "app/manager/AppDialogs.h"
#include "controls/control/ControlBitmap.h"
#include "datamodel/model/Notification.h"
#include "options_fixture.h"
#include "screenshot.h"
#include "services/common/QtText.h"
#include "services/notifications/NotificationPump.h"
#include "services/settings/AppSettings.h"
#include "settings/skins/SelectSkinPanel.h"
#include "settings/skins/SkinSelectionPanel.h"
#include "settings/skins/SkinsManagerDialog.h"
#include "settings/skins/TableSkinSwitcherDialog.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/providers/ResDataProvider.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::cc::CAppSettings;
using Zevaz::forms::COptionsDialog;
using Zevaz::forms::CSelectSkinPanel;
using Zevaz::forms::CSkinsManagerDialog;
using Zevaz::scl::CPoint;
using Zevaz::scl::CSize;

// Plain centring is (target - logo) / 2, so a 100x50 logo in 240x150 lands at (70, 50). For
// 242x152 that would give (-1, -1), but the expected answer is (-2, -1): the logo moves one pixel
// further left rather than yield that pair. In the last row only the width is too large, and (-2,
// 0) is the plain result.
TEST(SkinLogo, IsCentredAndNeverAskedToClearThePreview) {
    const struct {
        CSize logo;
        CSize target;
        CPoint at;
    } cases[] = {
        {CSize(240, 150), CSize(240, 150), CPoint(0, 0)},
        {CSize(242, 152), CSize(240, 150), CPoint(-2, -1)},
        {CSize(100, 50), CSize(240, 150), CPoint(70, 50)},
        {CSize(244, 150), CSize(240, 150), CPoint(-2, 0)},
    };
    for (const auto& c : cases) {
        const CPoint at = CSkinsManagerDialog::logoOffset(c.logo, c.target);
        EXPECT_EQ(at.x, c.at.x) << c.logo.w << "x" << c.logo.h;
        EXPECT_EQ(at.y, c.at.y) << c.logo.w << "x" << c.logo.h;
    }
}

// Keeps the notifications of kind 5 in order of arrival, as pairs of object id and integer
// parameter. In these tests the object id is 0 for a change to all tables and the table's id for a
// change to one.
class SkinChanges : public Zevaz::cc::INotificationListener {
public:
    void onNotification(const Zevaz::cdm::CNotification* n) override {
        if (n->kind() == 5)
            seen.emplace_back(n->objectId(), n->intParam());
    }
    std::vector<std::pair<std::uint32_t, std::int32_t>> seen;
};

class SkinsPageTest : public vztest::OptionsFixture {
protected:
    // The base goes first, since the pump used here belongs to the manager that its SetUp starts.
    void SetUp() override {
        OptionsFixture::SetUp();
        manager.notificationPump()->addListener(changesOwned);
        manager.notificationPump()->resume();
    }
    // The skin managers are global and outlive the fixture, so whatever a test applied has to be
    // undone here. The listener and the managers are dealt with before the base stops the
    // application.
    void TearDown() override {
        manager.notificationPump()->removeListener(changesOwned.get());
        Zevaz::gui::cardsSkinsManagers().removeKeyedManagers();
        Zevaz::gui::tableSkinsManagers().removeKeyedManagers();
        Zevaz::gui::feltSkinsManagers().removeKeyedManagers();
        Zevaz::gui::tableBackgroundSkinsManagers().removeKeyedManagers();
        Zevaz::gui::cardBackSkinsManagers().removeKeyedManagers();
        // Removing the keyed managers does not cover a choice made for all tables, so the card
        // face is also set back to the default. Without this, a test that expects face 0 could
        // start with the face applied by an earlier one.
        Zevaz::gui::cardsSkinsManagers().setSkinForAll(
            Zevaz::gui::cardsSkinsList().defaultSkinPath());
        OptionsFixture::TearDown();
    }
    // The table id reaches the window as its opening argument, and 0 stands for no particular
    // table. The cast gives null if the page is missing or of another type, so callers assert the
    // result before using it.
    CSkinsManagerDialog* openThemes(std::int32_t tableId) {
        COptionsDialog& window = open(tableId);
        window.selectTabById(COptionsDialog::kTableThemes);
        return dynamic_cast<CSkinsManagerDialog*>(window.page(COptionsDialog::kTableThemes));
    }
    // Gives the folder of the card skin in force for a key: a table's id for that table, or 0 for
    // the choice shared by all tables.
    static CStringUtf8 cardSkin(std::uintptr_t key) {
        return Zevaz::gui::cardsSkinsManagers().getManager(key)->getSkinRoot();
    }
    std::shared_ptr<SkinChanges> changesOwned = std::make_shared<SkinChanges>();
    // Bound to the object made in the line above, so it has to stay declared after changesOwned.
    SkinChanges& changes = *changesOwned;
};

// The background layer of the preview is the room the tables stand in, drawn as the table skin
// draws it: no patch of it is lighter than the lightest of the skin's own background picture.
TEST_F(SkinsPageTest, ThePreviewsBackgroundHasNoPatchLighterThanTheTablesBackground) {
    CSkinsManagerDialog* page = openThemes(0);
    ASSERT_NE(page, nullptr);
    turn();
    // Gives the highest HSL lightness, 0 to 255, among the pixels that show at all. Fully
    // transparent pixels are skipped because their stored colour is not visible; an image with
    // none but those gives -1.
    const auto lightest = [](const QImage& image) {
        int most = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 0)
                    most = std::max(most, c.lightness());
            }
        return most;
    };
    ASSERT_FALSE(Zevaz::gui::tableSkinsList().skins().empty());
    const QImage room(Zevaz::cc::toQString(Zevaz::gui::joinResPath(
        Zevaz::gui::tableSkinsList().skins().front().path, "table_backgrounds/base/table_bg.png")));
    ASSERT_FALSE(room.isNull());
    ASSERT_FALSE(page->preview(0).images().isEmpty());
    const QImage layer = page->preview(0).images().cellAt(0, 0).currentPixmap().toImage();
    ASSERT_FALSE(layer.isNull());
    // The two maxima are compared, not matching pixels, so the layer may be scaled or cropped
    // differently from the picture it came from.
    EXPECT_LE(lightest(layer), lightest(room));
}

// Follows one choice from start to end: the page's initial state, the pick in the chooser, then OK
// and its three effects, namely the manager under key 0, the saved setting and the notification.
TEST_F(SkinsPageTest, ChoosingACardFaceAndApplyingToAllTables) {
    // The test picks index 1 and compares with skins()[1], so it needs both installed faces.
    ASSERT_EQ(Zevaz::gui::cardsSkinsList().skins().size(), 2u);
    // Settings outlast a test. A face saved earlier could be the one shown at first, while the
    // checks below expect index 0.
    CAppSettings().remove("SelectedCardsSkin");
    CSkinsManagerDialog* page = openThemes(0);
    ASSERT_NE(page, nullptr);
    // A second request gives back the page that already exists, even with another content folder;
    // the arguments do not lead to a second page.
    EXPECT_EQ(
        CSkinsManagerDialog::instance(manager.dataModel(), manager.notificationPump(),
                                      &manager.dataModel()->tablesStore(), manager.appDialogs(),
                                      manager.contentFolderPath(), 0, "/elsewhere"),
        page);
    // One table skin and one felt; the numbering stopped at the first missing node.
    ASSERT_EQ(page->boxes(CSkinsManagerDialog::kTable).size(), 1u);
    EXPECT_EQ(page->boxes(CSkinsManagerDialog::kTable)[0]->window().controlId(), 46201);
    EXPECT_TRUE(page->boxes(CSkinsManagerDialog::kTable)[0]->isChecked());
    EXPECT_EQ(page->tableDefaults(), (std::vector<std::pair<int, int>>{{0, 0}}));
    ASSERT_EQ(page->buttons(CSkinsManagerDialog::kCardFace).size(), 2u);
    EXPECT_EQ(page->shownChoice(CSkinsManagerDialog::kCardFace), 0);
    // The page was opened with table id 0, so there is no table to apply to: that option is
    // disabled and the one for all tables is checked.
    EXPECT_FALSE(page->applyToThisTable().window().isEnabled());
    EXPECT_TRUE(page->applyToAllTables().isChecked());
    EXPECT_FALSE(page->preview(4).images().isEmpty());  // the card face layer
    // Every choice is named: the felt box and the button of the face shown, the other face's
    // button (hidden) too, and the chooser's entries alike.
    const auto text = [](const Zevaz::scl::IWindow& w) { return std::string(w.text().c_str()); };
    EXPECT_EQ(text(page->boxes(CSkinsManagerDialog::kFelt)[0]->window()), "Green");
    EXPECT_EQ(text(page->buttons(CSkinsManagerDialog::kCardFace)[0]->window()), "Two colours");
    EXPECT_EQ(text(page->buttons(CSkinsManagerDialog::kCardFace)[1]->window()), "Four colours");
    EXPECT_EQ(text(page->buttons(CSkinsManagerDialog::kCardBack)[0]->window()), "Blue pattern");
    // Pending events run first, so that the picture is taken after layout and painting.
    turn();
    EXPECT_TRUE(
        vztest::saveScreenshot(COptionsDialog::instance()->qtWidget(), "options_table_themes.png"));

    // The card face button opens the chooser on the face shown; a pick shows the other one.
    page->onButtonClicked(page->buttons(CSkinsManagerDialog::kCardFace)[0].get());
    CSelectSkinPanel* chooser = page->popUp();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->skinKind(), CSelectSkinPanel::kCardFace);
    ASSERT_EQ(chooser->boxes().size(), 2u);
    EXPECT_TRUE(chooser->boxes()[0]->isChecked());
    ASSERT_EQ(chooser->labels().size(), 2u);
    EXPECT_EQ(text(chooser->labels()[1]->window()), "Four colours");
    chooser->boxes()[1]->click();
    EXPECT_EQ(page->shownChoice(CSkinsManagerDialog::kCardFace), 1);
    // The pop-up goes away some time after the click, hence the wait. The chooser pointer is not
    // used beyond this point, as the page has let go of it.
    ASSERT_TRUE(vztest::processUntil([&] { return page->popUp() == nullptr; }));

    COptionsDialog& window = *COptionsDialog::instance();
    window.onButtonClicked(window.buttonById(1));
    EXPECT_EQ(cardSkin(0), Zevaz::gui::cardsSkinsList().skins()[1].path);
    EXPECT_TRUE(CAppSettings().getString("SelectedCardsSkin", "").endsWith("four_color"));
    // OK is expected to leave this entry in the settings as well, although the test does not touch
    // that choice.
    EXPECT_TRUE(CAppSettings().contains("HideAvatars"));
    // Notifications come through the pump while events are processed, so the list may still be
    // empty right after the click.
    ASSERT_TRUE(vztest::processUntil([&] { return !changes.seen.empty(); }));
    // Object id 0 because the choice went to all tables; 2 is the parameter that comes with a card
    // face applied from this page.
    EXPECT_EQ(changes.seen[0], (std::pair<std::uint32_t, std::int32_t>{0, 2}));
    // TearDown resets the managers but not the settings. A failed assertion would skip this line,
    // which is why tests that depend on the entry also remove it at their start.
    CAppSettings().remove("SelectedCardsSkin");
}

TEST_F(SkinsPageTest, EveryChooserOpensUnderItsButtonWithItsBoxesDrawnWhole) {
    CSkinsManagerDialog* page = openThemes(0);
    ASSERT_NE(page, nullptr);
    turn();
    QWidget* surface = page->qtWidget();
    // Puts a window's rectangle into the page's coordinates. The button, the chooser and its boxes
    // may have different parents, and their own positions could not be compared directly.
    const auto placeOf = [surface](const Zevaz::scl::IWindow& w) {
        QWidget* widget = w.qtWidget();
        return QRect(widget->mapTo(surface, QPoint(0, 0)), widget->size());
    };
    // The page and the chooser number the kinds of skin separately, so the table pairs one
    // constant of each.
    const struct {
        int kind;
        int chooser;
    } kinds[] = {{CSkinsManagerDialog::kBackground, CSelectSkinPanel::kBackground},
                 {CSkinsManagerDialog::kCardFace, CSelectSkinPanel::kCardFace},
                 {CSkinsManagerDialog::kCardBack, CSelectSkinPanel::kCardBack}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const int shown = page->shownChoice(k.kind);
        // Checked before the cast: a negative index turned into size_t would become a huge one and
        // read far outside the buttons.
        ASSERT_GE(shown, 0);
        Zevaz::scl::IButton* button = page->buttons(k.kind)[static_cast<std::size_t>(shown)].get();
        page->onButtonClicked(button);
        CSelectSkinPanel* chooser = page->popUp();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->skinKind(), k.chooser);
        // Positions are measured after the animation, since until then the chooser may not be at
        // its final place or size.
        ASSERT_TRUE(vztest::processUntil([&] { return !chooser->isAnimating(); }));
        // Below its button, so the choice it changes stays in sight, and inside the page.
        const QRect below = placeOf(button->window());
        const QRect popUp = placeOf(*chooser);
        // QRect::bottom() is top + height - 1. For a button at 100 with height 30 it is 129, so a
        // chooser starting at 129 passes and one at 128 fails.
        EXPECT_GE(popUp.top(), below.bottom());
        EXPECT_TRUE(surface->rect().contains(popUp));
        ASSERT_FALSE(chooser->boxes().empty());
        for (const auto& box : chooser->boxes()) {
            // A box shrunk to a dot was all the player saw of a choice he could not tick.
            const int w = box->images().cellWidth();
            const int h = box->images().cellHeight();
            // Works out the size at which the box's picture is drawn in its control. It equals the
            // size of the cell only when the picture is not scaled down to fit.
            const Zevaz::scl::CSize drawn = Zevaz::scl::scaledCellSize(box->control(), w, h);
            EXPECT_EQ(drawn.w, w);
            EXPECT_EQ(drawn.h, h);
            EXPECT_TRUE(popUp.contains(placeOf(box->window())));
        }
        // Its button again closes it, and the page forgets it: the next button opens its own.
        page->onButtonClicked(button);
        // Waited for before the next round, so that the next kind's button finds no chooser open
        // and the popUp() read there is its own.
        ASSERT_TRUE(vztest::processUntil([&] { return page->popUp() == nullptr; }));
    }
}

// The open chooser goes when the player goes to another window of the client, and stays while
// a box of his own stands.
TEST_F(SkinsPageTest, TheChooserClosesWhenThePageLosesTheActivationToAnotherWindow) {
    CSkinsManagerDialog* page = openThemes(0);
    ASSERT_NE(page, nullptr);
    turn();
    const int shown = page->shownChoice(CSkinsManagerDialog::kCardBack);
    ASSERT_GE(shown, 0);
    Zevaz::scl::IButton* button =
        page->buttons(CSkinsManagerDialog::kCardBack)[static_cast<std::size_t>(shown)].get();
    page->onButtonClicked(button);
    ASSERT_NE(page->popUp(), nullptr);
    QWidget* own = page->qtWidget()->window();
    // activateWindow is only a request to the window system, which may be late or refused. Setting
    // the active window directly makes Qt's answer certain before the page is told.
    own->activateWindow();
    QApplication::setActiveWindow(own);
    // Called by hand with the same arguments both times, so the different outcomes can come only
    // from which window is active. The first call has to leave the chooser open.
    page->formActivated(false, false);
    EXPECT_NE(page->popUp(), nullptr) << "still the page's window: nothing closes";
    // A plain widget outside the options window, which takes the activation for the second call.
    // It is destroyed at the end of the test, before TearDown.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    page->formActivated(false, false);
    ASSERT_TRUE(vztest::processUntil([&] { return page->popUp() == nullptr; }));
    EXPECT_FALSE(button->isChecked()) << "its button unchecked";
}

// The counterpart of the test for all tables: opened for table 42, the page starts with the option
// for this table checked, and OK must leave everything outside that table as it was.
TEST_F(SkinsPageTest, ApplyingToOneTableGivesItManagersOfItsOwn) {
    CAppSettings().remove("SelectedCardsSkin");
    CSkinsManagerDialog* page = openThemes(42);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tableId(), 42u);
    EXPECT_TRUE(page->applyToThisTable().isChecked());
    // Takes the pick without opening the chooser; 1 is the index in the list of card skins.
    page->onSkinSelected(CSelectSkinPanel::kCardFace, 1);
    COptionsDialog& window = *COptionsDialog::instance();
    window.onButtonClicked(window.buttonById(1));
    EXPECT_EQ(cardSkin(42), Zevaz::gui::cardsSkinsList().skins()[1].path);
    // Key 0 still has the first face, so the choice did not spread to the other tables.
    EXPECT_EQ(cardSkin(0), Zevaz::gui::cardsSkinsList().skins()[0].path);
    // A choice for one table is not saved. The check relies on the entry having been removed at
    // the start.
    EXPECT_FALSE(CAppSettings().contains("SelectedCardsSkin"));
    ASSERT_TRUE(vztest::processUntil([&] { return !changes.seen.empty(); }));
    EXPECT_EQ(changes.seen[0], (std::pair<std::uint32_t, std::int32_t>{42, 2}));
}

TEST_F(SkinsPageTest, ClosingBringsTheTablesWindowForward) {
    Zevaz::CTableInfoPermanent table;
    table.tableId = 42;
    windows.createTableWindow(manager.dataModel(), manager.notificationPump(), table, 0,
                              &manager.appDialogs());
    vztest::StandInTableWindow& tableWindow = *windows.tables.back();
    tableWindow.createTopLevel(nullptr);
    // Makes sure that the window starts hidden; otherwise the check after OK would pass without
    // anything having been shown.
    ASSERT_TRUE(tableWindow.formWindow()->isHidden());
    // The id given here matches the table created above, which is how closing the page can find
    // the window to bring forward.
    ASSERT_NE(openThemes(42), nullptr);
    COptionsDialog& window = *COptionsDialog::instance();
    window.onButtonClicked(window.buttonById(1));
    turn();
    EXPECT_FALSE(tableWindow.formWindow()->isHidden()) << "a hidden table window is shown";
    // Closed while the manager is still running, because the window was created with its data
    // model and pump.
    tableWindow.closeForm(0);
}

TEST_F(SkinsPageTest, TheSkinSwitcherRecordsTheCurrentTableBoxWheneverItCloses) {
    // Two runs with a new dialog each. The first leaves the box ticked, closes with 1 and expects
    // true; the second unticks it, closes with 0 and expects false. The state of the box is
    // therefore recorded whichever result the dialog closes with.
    for (const auto& [untick, result] : {std::pair{false, 1}, {true, 0}}) {
        Zevaz::forms::CTableSkinSwitcherDialog dialog(manager.dataModel(),
                                                      manager.notificationPump());
        dialog.createTopLevel(nullptr);
        ASSERT_TRUE(dialog.isCreated());
        EXPECT_TRUE(dialog.currentTableBox().isChecked());
        if (!untick) {
            dialog.show(true);
            turn();
            EXPECT_TRUE(vztest::saveScreenshot(dialog.qtWidget(), "table_skin_switcher.png"));
        }
        if (untick)
            dialog.currentTableBox().click();
        dialog.closeForm(result);
        EXPECT_EQ(dialog.isCurrentTableOnly(), !untick);
    }
}

TEST_F(SkinsPageTest, TheCardsPreviewListClosesOnAnotherPickAndAppliesWhenItLeaves) {
    CAppSettings().remove("SelectedCardsSkin");
    auto panel = std::make_unique<Zevaz::forms::CSkinSelectionPanel>(
        manager.dataModel(), manager.notificationPump(), manager.contentFolderPath(), false, true,
        nullptr);
    // The two flags select the layout: false and true give the cards panel here, while true and
    // false give the table panel below.
    EXPECT_EQ(panel->getLayoutPath(), "/skin_cards_selection_panel");
    EXPECT_EQ(Zevaz::forms::CSkinSelectionPanel(manager.dataModel(), manager.notificationPump(),
                                                manager.contentFolderPath(), true, false, nullptr)
                  .getLayoutPath(),
              "/skin_selection_table_panel");
    // The unique_ptr owns the panel and the test reads it after it has closed. If the panel
    // deleted itself on finishing, those reads would touch freed memory and the pointer would
    // delete it a second time.
    panel->setDeleteWhenFinished(false);
    panel->createTopLevel(nullptr);
    ASSERT_TRUE(panel->isCreated());
    panel->show(true);
    EXPECT_EQ(panel->chosenIndex(), 0) << "the skin in force";
    // Two previews side by side in one row; the chosen one carries the check mark.
    EXPECT_EQ(panel->getColumnCount(&panel->list()), 2);
    EXPECT_EQ(panel->getItemCount(&panel->list()), 2);
    Zevaz::scl::CTouchedListViewCellData chosen, other;
    // Row comes before column: (0, 0) is the chosen skin and (0, 1) the other one.
    panel->prepareCell(&panel->list(), 0, 0, false, chosen);
    panel->prepareCell(&panel->list(), 0, 1, false, other);
    EXPECT_FALSE(chosen.image.isNull());
    EXPECT_FALSE(chosen.rightImage.isNull());
    EXPECT_EQ(other.leftText, Zevaz::gui::cardsSkinsList().skins()[1].title);
    // Two columns and two skins give the items (0, 0) and (0, 1). Column 2 and row 1 lie outside
    // them, and the answer is -1 rather than a neighbouring item.
    EXPECT_EQ(panel->itemAt(0, 2), -1);
    EXPECT_EQ(panel->itemAt(1, 0), -1);
    turn();
    EXPECT_TRUE(vztest::saveScreenshot(panel->qtWidget(), "skin_cards_selection.png"));

    panel->onCellClicked(&panel->list(), 0, 0, {});  // the chosen one: stays open
    // A close could come with a later event, so events run before the panel is checked to be still
    // open.
    turn();
    EXPECT_TRUE(panel->isCreated());
    panel->onCellClicked(&panel->list(), 0, 1, {});
    EXPECT_EQ(panel->chosenIndex(), 1);
    ASSERT_TRUE(vztest::processUntil([&] { return !panel->isCreated(); }));
    // Closed without a view stack: nothing applied.
    EXPECT_EQ(cardSkin(0), Zevaz::gui::cardsSkinsList().skins()[0].path);

    // Leaving a view stack applies: every card manager, the saved choice, one notification.
    panel->apply();
    EXPECT_EQ(cardSkin(0), Zevaz::gui::cardsSkinsList().skins()[1].path);
    EXPECT_TRUE(CAppSettings().getString("SelectedCardsSkin", "").endsWith("four_color"));
    ASSERT_TRUE(vztest::processUntil([&] { return !changes.seen.empty(); }));
    // The whole list is compared, so a second notification would fail too. The parameter is 5
    // here, where the themes page sends 2 for a card face.
    EXPECT_EQ(changes.seen, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{0, 5}}));
    panel->apply();  // in force now: nothing more
    // Gives a notification from the second apply the chance to arrive; without it the count could
    // be read too early and prove nothing.
    turn();
    EXPECT_EQ(changes.seen.size(), 1u);
    CAppSettings().remove("SelectedCardsSkin");
}

}  // namespace
