// The chat settings page and the hot keys page of the options window.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "../skins/skin_fixture.h"
#include "app/manager/GameOptions.h"
#include "options_fixture.h"
#include "room_fixture.h"
#include "screenshot.h"
#include "services/settings/AppSettings.h"
#include "settings/pages/ChatSettingsPanel.h"
#include "settings/pages/FrameColors.h"
#include "settings/pages/HotKeysDialog.h"
#include "tests/support/ScopedConfig.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::cc::CAppSettings;
using Zevaz::forms::CChatSettingsPanel;
using Zevaz::forms::CHotKeysDialog;
using Zevaz::forms::COptionsDialog;

// Events handled in one round can queue further ones, so three rounds run before the picture is
// taken; otherwise it could show a page that is not laid out or painted yet.
void saveScreenshot(COptionsDialog& window, const char* name) {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(vztest::saveScreenshot(window.qtWidget(), name));
}

// Runs the chat page inside the real options window. Its settings go to the stored application
// settings, which outlive a page, so the tests that write chat keys clear them again at their end.
class ChatPageTest : public vztest::OptionsFixture {
protected:
    // The colour chooser is a global hook, and a test's lambda captures that test's locals by
    // reference. Resetting it here, even after a failed assertion, keeps a later test from calling
    // into variables that are gone.
    ~ChatPageTest() override { Zevaz::forms::setColorChooser(nullptr); }
    CChatSettingsPanel* openChat(COptionsDialog& window) {
        // Selecting the tab is what makes the page, so page() is asked afterwards. If the tab
        // holds a page of another type the cast gives null, which the tests assert on before use.
        window.selectTabById(COptionsDialog::kChatSettings);
        return dynamic_cast<CChatSettingsPanel*>(window.page(COptionsDialog::kChatSettings));
    }
    // Removing the keys is not the same as storing defaults: the page must find nothing stored to
    // take its own defaults. The pop-up choice is not covered, as it lives in the manager's game
    // options.
    static void clearChatKeys() {
        CAppSettings settings;
        for (const char* key :
             {CChatSettingsPanel::kTextSizeKey, CChatSettingsPanel::kTextWeightKey,
              CChatSettingsPanel::kShowTimeKey, CChatSettingsPanel::kEmoticonsKey,
              CChatSettingsPanel::kHideMessagesKey})
            settings.remove(key);
    }
};

// An absent value and an unknown one end differently: with nothing stored the lists show 12 and
// Normal, while a stored value without a matching item shows 8 and Light.
TEST_F(ChatPageTest, TheStoredTextStyleSelectsItsListItems) {
    const struct {
        const char* size;    // stored text size, null for none
        const char* weight;  // stored weight name, null for none
        const char* shownSize;
        const char* shownWeight;
    } cases[] = {
        {nullptr, nullptr, "12", "Normal"},
        {"13.7", "bold", "8", "Light"},  // 13 is no item; names match byte for byte
        {"16", "Bold", "16", "Bold"},
    };
    // This reference stays good through the loop, because a later open() reuses the same window
    // and just replaces its pages.
    COptionsDialog& window = open();
    for (const auto& c : cases) {
        // Each row starts with nothing stored; without this the null entries of a row would see
        // the values of the row before.
        clearChatKeys();
        if (c.size)
            CAppSettings().setDouble(CChatSettingsPanel::kTextSizeKey, std::stod(c.size));
        if (c.weight)
            CAppSettings().setString(CChatSettingsPanel::kTextWeightKey, c.weight);
        // The page reads the stored style when it is built, so the window is opened again after
        // the settings are written.
        open();
        CChatSettingsPanel* chat = openChat(window);
        ASSERT_NE(chat, nullptr);
        // The item texts are compared, not the indexes, so the check does not depend on where an
        // item stands in the list.
        EXPECT_EQ(chat->sizeList().itemText(chat->sizeList().currentIndex()), c.shownSize);
        EXPECT_EQ(chat->weightList().itemText(chat->weightList().currentIndex()), c.shownWeight);
        EXPECT_EQ(chat->example().window().text(), CChatSettingsPanel::kExampleText);
    }
    clearChatKeys();
}

