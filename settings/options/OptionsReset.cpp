// The options window's reset to defaults.

#include <string>

#include "app/manager/GameOptions.h"
#include "config/MiniConfig.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "services/settings/AppSettings.h"
#include "settings/options/OptionsDialog.h"
#include "settings/pages/SoundOptionsPanel.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Ties a game option to the member of the server configuration that holds its default, so one loop
// in resetOptions can set the option and drop its key. For example, goAutoPostAnte takes
// config.get(&CMiniConfigValues::AutoPostAnte), and then the key named by
// gameOptionName(goAutoPostAnte) is removed. An option with a fixed default or a login condition
// does not fit here and is handled on its own below.
struct CDefaultRule {
    gui::EGameOption option;
    bool CMiniConfigValues::*configDefault;
};

// Set from the server configuration's default, then their keys removed.
const CDefaultRule kStoredDefaults[] = {
    {gui::goMuckLosingHand, &CMiniConfigValues::AutoMuckCards},
    {gui::goAutoPostBlinds, &CMiniConfigValues::AutoPostBlinds},
    {gui::goAutoPostAnte, &CMiniConfigValues::AutoPostAnte},
    {gui::goBetOnEnterPressed, &CMiniConfigValues::BetRaiseUsingEnterKey},
    {gui::goAutoOpenTable, &CMiniConfigValues::ShowTableOnYourTurn},
    {gui::goDisplayBetAmounts, &CMiniConfigValues::DisplayBetAmounts},
};

// Removing a key is enough, since a reader then gets the default it passes itself: the chat page
// falls back to size 12.0, weight "Normal" and emoticons on. A new chat setting comes back to its
// default only if its key is added here.
constexpr const char* kChatKeys[] = {
    "Settings/Chat/Player/TextWeight", "Settings/Chat/Dealer/TextWeight",
    "Settings/Chat/Admin/TextWeight",  "Settings/Chat/Action/TextWeight",
    "Settings/Chat/Author/TextWeight", "Settings/Chat/Player/TextSize",
    "Settings/Chat/Dealer/TextSize",   "Settings/Chat/Admin/TextSize",
    "Settings/Chat/Action/TextSize",   "Settings/Chat/Author/TextSize",
    "Settings/Chat/PlayerColor",       "Settings/Chat/DealerColor",
    "Settings/Chat/ActionColor",       "Settings/Chat/AuthorColor",
    "Settings/Chat/AdminColor",        "Settings/Chat/ShowChatTime",
    "Settings/Chat/UseEmoticons",      "Settings/Chat/HidePlayersMessage",
};

// Removed before the skin managers are switched, so that no stored choice is left to compete with
// the default skins.
constexpr const char* kSkinKeys[] = {
    "SelectedChineseTableSkin", "SelectedTableSkin", "SelectedTableBackgroundSkin",
    "SelectedFeltSkin",         "SelectedCardsSkin", "SelectedCardBackSkin",
};

// Tells every table window to re-read its per-sound settings.
constexpr std::int32_t kSoundsChanged = 76;

// Lets a button caption that is broken over lines serve as one line in the question: "Reset\nto
// defaults" becomes "Reset to defaults". The string is copied first, so the text passed in stays
// as it was.
CStringUtf8 withBlanksForLineFeeds(const CStringUtf8& text) {
    std::string out = text.c_str();
    for (char& c : out)
        if (c == '\n')
            c = ' ';
    return out.c_str();
}

}  // namespace

// Nothing is changed unless the question is answered with yes.
void COptionsDialog::resetToDefaults() {
    if (!m_question(getString("dlg.options.reset-to-defaults-question"),
                    withBlanksForLineFeeds(getString("dlg.options.btn-reset-to-defaults"))))
        return;
    // The window's own change: the setters below rebuild no page; the end does.
    runOwnChange([this] { resetOptions(); });
    // Comes after the whole reset because pages read their values while they are built; rebuilt
    // any earlier, they would show a mix of old and new settings.
    rebuildPages();
}

