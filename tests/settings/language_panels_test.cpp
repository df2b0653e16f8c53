// The language button and its list over the base skin.

#include <QImage>
#include <QWidget>

#include <cstdlib>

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
        manager.notificationPump()->addListener(kindsOwned);
        manager.notificationPump()->resume();
    }
    void TearDown() override {
        manager.notificationPump()->removeListener(kindsOwned.get());
        globalStrings().setQualifier("");
        OptionsFixture::TearDown();
    }
    // What the program hands the language panels: the manager's switch.
    Zevaz::forms::LocaleSetter switchLocale = [this](const CStringUtf8& code) {
        manager.setLocale(code);
    };
    std::shared_ptr<LocaleKinds> kindsOwned = std::make_shared<LocaleKinds>();
    LocaleKinds& kinds = *kindsOwned;
};

TEST_F(LanguagePanelsTest, TheListOffersTheSkinsLanguagesAndSwitchesTheClient) {
    COptionsDialog& window = open();
    ILanguageButtonPanel* button = ILanguageButtonPanel::create(
        0, manager.dataModel(), manager.notificationPump(), &manager.dataModel()->account(),
        &manager.dataModel()->accountRequests(), switchLocale, "");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(window.createPanel(
                  &window, [&] { return &button->panel(); }, true, true),
              nullptr);
    EXPECT_EQ(
        ILanguageButtonPanel::create(7, manager.dataModel(), manager.notificationPump(),
                                     &manager.dataModel()->account(),
                                     &manager.dataModel()->accountRequests(), switchLocale, ""),
        nullptr);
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

// The columns and rows, in the panel, where a control draws its words: light pixels (the
// caption's grey, the button's white) over a darker ground. Empty without any.
QRect wordsIn(Zevaz::scl::IWindow& window) {
    QWidget* widget = window.qtWidget();
    const QImage image = widget->grab().toImage();
    QRect words;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 140)
                words |= QRect(x, y, 1, 1);
    return words.translated(widget->pos());
}

// "Language" stands against its button and reads on the button's line, wherever the skin lays
// the pair out; at the login window the caption sat at the left of a wider box, floating apart
// from the button it names.
TEST_F(LanguagePanelsTest, TheCaptionStandsAgainstItsButtonOnItsLine) {
    COptionsDialog& window = open();
    for (const char* path : {"/language_button_panel", "/login/language_button_panel",
                             "/mainlobby/language_button_panel"}) {
        SCOPED_TRACE(path);
        ILanguageButtonPanel* button = ILanguageButtonPanel::create(
            0, manager.dataModel(), manager.notificationPump(), &manager.dataModel()->account(),
            &manager.dataModel()->accountRequests(), switchLocale, path);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(window.createPanel(
                      &window, [&] { return &button->panel(); }, true, true),
                  nullptr);
        turn();
        const QRect caption = wordsIn(button->languageLabel().window());
        const QRect name = wordsIn(button->languageButton().window());
        ASSERT_FALSE(caption.isEmpty());
        ASSERT_FALSE(name.isEmpty());
        const int buttonLeft = button->languageButton().window().qtWidget()->x();
        EXPECT_LT(caption.right(), buttonLeft);
        EXPECT_LE(buttonLeft - caption.right(), 12) << "the caption floats apart";
        EXPECT_LE(std::abs(caption.center().y() - name.center().y()), 1);
        Zevaz::gui::IZevazPanel* panel = &button->panel();
        window.deletePanel(panel);
    }
}

}  // namespace