// Two kinds of setting share this page. Size and weight are written by the selection handler
// itself and so survive Cancel; the switches wait in their boxes and are written by OK.
TEST_F(ChatPageTest, SizeAndWeightAreStoredAtOnceTheSwitchesOnOk) {
    clearChatKeys();
    COptionsDialog& window = open();
    CChatSettingsPanel* chat = openChat(window);
    ASSERT_NE(chat, nullptr);
    // Fresh: show time off, emoticons on, other players' messages shown.
    EXPECT_FALSE(chat->showTimeBox().isChecked());
    EXPECT_TRUE(chat->emoticonsBox().isChecked());
    EXPECT_FALSE(chat->hideMessagesBox().isChecked());
    // Logged out: the colour list is disabled and the colour boxes hidden.
    EXPECT_FALSE(chat->colorList().comboWindow()->isEnabled());
    // An assertion, not an expectation, because the next line indexes the first box.
    ASSERT_EQ(chat->colorBoxes().size(), 8u);
    EXPECT_FALSE(chat->colorBoxes()[0]->window().isVisible());
    // One entry more than there are colour boxes, 9 against 8: the last entry opens the colour
    // chooser, which the white colour test below relies on.
    EXPECT_EQ(chat->colorList().count(), 9);
    saveScreenshot(window, "options_chat_settings.png");

    // The handler is called directly with the chosen index, as a pick in the list would do: index
    // 3 is Bold here, and index 5 of the size list is 18.
    chat->onComboSelChanged(&chat->weightList(), 3);
    chat->onComboSelChanged(&chat->sizeList(), 5);
    EXPECT_EQ(CAppSettings().getString(CChatSettingsPanel::kTextWeightKey, ""), "Bold");
    EXPECT_EQ(CAppSettings().getDouble(CChatSettingsPanel::kTextSizeKey, 0), 18.0);
    // The example text takes the new size at once, so the player sees the choice before closing
    // the window.
    EXPECT_EQ(chat->example().window().font().size(), 18.0);
    chat->showTimeBox().click();
    window.onButtonClicked(window.buttonById(0));  // Cancel
    turn();
    EXPECT_EQ(CAppSettings().getString(CChatSettingsPanel::kTextWeightKey, ""), "Bold");
    // The key itself is asked for, not its value: Cancel must leave nothing stored, and a stored
    // false would look the same to getBool().
    EXPECT_FALSE(CAppSettings().contains(CChatSettingsPanel::kShowTimeKey));

    // A ticked box means the option is on.
    chat = openChat(open());
    // The earlier page went away with the cancelled window, so the pointer had to be fetched again
    // from the new one.
    ASSERT_NE(chat, nullptr);
    chat->showTimeBox().click();
    // Emoticons start on, so this click turns them off, while the click above turns show time on:
    // both directions are covered by one OK.
    chat->emoticonsBox().click();
    chat->popUpBox().setChecked(true, false);
    window.onButtonClicked(window.buttonById(1));
    // The fallback passed here and in the next line is the opposite of the expected value, so a
    // key that was not written fails the check.
    EXPECT_TRUE(CAppSettings().getBool(CChatSettingsPanel::kShowTimeKey, false));
    EXPECT_FALSE(CAppSettings().getBool(CChatSettingsPanel::kEmoticonsKey, true));
    EXPECT_TRUE(manager.gameOptions().option(Zevaz::gui::goDisablePopUpChatMessages));
    clearChatKeys();
}

// Opaque white counts as no choice even though the chooser reports success, so the example must
// keep the colour it had.
TEST_F(ChatPageTest, OpaqueWhiteFromTheColourDialogChangesNothing) {
    COptionsDialog& window = open();
    CChatSettingsPanel* chat = openChat(window);
    ASSERT_NE(chat, nullptr);
    std::uint32_t offered = 0;
    // Takes the place of the colour dialog: it notes the colour it was offered and returns white
    // as if the player had confirmed it.
    Zevaz::forms::setColorChooser([&](QWidget*, std::uint32_t initial, std::uint32_t& chosen) {
        offered = initial;
        chosen = 0xFFFFFFFFu;
        return true;
    });
    const Zevaz::scl::CFontInfo before = chat->example().window().font();
    // The last entry of the list is the one that opens the chooser rather than naming a colour.
    chat->onComboSelChanged(&chat->colorList(), chat->colorList().count() - 1);
    // Red sits in the lowest byte and the opacity in the highest, so opaque red is 0xFF0000FF.
    // This also proves that the chooser ran, since offered would still be 0 otherwise.
    EXPECT_EQ(offered, 0xFF0000FFu);  // starts on red
    EXPECT_EQ(chat->example().window().font().color(), before.color());
}