// Does the work without asking and without rebuilding pages, so it relies on resetToDefaults for
// both. Options that need a logged-in player are skipped for anyone else and keep their values.
void COptionsDialog::resetOptions() {
    cdm::IDataModelBasics* model = modelBasics();
    // Stands in when there is no data model, so the defaults are then those of a freshly made
    // configuration. It has a name because config may refer to it until the end of the method.
    const CMiniConfig fallback;
    const CMiniConfig& config = model ? model->clientConfig() : fallback;
    const auto configDefault = [&](bool CMiniConfigValues::*member) { return config.get(member); };
    cc::CGameOptions& options = m_pageHost.gameOptions();
    const bool loggedIn = m_pageHost.isLoggedIn();
    cc::CAppSettings settings;

    // The option is set first and its key removed second, so no value stays stored under that name
    // even if the setter writes one.
    for (const CDefaultRule& rule : kStoredDefaults) {
        options.setOption(rule.option, configDefault(rule.configDefault));
        settings.remove(gui::gameOptionName(rule.option));
    }
    // Only the manager's own value: the open windows keep theirs until they reload.
    options.gui::CGameOptionsHolder::setChineseLeavedCardsDisplayOption(1);
    settings.remove("ChineseLeavedCardsDisplayOption");
    if (loggedIn) {
        options.setOption(gui::goConvertTableFundsToBB, false);
        settings.remove("ConvertTableFundsToBB");
    }
    // With no account this is an empty record; it is looked at only further down, after the login
    // and the request object have been checked.
    const cdm::CUserDetails details = m_account ? m_account->details() : cdm::CUserDetails();
    for (const char* key : kChatKeys)
        settings.remove(key);
    options.setOption(gui::goDisablePopUpChatMessages,
                      configDefault(&CMiniConfigValues::DisablePopUpChatMessages));
    options.setOption(gui::goDisableDealerChatMessages, false);
    options.setOption(gui::goAnimation, configDefault(&CMiniConfigValues::Animation));
    // Animation and sound are written out instead of being removed, and the value is read back
    // from the options, so the store matches what the options hold after the set.
    settings.setBool("Animation", options.option(gui::goAnimation));
    options.setOption(gui::goSound, configDefault(&CMiniConfigValues::Sounds));
    settings.setBool("Sound", options.option(gui::goSound));
    // The language is passed back unchanged, as the request carries it together with both
    // switches. With info on and system off, one request goes out with true, true; with both
    // already on, none does.
    if (loggedIn && m_accountRequests) {
        // Both notification kinds back on; the server hears of it only when that changes.
        if (!details.sendInfoNotifications || !details.sendSystemNotifications)
            m_accountRequests->requestChangeNotificationDetails(
                details.notificationLang, true, true, static_cast<IQueuedNotificationSink*>(this));
        options.setOption(gui::goRunItTwice, false);
    }
    options.setOption(gui::goDontConfirmFold, false);
    settings.remove("DontConfirmFold");
    // Here the key goes before the option is set, the reverse of the loop above, so anything the
    // setter itself stores under it would stay.
    settings.remove("DontOpenTournLobbyOnStart");
    options.setOption(gui::goDontOpenTournLobbyOnStart,
                      configDefault(&CMiniConfigValues::DontOpenTournLobbyOnStart));
    if (loggedIn)
        options.setFastTournamentRegistration(false);
    settings.remove("CardsWithoutOverlapping");
    settings.remove("HideAvatars");

    // The managers stay (open tables use them); they go back to the default skins.
    for (const char* key : kSkinKeys)
        settings.remove(key);
    gui::tableSkinsManagers().setSkinForAll(gui::tableSkinsList().defaultSkinPath());
    // Chinese tables have their own managers but take their default path from the ordinary table
    // skin list.
    if (gui::chineseTableSkinsEnabled())
        gui::chineseTableSkinsManagers().setSkinForAll(gui::tableSkinsList().defaultSkinPath());
    gui::tableBackgroundSkinsManagers().setSkinForAll(
        gui::tableBackgroundSkinsList().defaultSkinPath());
    gui::feltSkinsManagers().setSkinForAll(gui::feltSkinsList().defaultSkinPath());
    gui::cardsSkinsManagers().setSkinForAll(gui::cardsSkinsList().defaultSkinPath());
    gui::cardBackSkinsManagers().setSkinForAll(gui::cardBackSkinsList().defaultSkinPath());
    // Posted only after the managers have been switched, so that whoever reacts by reading the
    // skins finds the defaults. The notification is moved into the model and must not be used
    // afterwards.
    if (model) {
        auto skinChanged = std::make_unique<cdm::CNotification>(kSkinChanged);
        skinChanged->setObjectId(0);
        skinChanged->setIntParam(2);
        model->postNotification(std::move(skinChanged));
    }

    // Same login rule as above: without a login the hot keys, slider options, cash buttons, quick
    // seating and auto rebuy stay as they are.
    if (loggedIn) {
        options.setTableHotKeys(gui::tableHotKeysDefaults());
        options.setOption(gui::goShowRatesSliderButtons, true);
        options.setOption(gui::goActivateWheelEventForRatesSlider, true);
        options.setOption(gui::goRatesSliderWheelStepEqualBB, true);
        options.setChangeCashButtons(gui::changeCashButtonsDefaults());
        options.setQuickSeatingEnabled(false);
        options.setQuickSeatingAmountInBb(0);
        options.setAutoRebuyEnabled(false);
        options.setAutoRebuyMinLimitInBb(0);
        options.setAutoRebuyAmountInBb(0);
    }
    // The sound page keeps what it restores on Cancel; it resets through itself.
    if (auto* sounds = dynamic_cast<CSoundOptionsPanel*>(page(kSoundSettings))) {
        sounds->resetToDefaults(false);
    } else if (buttonById(kSoundSettings)->window().isCreated()) {
        // Reached when the sound page has not been made, since page() then gives nothing to cast.
        // The sound settings are reset directly and the tables told, but only if the window has a
        // sound tab button.
        cc::resetSoundSettings();
        if (model)
            model->postNotification(kSoundsChanged);
    }
}

}  // namespace Zevaz::forms
