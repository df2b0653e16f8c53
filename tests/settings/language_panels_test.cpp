// The language button and its list over the base skin.

#include <QWidget>

#include "config/strings/GlobalStrings.h"
#include "options_fixture.h"
#include "screenshot.h"
#include "services/notifications/NotificationPump.h"
#include "settings/language/LanguagePanels.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::COptionsDialog;
using Zevaz::forms::ILanguageButtonPanel;
using Zevaz::forms::ILanguageSelectionPanel;

TEST(LanguagePaths, TheListLivesBesideTheButtonPanel) {
    const std::pair<const char*, const char*> cases[] = {
        {"/mainlobby/language_button_panel", "/mainlobby/language_selection_panel"},
        {"/language_button_panel", "/language_button_panel/language_selection_panel"},
        {"", ""},
    };
    for (const auto& [button, list] : cases)
        EXPECT_EQ(ILanguageButtonPanel::selectionPathFor(button), list) << button;
}

class LocaleKinds : public Zevaz::cc::INotificationListener {
public:
    void onNotification(const Zevaz::cdm::CNotification* n) override {
        if (n->kind() == 4)
            ++localeChanges;
    }
    int localeChanges = 0;
};

class LanguagePanelsTest : public vztest::OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        manager.notificationPump()->addListener(&kinds);
        manager.notificationPump()->resume();
    }
    void TearDown() override {
        manager.notificationPump()->removeListener(&kinds);
        globalStrings().setQualifier("");
        OptionsFixture::TearDown();
    }
    LocaleKinds kinds;
};

TEST_F(LanguagePanelsTest, TheListOffersTheSkinsLanguagesAndSwitchesTheClient) {
    COptionsDialog& window = open();
    ILanguageButtonPanel* button = ILanguageButtonPanel::create(0, manager, "");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(window.createPanel(
                  &window, [&] { return &button->panel(); }, true, true),
              nullptr);
    EXPECT_EQ(ILanguageButtonPanel::create(7, manager, ""), nullptr);
    EXPECT_EQ(button->languageButton().window().text(), "English");

    button->languageButton().click();
    ASSERT_TRUE(vztest::processUntil([&] { return button->openList() != nullptr; }));
    auto* list = dynamic_cast<ILanguageSelectionPanel*>(button->openList());
    ASSERT_NE(list, nullptr);
    // The skin has a box for Russian too: only the languages the program has texts for show.
    ASSERT_EQ(list->checkBoxes().size(), 2u);
    // English is the empty code and checked for the empty locale.
    EXPECT_EQ(list->checkBoxes()[0]->window().controlTag(), "");
    EXPECT_TRUE(list->checkBoxes()[0]->isChecked());
    EXPECT_EQ(list->checkBoxes()[1]->window().controlTag(), "de");
    // Two rows of 20 over a background of 10.
    EXPECT_EQ(list->background().images().cellHeight(), 50);
    turn();
    EXPECT_TRUE(vztest::saveScreenshot(window.qtWidget(), "language_list.png"));

    list->checkBoxes()[1]->click();
    ASSERT_TRUE(vztest::processUntil([&] { return globalStrings().currentQualifier() == "de"; }));
    EXPECT_EQ(button->openList(), nullptr);
    EXPECT_FALSE(button->languageButton().isChecked());
    EXPECT_TRUE(vztest::processUntil([&] { return kinds.localeChanges == 1; }));

    // Pressing the checked language closes the list and changes nothing.
    button->openSelectionPanel();
    list = dynamic_cast<ILanguageSelectionPanel*>(button->openList());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->checkBoxes()[1]->isChecked());
    list->checkBoxes()[1]->click();
    ASSERT_TRUE(vztest::processUntil([&] { return button->openList() == nullptr; }));
    turn();
    EXPECT_EQ(globalStrings().currentQualifier(), "de");
    EXPECT_EQ(kinds.localeChanges, 1);
    Zevaz::gui::IZevazPanel* panel = &button->panel();
    window.deletePanel(panel);
}

}  // namespace