// A page over a skin of its own.
class FixtureChatPage : public CChatSettingsPanel {
public:
    // While the base constructor runs, the override below is not in effect and m_loader is not
    // bound yet; the fixture's skin serves what the page loads after construction.
    FixtureChatPage(Zevaz::forms::IOptionsPageHost& host,
                    const Zevaz::cdm::CAccountQueries* queries, const CStringUtf8& path,
                    Zevaz::gui::CResLoader& loader)
        : CChatSettingsPanel(host, queries, path), m_loader(loader) {}
    // Returning its own loader makes the page read the small layout of the test in place of the
    // installed base skin.
    Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }

private:
    Zevaz::gui::CResLoader& m_loader;
};

TEST_F(ChatPageTest, OnlyTheColourBoxesTheSkinDefinesAreMade) {
    vztest::SkinFixture skin;
    // The layout has two check boxes and a single colour label, number 3; the labels around it and
    // the size and weight lists are left out on purpose.
    skin.loadLayout(
        "<skin><options><chat-settings-panel><pos x=\"204\" y=\"8\" w=\"544\" h=\"448\"/>"
        "<chk-disable-pop-up-chat-messages><pos x=\"0\" y=\"0\" w=\"100\" h=\"20\"/>"
        "</chk-disable-pop-up-chat-messages>"
        "<chk-disable-dealer-chat-messages><pos x=\"0\" y=\"30\" w=\"100\" h=\"20\"/>"
        "</chk-disable-dealer-chat-messages>"
        "<chk-color-label-3 chat-color=\"#6b8cff\"><pos x=\"0\" y=\"60\" w=\"20\" h=\"20\"/>"
        "</chk-color-label-3>"
        "</chat-settings-panel></options></skin>");
    COptionsDialog& window = open();
    // The factory must be set before the chat tab is selected, since selecting the tab is what
    // calls it.
    window.setPageFactory(
        COptionsDialog::kChatSettings, [&](COptionsDialog& w, const CStringUtf8& path) {
            return new FixtureChatPage(w.pageHost(), &w.dataModel()->accountQueries(), path,
                                       skin.loader());
        });
    CChatSettingsPanel* chat = openChat(window);
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->colorBoxes().size(), 1u);
    const Zevaz::scl::ICheckBox& box = *chat->colorBoxes()[0];
    // The position in colorBoxes() says nothing about the label number: label 3 is at index 0 here
    // and still carries its own control id.
    EXPECT_EQ(box.window().controlId(), 12203);
    // The box keeps the chat-color attribute of its layout node as its tag.
    EXPECT_EQ(box.window().controlTag(), "#6b8cff");
    // The guarded steps found no node; the page lives without them.
    EXPECT_FALSE(chat->sizeList().comboWindow()->isCreated());
}

// Built on the room fixture because storing hot keys needs a logged-in player, while the page
// itself also opens without a login.
class HotKeysPageTest : public vztest::RoomFixture {
protected:
    CHotKeysDialog* openHotKeys(COptionsDialog& window) {
        window.selectTabById(COptionsDialog::kHotKeys);
        auto* page = dynamic_cast<CHotKeysDialog*>(window.page(COptionsDialog::kHotKeys));
        // Opening the window again makes a new page, so the recorder is installed on each page
        // fetched. It replaces the message the player would see and keeps just the caption.
        if (page)
            page->setErrorShower([this](const CStringUtf8&, const CStringUtf8& caption) {
                errors.push_back(caption.c_str());
            });
        return page;
    }
    // sendEvent() delivers the key before it returns and needs no focus, so a test can read the
    // edit's text right after the call.
    static void press(CHotKeysDialog& page, int editId, int key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* widget = page.edit(editId)->window().qtWidget();
        ASSERT_NE(widget, nullptr);
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(widget, &event);
    }
    // Gives the key name the page works with, such as "Up"; shownText() below reads the line edit
    // and gives what the player sees, such as "Hoch".
    static CStringUtf8 keyText(CHotKeysDialog& page, int editId) {
        return page.edit(editId)->window().text();
    }
    static std::string shownText(CHotKeysDialog& page, int editId) {
        auto* line = qobject_cast<QLineEdit*>(page.edit(editId)->window().qtWidget());
        // The substitute text matches no key, so a control that is not a line edit shows up in the
        // comparison.
        return line ? line->text().toStdString() : std::string("(none)");
    }
    std::vector<std::string> errors;
};

TEST_F(HotKeysPageTest, AFreshBlockShowsTheDefaultKeysWithTheHotKeysOff) {
    turn();  // the room's configuration changes options, which rebuilds an open window's pages
    COptionsDialog& window = open();
    CHotKeysDialog* page = openHotKeys(window);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CHotKeysDialog::existing(), page);
    std::vector<std::string> keys;
    // The texts are compared in the order keyEdits() returns them, so a changed order fails as
    // well as a changed default key.
    for (auto* edit : page->keyEdits())
        keys.push_back(edit->window().text().c_str());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"C", "F", "R", "K", "A", "T", "Q", "Up", "Down", "S"}));
    EXPECT_FALSE(page->useHotKeysBox().isChecked());
    EXPECT_TRUE(page->useHotKeysBox().window().isEnabled());
    EXPECT_FALSE(page->edit(13003)->window().isEnabled());
    EXPECT_FALSE(page->useAutoBetBox().window().isEnabled());
    page->useHotKeysBox().click();
    EXPECT_TRUE(page->edit(13003)->window().isEnabled());
    // The click reaches the block shared by the window's pages at once; the manager gets it with
    // OK.
    EXPECT_EQ(window.sharedHotKeys().value("TableHotKeys_UseHotKeys"), "1");
    saveScreenshot(window, "options_hot_keys.png");
    window.onButtonClicked(window.buttonById(0));
    turn();
    EXPECT_EQ(CHotKeysDialog::existing(), nullptr);  // gone with the window's pages
}

// A refused key empties the edit instead of leaving the old key: 13003 takes X from the first row
// and is empty after the 7 of the second.
TEST_F(HotKeysPageTest, KeyCaptureKeepsOnlyKeysATableCanMatch) {
    COptionsDialog& window = open();
    CHotKeysDialog* page = openHotKeys(window);
    ASSERT_NE(page, nullptr);
    page->useHotKeysBox().click();
    const struct {
        int edit;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } cases[] = {
        {13003, Qt::Key_X, Qt::NoModifier, "X"},
        {13003, Qt::Key_7, Qt::NoModifier, ""},  // digits are never granted
        {13004, Qt::Key_7, Qt::KeypadModifier, ""},
        {13005, Qt::Key_C, Qt::ControlModifier, ""},
        {13006, Qt::Key_Up, Qt::NoModifier, ""},  // arrows only in the amount edits
        {13008, Qt::Key_Up, Qt::NoModifier, "Up"},
        {13009, Qt::Key_PageUp, Qt::NoModifier, "PgUp"},
        {13007, Qt::Key_F5, Qt::NoModifier, ""},  // no function keys
        {13010, Qt::Key_Plus, Qt::NoModifier, "+"},
        {13011, Qt::Key_Escape, Qt::NoModifier, ""},
    };
    // All rows run on one page, so each press meets the keys the earlier rows left behind.
    for (const auto& c : cases) {
        press(*page, c.edit, c.key, c.modifiers);
        EXPECT_EQ(keyText(*page, c.edit), c.text) << c.edit << " " << c.key;
    }
    // Several actions without a key are no duplicates.
    EXPECT_TRUE(errors.empty());
    // Six edits are empty by now, 13003 to 13007 and 13011, and the page must still pass.
    EXPECT_TRUE(page->checkDuplicateKeys());
}

TEST_F(HotKeysPageTest, ADuplicateKeyRevertsTheEditAndIsRefusedOnOk) {
    COptionsDialog& window = open();
    // Without an active window focusWidget() returns null, and the focus checks below could not
    // hold.
    QApplication::setActiveWindow(window.qtWidget()->window());
    CHotKeysDialog* page = openHotKeys(window);
    ASSERT_NE(page, nullptr);
    page->useHotKeysBox().click();
    press(*page, 13004, Qt::Key_C);  // fold gets check's key
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Hot keys");
    // A duplicate brings back the edit's former key, F, unlike a key that cannot be used at all,
    // which leaves the edit empty.
    EXPECT_EQ(keyText(*page, 13004), "F");
    EXPECT_EQ(QApplication::focusWidget(), page->edit(13004)->window().qtWidget());

    // Equal keys that came from the application manager: OK is refused until one changes.
    logIn();  // the manager keeps a block only for a logged-in player
    // This is a copy: the changed call key reaches the manager through setTableHotKeys(). T is
    // already the default for tiling the tables, so the block now holds two equal keys that no key
    // press has checked.
    Zevaz::gui::CTableHotKeysOptions stored = manager.gameOptions().tableHotKeys();
    stored.setValue(static_cast<std::size_t>(stored.indexOf("TableHotKeys_CallHotKeySequence")),
                    "T");
    manager.gameOptions().setTableHotKeys(stored);
    open();
    QApplication::setActiveWindow(window.qtWidget()->window());
    page = openHotKeys(window);
    ASSERT_NE(page, nullptr);
    page->useHotKeysBox().click();  // a disabled edit takes no focus
    // Drops the message of the first half, so the count below belongs to OK alone.
    errors.clear();
    window.onButtonClicked(window.buttonById(1));
    EXPECT_EQ(errors.size(), 1u);
    turn();
    EXPECT_TRUE(window.isCreated());
    // The focus goes to the tiling edit, one of the two that hold T, so the player can change it
    // at once.
    EXPECT_EQ(QApplication::focusWidget(), page->edit(13010)->window().qtWidget());
    // G is held by no other edit, so the second OK passes; the call key keeps its T.
    press(*page, 13010, Qt::Key_G);
    window.onButtonClicked(window.buttonById(1));
    turn();
    EXPECT_FALSE(window.isCreated());
    EXPECT_EQ(manager.gameOptions().tableHotKeys().value("TableHotKeys_TableTileHotKeySequence"),
              "G");
    EXPECT_EQ(manager.gameOptions().tableHotKeys().value("TableHotKeys_CallHotKeySequence"), "T");
}

// The player sees his keys in his language; the block handed on and stored keeps the key
// names the tables match against, so settings stored before still load.
TEST_F(HotKeysPageTest, KeysAreShownInThePlayersLanguageAndStoredByTheirNames) {
    const vztest::CScopedGlobalStrings keep;
    vztest::addClientTexts(vztest::inBuild(VZ_BASE_SKIN_CONTENT));
    logIn();
    // Set before the window opens, so the page is built with German key names.
    globalStrings().setQualifier("de");
    COptionsDialog& window = open();
    CHotKeysDialog* page = openHotKeys(window);
    ASSERT_NE(page, nullptr);
    page->useHotKeysBox().click();
    EXPECT_EQ(shownText(*page, 13008), "Hoch");
    EXPECT_EQ(shownText(*page, 13009), "Runter");
    // The same edit gives two texts: the player reads "Hoch", while the page keeps "Up" for
    // comparing and storing.
    EXPECT_EQ(keyText(*page, 13008), "Up");
    EXPECT_EQ(shownText(*page, 13003), "C");
    // The stored names are compared: lowering by raise's key is a duplicate, and the edit
    // goes back to its key, shown in German.
    press(*page, 13009, Qt::Key_Up);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(shownText(*page, 13009), "Runter");
    press(*page, 13008, Qt::Key_PageDown);
    EXPECT_EQ(shownText(*page, 13008), "Bild ab");
    window.onButtonClicked(window.buttonById(1));
    turn();
    EXPECT_FALSE(window.isCreated());
    EXPECT_EQ(
        manager.gameOptions().tableHotKeys().value("TableHotKeys_IncrementBetAmountHotKeySequence"),
        "PgDown");
    EXPECT_EQ(
        manager.gameOptions().tableHotKeys().value("TableHotKeys_DecrementBetAmountHotKeySequence"),
        "Down");

    globalStrings().setQualifier("");
    page = openHotKeys(open());
    ASSERT_NE(page, nullptr);
    // The page reads the stored name "PgDown" back and shows it as it is, though the key was
    // chosen under its German text.
    EXPECT_EQ(shownText(*page, 13008), "PgDown");
    EXPECT_EQ(shownText(*page, 13009), "Down");
}

}  // namespace
