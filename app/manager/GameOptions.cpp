/*
 * Holds the player's game options and carries each change to three places: this holder, the
 * mirrors the host lists, and the local settings or the server. kRules says for each switch how it
 * is loaded and what setOption does with it. Changes made by the player go through the set
 * functions, which may store and send; values from the server come in through takeServerOption and
 * takeServerBlocks, which send nothing back. Calls written CGameOptionsHolder::set... change this
 * holder alone and step around those set functions. The per-player keys are made from the current
 * player id, so loadPlayerOptions and the local copies need a logged-in player.
 */
#include "app/manager/GameOptions.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/manager/ManagerLog.h"
#include "app/manager/OptionsStore.h"
#include "app/manager/TextArgs.h"
#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LobbyRecords.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"

namespace Zevaz {
namespace cc {

using gui::EGameOption;
using kel::base::CStringUtf8;

namespace {

// Tooltips that read the same on every desktop theme, for a skin that names no colours of its
// own for them.
constexpr const char* kTooltipStyleSheet =
    "QToolTip { color: black; padding: 5px; font-size: 14px; background-color: white; }";

// The program's tooltips and scroll bars in the client skin's colours, where its res.xml names
// them ("application-style-sheet" under its root); otherwise the plain tooltips.
QString applicationStyleSheet() {
    try {
        const kel::base::xml::CXmlElem root =
            gui::CClientSkinsManager::instance().resLoader().root();
        if (root.hasChild("application-style-sheet")) {
            const CStringUtf8 sheet =
                gui::elementText(root.child("application-style-sheet")).trimmed();
            // An element that is present but blank counts as missing, so the plain tooltips are
            // used.
            if (!sheet.isEmpty())
                return toQString(sheet);
        }
    } catch (const std::exception&) {
        // No client skin loaded yet: its next load and the room's readiness read it again.
    }
    return QLatin1String(kTooltipStyleSheet);
}

// How a change of an option is handled.
enum class EChange {
    Plain,     // set and pass on
    Stored,    // set, write the global key, pass on
    Server,    // logged in only; sent when it differs or is stored locally; set when it differs
    Straddle,  // logged in only and when it differs: sent, set (clearing the other), passed on
};

// How the global load takes it.
enum class ELoad {
    StoredElseConfig,  // the stored value, else the configuration's switch
    StoredOnly,        // only when stored
    AtLogin,           // read with the player's options, through the operation
    Fixed,             // not read
};

// One row of kRules. A StoredElseConfig row must name a configDefault, and a Server or Straddle
// row a serverKey, because the load and setOption use them without a test for null. configDefault
// points to a member, so one loop can read a different switch of the configuration for each row.
struct COptionRule {
    EGameOption option;
    EChange change;
    ELoad load;
    bool CMiniConfigValues::*configDefault;
    const char* serverKey;
};

// Every switch, with its rules; the stored key is the option's name.
const COptionRule kRules[] = {
    {gui::goAnimation, EChange::Plain, ELoad::StoredElseConfig, &CMiniConfigValues::Animation,
     nullptr},
    {gui::goSound, EChange::Plain, ELoad::StoredElseConfig, &CMiniConfigValues::Sounds, nullptr},
    // Its menu command is not offered, so it stays on.
    {gui::goDisplayBetAmounts, EChange::Plain, ELoad::Fixed, nullptr, nullptr},
    {gui::goMuckLosingHand, EChange::Plain, ELoad::StoredElseConfig,
     &CMiniConfigValues::AutoMuckCards, nullptr},
    {gui::goAutoPostBlinds, EChange::Plain, ELoad::StoredElseConfig,
     &CMiniConfigValues::AutoPostBlinds, nullptr},
    {gui::goAutoPostAnte, EChange::Plain, ELoad::StoredElseConfig, &CMiniConfigValues::AutoPostAnte,
     nullptr},
    {gui::goRunItTwice, EChange::Server, ELoad::StoredElseConfig, &CMiniConfigValues::RunItTwice,
     "RunItTwice"},
    {gui::goBankUp, EChange::Plain, ELoad::StoredElseConfig, &CMiniConfigValues::BankUp, nullptr},
    {gui::goHideOtherPlayersBankUp, EChange::Plain, ELoad::StoredElseConfig,
     &CMiniConfigValues::HideOtherPlayersBankUp, nullptr},
    {gui::goDisablePopUpChatMessages, EChange::Plain, ELoad::StoredElseConfig,
     &CMiniConfigValues::DisablePopUpChatMessages, nullptr},
    {gui::goDisableDealerChatMessages, EChange::Stored, ELoad::StoredOnly, nullptr, nullptr},
    {gui::goAutoOpenTable, EChange::Plain, ELoad::StoredElseConfig,
     &CMiniConfigValues::ShowTableOnYourTurn, nullptr},
    {gui::goBetOnEnterPressed, EChange::Plain, ELoad::StoredElseConfig,
     &CMiniConfigValues::BetRaiseUsingEnterKey, nullptr},
    {gui::goDisableStatistics, EChange::Plain, ELoad::StoredElseConfig,
     &CMiniConfigValues::DisableStatistics, nullptr},
    {gui::goDontOpenTournLobbyOnStart, EChange::Plain, ELoad::StoredElseConfig,
     &CMiniConfigValues::DontOpenTournLobbyOnStart, nullptr},
    {gui::goUseFoldAsFastFold, EChange::Plain, ELoad::StoredOnly, nullptr, nullptr},
    {gui::goDontConfirmFold, EChange::Plain, ELoad::StoredOnly, nullptr, nullptr},
    {gui::goLockTableOrientation, EChange::Plain, ELoad::StoredOnly, nullptr, nullptr},
    {gui::goActivateWheelEventForRatesSlider, EChange::Server, ELoad::AtLogin, nullptr,
     "ActivateWheelEventForRatesSlider"},
    {gui::goRatesSliderWheelStepEqualBB, EChange::Server, ELoad::AtLogin, nullptr,
     "RatesSliderWheelStepEqualBB"},
    {gui::goShowRatesSliderButtons, EChange::Server, ELoad::AtLogin, nullptr,
     "ShowRatesSliderButtons"},
    {gui::goConvertTableFundsToBB, EChange::Server, ELoad::AtLogin, nullptr,
     "ConvertTableFundsToBB"},
    {gui::goAutoStraddle, EChange::Straddle, ELoad::Fixed, &CMiniConfigValues::AutoStradle,
     "AutoStraddle"},
    {gui::goNoStraddle, EChange::Straddle, ELoad::Fixed, nullptr, "NoStraddle"},
};

// An option without a row gets the first one, whose Plain change means it is set and passed on,
// neither stored nor sent.
const COptionRule& ruleOf(EGameOption option) {
    for (const COptionRule& rule : kRules) {
        if (rule.option == option)
            return rule;
    }
    return kRules[0];
}

CStringUtf8 flagText(bool value) {
    return value ? "1" : "0";
}

CStringUtf8 decimalText(std::int64_t value) {
    return CStringUtf8(std::to_string(value).c_str());
}

// Received flags: "1" after trimming is true, anything else false.

bool receivedFlag(const CStringUtf8& value) {
    // " 1 " is true; "true", "01" and an empty text are false.
    return value.trimmed() == "1";
}

// A whole decimal number in [low, high], the text all digits after an optional sign; false
// (out untouched) for anything else, so that a broken value keeps what was there.
bool readNumber(const CStringUtf8& value, std::int64_t low, std::int64_t high, std::int64_t& out) {
    const std::string text = value.trimmed().c_str();
    if (text.empty())
        return false;
    // strtoll reports an overflow through errno and does not clear it on success, so a value left
    // by an earlier call would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    // strtoll stops at the first character it cannot use, so "12x" leaves end one short of the
    // text's end and is refused. A lone "-" converts nothing and fails the same way.
    if (errno != 0 || end != text.c_str() + text.size() || number < low || number > high)
        return false;
    out = number;
    return true;
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// "#AARRGGBB" of a colour with red in the lowest byte.
CStringUtf8 argbText(std::uint32_t color) {
    // The bytes are turned round on the way out: 0xFF112233 has alpha FF, red 33, green 22 and
    // blue 11, and becomes "#FF332211".
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", color >> 24, color & 0xFF,
                  (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

// As argbText but without the alpha byte: 0xFF112233 becomes "#332211".
CStringUtf8 rgbText(std::uint32_t color) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

}  // namespace

// Runs the call on each mirror the host lists at that moment. This object's own holder is not
// among the things it writes, so callers set that first.
template <class F>
void CGameOptions::passOn(F&& call) {
    for (gui::CGameOptionsHolder* mirror : m_host.mirrors())
        call(*mirror);
}

// The prefix follows the current player id, so it must be asked for again after another player
// logs in and not kept.
CStringUtf8 CGameOptions::playerPrefix() const {
    return playerOptionsPrefix(m_store.playerId());
}

// Sets an option here and in the mirrors without setOption's rules, so it works logged out and
// sends nothing. It does not touch the sound muting; its callers use it for switches with a server
// key, and goSound has none.
void CGameOptions::takeOption(EGameOption option, bool value) {
    CGameOptionsHolder::setOption(option, value);
    passOn([&](gui::CGameOptionsHolder& m) { m.setOption(option, value); });
}

// ---- loading ----

void CGameOptions::loadGameOptions() {
    CAppSettings& settings = m_store.settings();
    const CMiniConfig* config = m_host.clientConfig();
    // Stands in with its built-in values when the host has no client configuration.
    const CMiniConfig defaults;
    for (const COptionRule& rule : kRules) {
        const CStringUtf8 key = gui::gameOptionName(rule.option);
        const bool stored = settings.contains(key);
        if (rule.option == gui::goDisplayBetAmounts) {
            // Whatever is stored under this key is passed over, so a value left there cannot
            // switch the option off.
            setOption(rule.option, true);
        } else if (rule.option == gui::goAutoStraddle) {
            // setOption drops a Straddle change while no player is logged in, so before a login
            // this leaves the holder as it is.
            setOption(rule.option, (config ? *config : defaults).get(rule.configDefault));
        } else if (rule.load == ELoad::StoredElseConfig) {
            // The stored value wins: with the goSound key stored as false the sound is off even if
            // the configuration has Sounds on, and without the key the configuration decides.
            const bool value = stored ? settings.getBool(key, false)
                                      : (config ? *config : defaults).get(rule.configDefault);
            // The load never sends a server-stored switch: it is set and passed on as it is.
            if (rule.change == EChange::Server) {
                // This is the case of goRunItTwice. Through setOption it would be dropped before a
                // login and might be sent to the server after one.
                takeOption(rule.option, value);
            } else {
                setOption(rule.option, value);
            }
        } else if (rule.load == ELoad::StoredOnly && stored) {
            // Without a stored key the holder keeps the value it had. Rows marked AtLogin match no
            // branch here and wait for loadPlayerOptions.
            setOption(rule.option, settings.getBool(key, false));
        }
    }
    // The colour chooser's own colours, as a table window left them.
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        // The keys run from "CustomColors/Color0" up to one less than the number of colours the
        // chooser offers.
        const CStringUtf8 key = "CustomColors/Color" + decimalText(i);
        if (settings.contains(key))
            QColorDialog::setCustomColor(i, QColor(toQString(settings.getString(key, ""))));
    }
    // The default has to be set first: setTooltipCurrency ignores a code it does not know, so an
    // unknown stored one leaves "BTC" and not the code of an earlier load.
    m_tooltipCurrency = "BTC";
    setTooltipCurrency(settings.getString("Settings/System/TooltipCurrency", "BTC"));
    // The holder's own setter is called, so the value just read is not written back to the
    // settings.
    if (settings.contains("ChineseLeavedCardsDisplayOption"))
        CGameOptionsHolder::setChineseLeavedCardsDisplayOption(
            settings.getInt("ChineseLeavedCardsDisplayOption", 1));
    if (settings.contains("ChinesePocketCardsSortOrder"))
        CGameOptionsHolder::setChinesePocketCardsSortOrder(
            settings.getInt("ChinesePocketCardsSortOrder", 0));
    // Set only when it changed: a new sheet polishes every widget again, and the load runs
    // again on ready.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const QString sheet = applicationStyleSheet();
    // The cast gives null when the running application is no QApplication, and then there are no
    // widgets to style.
    if (application && application->styleSheet() != sheet)
        application->setStyleSheet(sheet);
}

// Reads what is kept locally for the logged-in player; a key that is missing leaves the present
// value alone. It must run after the login, because the prefix needs the player id and the
// switches, cash buttons and hot keys go through functions that return at once when logged out.
void CGameOptions::loadPlayerOptions() {
    CAppSettings& settings = m_store.settings();
    const CStringUtf8 prefix = playerPrefix();
    if (settings.contains(prefix + "QuickSeatingEnabled"))
        m_quickSeatingEnabled = settings.getBool(prefix + "QuickSeatingEnabled", false);
    if (settings.contains(prefix + "QuickSeatingAmountInBb"))
        m_quickSeatingAmountInBb = settings.getInt(prefix + "QuickSeatingAmountInBb", 0);
    // The auto-rebuy values are also sent as they are read, which carries a local copy over to the
    // server. Quick seating and fast registration stay local.
    if (settings.contains(prefix + "AutoRebuyEnabled")) {
        m_autoRebuyEnabled = settings.getBool(prefix + "AutoRebuyEnabled", false);
        m_store.sendOption("AutoRebuyEnabled", flagText(m_autoRebuyEnabled));
    }
    // readNumber writes the member only when the text is a whole number, and && then keeps a
    // broken text from being sent.
    if (settings.contains(prefix + "AutoRebuyMinLimitInBb") &&
        readNumber(settings.getString(prefix + "AutoRebuyMinLimitInBb", ""), kInt64Min, kInt64Max,
                   m_autoRebuyMinLimitInBb))
        m_store.sendOption("AutoRebuyMinLimitInBb", decimalText(m_autoRebuyMinLimitInBb));
    if (settings.contains(prefix + "AutoRebuyAmountInBb") &&
        readNumber(settings.getString(prefix + "AutoRebuyAmountInBb", ""), kInt64Min, kInt64Max,
                   m_autoRebuyAmountInBb))
        m_store.sendOption("AutoRebuyAmountInBb", decimalText(m_autoRebuyAmountInBb));
    if (settings.contains(prefix + "FastTournamentRegistration"))
        m_fastTournamentRegistration =
            settings.getBool(prefix + "FastTournamentRegistration", false);
    for (int list = 0; list < gui::plCount; ++list) {
        const auto which = static_cast<gui::EPlayerList>(list);
        const std::string text =
            settings.getString(prefix + gui::playerListName(which), "").c_str();
        std::size_t start = 0;
        // Reads the form storePlayerList writes. For "12,34" the first pass ends at the comma at 2
        // and takes 12; the next finds no comma, so min() gives the length 5, takes 34 and moves
        // start to 6, which ends the loop.
        while (!text.empty() && start <= text.size()) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const std::uint32_t id = static_cast<std::uint32_t>(
                std::strtoul(text.substr(start, comma - start).c_str(), nullptr, 10));
            // The holder's setter is used because this class's own would write the whole list back
            // to the settings after each id.
            CGameOptionsHolder::setPlayerFlag(which, id, true);
            start = comma + 1;
        }
    }
    for (const COptionRule& rule : kRules) {
        const CStringUtf8 key = gui::gameOptionName(rule.option);
        // The key is stored at this point, so setOption sends the value even when it equals the
        // current one.
        if (rule.load == ELoad::AtLogin && settings.contains(key))
            setOption(rule.option, settings.getBool(key, false));
    }
    // The blocks' copies of earlier versions. A button's amount is read by the type it has
    // once the stored types are in, which may be its built-in type.
    bool cashFound = false;
    // A copy is changed and set as a whole at the end, so setChangeCashButtons can still compare
    // it with the old block.
    gui::CChangeCashButtonsOptions cash = changeCashButtons();
    const auto read = [&](const std::string& key) {
        return cash.readStored(static_cast<std::size_t>(cash.indexOf(key.c_str())), settings);
    };
    // The types of all eight buttons come first, under keys such as "ChangeCashBtn1PreKey",
    // because the loop below chooses by them which amounts to read. read() stands left of || so
    // that it still runs once a key has been found.
    for (const char* round : {"Pre", "Post"})
        for (int button = 1; button <= 4; ++button)
            cashFound = read("ChangeCashBtn" + std::to_string(button) + round + "Key") || cashFound;
    for (int button = 1; button <= 4; ++button) {
        const std::string n = std::to_string(button);
        // The amount before the flop hangs on "cbt.bb" and the one after it on "cbt.percent":
        // button 2 reads "ChangeCashBBValue2" in the first case and "ChangeCashPercent2" in the
        // second.
        if (cash.value(("ChangeCashBtn" + n + "PreKey").c_str()) == "cbt.bb")
            read("ChangeCashBBValue" + n);
        if (cash.value(("ChangeCashBtn" + n + "PostKey").c_str()) == "cbt.percent")
            read("ChangeCashPercent" + n);
    }
    // Without a stored type the block is not set at all, so nothing is sent for it.
    if (cashFound)
        setChangeCashButtons(cash);
    bool hotKeysFound = false;
    gui::CTableHotKeysOptions hotKeys = tableHotKeys();
    // As above, readStored comes before || so that every field is read and not just those up to
    // the first hit.
    for (std::size_t i = 0; i < hotKeys.size(); ++i)
        hotKeysFound = hotKeys.readStored(i, settings) || hotKeysFound;

    // Each load starts the chat colour from this built-in value, through the holder's setter so
    // that it is not sent. A received "PlayerChatColor" replaces it later.
    std::uint32_t chatColor = 0;
    gui::parseColor("#6b8cff", chatColor);
    CGameOptionsHolder::setColorOption(chatColor);
    if (hotKeysFound)
        setTableHotKeys(hotKeys);
}

// ---- the operations ----

const std::vector<const char*>& tooltipCurrencyCodes() {
    // isTooltipCurrency tests against this same list, so a code added here is at once accepted by
    // setTooltipCurrency and from the stored settings.
    static const std::vector<const char*> codes = {"AUD", "BRL", "BTC", "CAD", "CHF", "CNY", "DKK",
                                                   "EUR", "GBP", "HKD", "INR", "JPY", "KRW", "USD",
                                                   "MXN", "NOK", "NZD", "PLN", "SEK", "SGD"};
    return codes;
}

bool isTooltipCurrency(const CStringUtf8& code) {
    for (const char* known : tooltipCurrencyCodes())
        if (code == known)
            return true;
    return false;
}

// An unknown code is dropped without a word and the present currency stays. Nothing is stored
// here.
void CGameOptions::setTooltipCurrency(const CStringUtf8& code) {
    if (isTooltipCurrency(code))
        m_tooltipCurrency = code;
}

// The player's way to change a switch. The rule's case does the storing or sending and may return
// early; what gets past it is set here and then in the mirrors. The stored and the sent value are
// therefore out before the holder changes, and the comparisons below still see the old one.
void CGameOptions::setOption(EGameOption option, bool value) {
    const COptionRule& rule = ruleOf(option);
    const CStringUtf8 key = gui::gameOptionName(option);
    switch (rule.change) {
        case EChange::Plain:
            break;
        case EChange::Stored:
            m_store.settings().setBool(key, value);
            break;
        case EChange::Server: {
            if (!m_store.isLoggedIn())
                return;
            const bool differs = value != this->option(option);
            // A key that is still in the local settings is sent even without a change, so the
            // server learns a value it may not have. With goRunItTwice on, its key stored and true
            // given again, "1" is sent and the function returns with holder and mirrors untouched.
            if (differs || m_store.settings().contains(key))
                m_store.sendOption(rule.serverKey, flagText(value));
            if (!differs)
                return;
            break;
        }
        case EChange::Straddle:
            if (!m_store.isLoggedIn() || value == this->option(option))
                return;
            // One key is sent, that of the switch being changed, even though setting it clears the
            // other straddle switch in the holder.
            m_store.sendOption(rule.serverKey, flagText(value));
            break;
    }
    CGameOptionsHolder::setOption(option, value);
    // The sound is muted for the program as a whole and not by the holders. As the load comes
    // through here too, a stored "off" mutes it from the start.
    if (option == gui::goSound)
        setSoundsMuted(!value);
    passOn([&](gui::CGameOptionsHolder& mirror) { mirror.setOption(option, value); });
}

// Writes the whole list each time, with the ids whose flag is set: 12 set, 15 not set and 34 set
// gives "12,34". With none set an empty text is stored, which loadPlayerOptions reads as no ids.
void CGameOptions::storePlayerList(gui::EPlayerList list) {
    std::string text;
    for (const auto& [id, flag] : playerFlags(list)) {
        if (!flag)
            continue;
        if (!text.empty())
            text += ",";
        text += std::to_string(id);
    }
    m_store.settings().setString(playerPrefix() + gui::playerListName(list), text.c_str());
}

void CGameOptions::setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) {
    CGameOptionsHolder::setPlayerFlag(list, playerId, value);
    // Must follow the line above, because the list is written from the holder's flags and would
    // otherwise miss this change.
    storePlayerList(list);
    passOn([&](gui::CGameOptionsHolder& m) { m.setPlayerFlag(list, playerId, value); });
}

void CGameOptions::setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) {
    CGameOptionsHolder::setPlayerColorLabel(playerId, color);
    passOn([&](gui::CGameOptionsHolder& m) { m.setPlayerColorLabel(playerId, color); });
    // Each label is an option of its own, its name ending in the player id. takeServerOption takes
    // the id and colour apart again when the server sends it.
    m_store.sendOption(kColourLabelOptionPrefix + decimalText(playerId), argbText(color));
}

void CGameOptions::removePlayerColorLabel(std::uint32_t playerId) {
    CGameOptionsHolder::removePlayerColorLabel(playerId);
    passOn([&](gui::CGameOptionsHolder& m) { m.removePlayerColorLabel(playerId); });
    // The option itself is removed, as a label has no colour value that would stand for "none".
    m_store.removeOption(kColourLabelOptionPrefix + decimalText(playerId));
}

void CGameOptions::setChineseLeavedCardsDisplayOption(std::int32_t value) {
    CGameOptionsHolder::setChineseLeavedCardsDisplayOption(value);
    m_store.settings().setInt("ChineseLeavedCardsDisplayOption", value);
    passOn([&](gui::CGameOptionsHolder& m) { m.setChineseLeavedCardsDisplayOption(value); });
}

void CGameOptions::setChinesePocketCardsSortOrder(std::int32_t value) {
    CGameOptionsHolder::setChinesePocketCardsSortOrder(value);
    m_store.settings().setInt("ChinesePocketCardsSortOrder", value);
}

void CGameOptions::setColorOption(std::uint32_t color) {
    // When the colour is refused the holder keeps its old one too, so a colour that may not be
    // sent is not shown here either.
    if (color == colorOption() || !m_store.isLoggedIn() || !m_host.mayChangeChatColour())
        return;
    m_store.sendOption("PlayerChatColor", rgbText(color));
    CGameOptionsHolder::setColorOption(color);
}

// Compares the two blocks field by field by index, so both must be of the same kind. As in
// setOption, a field whose key is still in the local settings is sent even when it did not change.
void CGameOptions::sendChangedFields(const gui::COptionBlock& now,
                                     const gui::COptionBlock& before) {
    CAppSettings& settings = m_store.settings();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now.differs(i, before) || settings.contains(now.field(i).key))
            m_store.sendOption(now.field(i).key, now.wireText(i));
    }
}

void CGameOptions::setTableHotKeys(const gui::CTableHotKeysOptions& options) {
    if (!m_store.isLoggedIn())
        return;
    // A copy taken before the holder is overwritten; a reference would show the new values, and no
    // field would seem to differ.
    const gui::CTableHotKeysOptions before = tableHotKeys();
    CGameOptionsHolder::setTableHotKeys(options);
    passOn([&](gui::CGameOptionsHolder& m) { m.setTableHotKeys(options); });
    // Frames switched on or off, or recoloured, show at once.
    m_host.updateTableFrameColours();
    sendChangedFields(options, before);
}

void CGameOptions::setChangeCashButtons(const gui::CChangeCashButtonsOptions& options) {
    if (!m_store.isLoggedIn())
        return;
    // Copied before the change for the same reason as with the hot keys.
    const gui::CChangeCashButtonsOptions before = changeCashButtons();
    CGameOptionsHolder::setChangeCashButtons(options);
    passOn([&](gui::CGameOptionsHolder& m) { m.setChangeCashButtons(options); });
    sendChangedFields(options, before);
}

void CGameOptions::setAutoRebuyEnabled(bool value) {
    // Equal values end here, so a control that reports its state again causes no traffic. The two
    // auto-rebuy amounts below follow the same rule.
    if (!m_store.isLoggedIn() || value == m_autoRebuyEnabled)
        return;
    m_autoRebuyEnabled = value;
    m_store.sendOption("AutoRebuyEnabled", flagText(value));
}

void CGameOptions::setAutoRebuyMinLimitInBb(std::int64_t value) {
    if (!m_store.isLoggedIn() || value == m_autoRebuyMinLimitInBb)
        return;
    m_autoRebuyMinLimitInBb = value;
    m_store.sendOption("AutoRebuyMinLimitInBb", decimalText(value));
}

void CGameOptions::setAutoRebuyAmountInBb(std::int64_t value) {
    if (!m_store.isLoggedIn() || value == m_autoRebuyAmountInBb)
        return;
    m_autoRebuyAmountInBb = value;
    m_store.sendOption("AutoRebuyAmountInBb", decimalText(value));
}

void CGameOptions::setQuickSeatingEnabled(bool value) {
    // The login matters although nothing is sent: the key is made from the player id, and without
    // a player the value would land under a key that is nobody's.
    if (!m_store.isLoggedIn())
        return;
    m_store.settings().setBool(playerPrefix() + "QuickSeatingEnabled", value);
    m_quickSeatingEnabled = value;
}

void CGameOptions::setQuickSeatingAmountInBb(std::int64_t value) {
    if (!m_store.isLoggedIn())
        return;
    // The amount is stored in 32 bits and loadPlayerOptions reads it back that way, so it has to
    // fit that range.
    m_store.settings().setInt(playerPrefix() + "QuickSeatingAmountInBb",
                              static_cast<std::int32_t>(value));
    m_quickSeatingAmountInBb = value;
}

void CGameOptions::setFastTournamentRegistration(bool value) {
    if (!m_store.isLoggedIn())
        return;
    m_store.settings().setBool(playerPrefix() + "FastTournamentRegistration", value);
    m_fastTournamentRegistration = value;
}

void CGameOptions::setConsiderReRegisterInSpin(bool value) {
    // This setter and the three after it compare with the value in hand, which is either the one
    // received last or the default of resetServerKeptSettings.
    if (value == m_considerReRegisterInSpin)
        return;
    m_considerReRegisterInSpin = value;
    m_store.sendOption("ConsiderReRegisterInSpin", flagText(value));
}

void CGameOptions::setPlayerCustomSubRate(std::int32_t value) {
    if (value == m_playerCustomSubRate)
        return;
    m_playerCustomSubRate = value;
    m_store.sendOption("PlayerCustomSubRate", decimalText(value));
}

void CGameOptions::setDailyResetStatistics(bool value) {
    if (value == m_dailyResetStatistics)
        return;
    m_dailyResetStatistics = value;
    m_store.sendOption("DailyResetStatistics", flagText(value));
}

void CGameOptions::setShowLoginMessage(bool value) {
    if (value == m_showLoginMessage)
        return;
    m_showLoginMessage = value;
    // The server keeps the opposite meaning, so showing the message sends "0" and hiding it sends
    // "1". takeServerOption turns it back.
    m_store.sendOption("HideLoginMessage", flagText(!value));
}

void CGameOptions::setFavoriteSeat(std::int32_t tableSize, std::int32_t seat) {
    m_favoriteSeats.setFavoriteSeat(tableSize, static_cast<std::uint32_t>(seat));
    // The seats of all table sizes travel as one text under one key, so a change for one size
    // sends the others along.
    m_store.sendOption("FavoriteSeat", m_favoriteSeats.toText());
}

// ---- the server-stored copy ----

CStringUtf8 CGameOptions::backlightListKey() const {
    // Written under the player id in decimal; earlier versions used one character whose code
    // point was the id, which is still read and removed.
    return playerPrefix() + "AvatarsBacklight";
}

CStringUtf8 CGameOptions::legacyBacklightListKey() const {
    const std::uint32_t id = m_store.playerId();
    // An id that is no code point never had such a key; any key made of it would be another
    // player's, or no valid text.
    if (id == 0 || (id >= 0xD800 && id <= 0xDFFF) || id > 0x10FFFF)
        return CStringUtf8();
    // An id of 65 is the letter A and gives "PlayerSpecificOptions/A/AvatarsBacklight".
    return concatCodePoint("PlayerSpecificOptions/", id) + "/AvatarsBacklight";
}

// Gives the local keys under which a server option may also be stored, for uploading and removing
// them. An empty result means the option has no such copy.
std::vector<CStringUtf8> CGameOptions::legacyKeysOf(const CStringUtf8& key) const {
    const std::string name = key.c_str();
    const std::uint32_t id = m_store.playerId();
    if (name == "PlayerCustomSubRate")
        return {formatWithArgs("%1_%2", {"PlayerSubRate", id})};
    // These were stored per player, under the same prefix loadPlayerOptions reads them with.
    if (name == "AutoRebuyEnabled" || name == "AutoRebuyMinLimitInBb" ||
        name == "AutoRebuyAmountInBb")
        return {playerPrefix() + key};
    // These lie under the option's bare name, shared by the players of this computer. The fields
    // of the two blocks are recognised by asking the blocks for the key.
    if (tableHotKeys().indexOf(key) >= 0 || changeCashButtons().indexOf(key) >= 0 ||
        name == "ActivateWheelEventForRatesSlider" || name == "RatesSliderWheelStepEqualBB" ||
        name == "ShowRatesSliderButtons" || name == "ConvertTableFundsToBB" || name == "RunItTwice")
        return {key};
    return {};
}

// Takes one option received from the server. True means the key is known here, even when its value
// was unreadable and skipped; false leaves the key to the caller. The fields of the hot keys and
// cash buttons are not known here, as they come in whole through takeServerBlocks.
bool CGameOptions::takeServerOption(const CStringUtf8& key, const CStringUtf8& value) {
    const std::string name = key.c_str();
    for (const COptionRule& rule : kRules) {
        // The null test comes first because most rows have no server key, and comparing a string
        // with null is undefined.
        if (rule.serverKey && name == rule.serverKey) {
            // Applied to the holders only: nothing is sent back.
            const bool flag = receivedFlag(value);
            if (flag != option(rule.option))
                takeOption(rule.option, flag);
            return true;
        }
    }
    // rfind with position 0 tests whether the name begins with the prefix without searching
    // further.
    if (name.rfind(kColourLabelOptionPrefix, 0) == 0) {
        std::uint32_t color = 0;
        const std::string id = name.substr(std::string(kColourLabelOptionPrefix).size());
        // The id is checked before strtoul, which would turn a text without digits into 0 and so
        // label player 0.
        if (id.empty() || id.find_first_not_of("0123456789 ") != std::string::npos ||
            !gui::parseColor(value.trimmed(), color)) {
            KEL_LOG_WARN(managerLog(),
                         "Unable to load received player avatar backlight color: ", name);
            return true;
        }
        // Open tables show it at once; nothing goes back to the server.
        const auto player = static_cast<std::uint32_t>(std::strtoul(id.c_str(), nullptr, 10));
        CGameOptionsHolder::setPlayerColorLabel(player, color);
        passOn([&](gui::CGameOptionsHolder& m) { m.setPlayerColorLabel(player, color); });
    } else if (name == "ConsiderReRegisterInSpin") {
        // The members here and below are written directly, because their setters would send the
        // value straight back.
        m_considerReRegisterInSpin = receivedFlag(value);
    } else if (name == "DailyResetStatistics") {
        m_dailyResetStatistics = receivedFlag(value);
    } else if (name == "AutoRebuyEnabled") {
        m_autoRebuyEnabled = receivedFlag(value);
    } else if (name == "HideLoginMessage") {
        // The received flag says "hide", the member says "show".
        m_showLoginMessage = !receivedFlag(value);
    } else if (name == "PlayerCustomSubRate" || name == "AutoRebuyMinLimitInBb" ||
               name == "AutoRebuyAmountInBb") {
        const bool rate = name == "PlayerCustomSubRate";
        std::int64_t number = 0;
        // The rate is held in 32 bits and the two amounts in 64, so 3000000000 is refused for the
        // rate, whose limit is 2147483647, and accepted for an amount. The check here is what
        // makes the narrowing cast below keep the value.
        if (!readNumber(value, rate ? kInt32Min : kInt64Min, rate ? kInt32Max : kInt64Max,
                        number)) {
            KEL_LOG_WARN(managerLog(), "Unreadable number of user option ", name, " skipped");
            return true;
        }
        if (rate)
            m_playerCustomSubRate = static_cast<std::int32_t>(number);
        else if (name == "AutoRebuyMinLimitInBb")
            m_autoRebuyMinLimitInBb = number;
        else
            m_autoRebuyAmountInBb = number;
    } else if (name == "FavoriteSeat") {
        m_favoriteSeats.fromText(value);
    } else if (name == "PlayerChatColor") {
        std::uint32_t color = 0;
        // A colour that cannot be read leaves the present one in place.
        if (gui::parseColor(value.trimmed(), color) && color != colorOption())
            CGameOptionsHolder::setColorOption(color);
    } else {
        return false;
    }
    return true;
}

// Either pointer may be null, which leaves that block as it is.
void CGameOptions::takeServerBlocks(const gui::CChangeCashButtonsOptions* cash,
                                    const gui::CTableHotKeysOptions* hotKeys) {
    // Applied to the holders only: nothing goes back to the server.
    if (cash) {
        CGameOptionsHolder::setChangeCashButtons(*cash);
        passOn([&](gui::CGameOptionsHolder& m) { m.setChangeCashButtons(*cash); });
    }
    if (hotKeys) {
        CGameOptionsHolder::setTableHotKeys(*hotKeys);
        passOn([&](gui::CGameOptionsHolder& m) { m.setTableHotKeys(*hotKeys); });
        // The table frames are coloured from the hot key block, so they are told as in
        // setTableHotKeys.
        m_host.updateTableFrameColours();
    }
}

// Removes the local copies of one server option. While such a key exists, setOption and
// sendChangedFields send its value even unchanged, and the loads read it again, so an old local
// value could take the place of the server's.
void CGameOptions::forgetLocalCopies(const CStringUtf8& key) {
    CAppSettings& settings = m_store.settings();
    for (const CStringUtf8& legacy : legacyKeysOf(key)) {
        if (settings.contains(legacy))
            settings.remove(legacy);
    }
}

void CGameOptions::forgetLocalColourLabels() {
    CAppSettings& settings = m_store.settings();
    for (const CStringUtf8& key : {backlightListKey(), legacyBacklightListKey()}) {
        // The older key is empty for an id that is no code point, and is then passed over.
        if (!key.isEmpty() && settings.contains(key))
            settings.remove(key);
    }
}

// Puts back the values that hold until the server's own arrive. They are assigned directly, so
// nothing is sent and a default cannot overwrite what the server keeps.
void CGameOptions::resetServerKeptSettings() {
    m_considerReRegisterInSpin = true;
    m_dailyResetStatistics = false;
    m_playerCustomSubRate = -1;
    m_showLoginMessage = true;
}

void CGameOptions::uploadLocalCopies() {
    CAppSettings& settings = m_store.settings();
    // The custom rate kept locally by earlier versions.
    const CStringUtf8 rateKey = legacyKeysOf("PlayerCustomSubRate").front();
    // front() above relies on legacyKeysOf giving one key for this name whatever the player id is.
    std::int64_t read = 0;
    if (settings.contains(rateKey) &&
        readNumber(settings.getString(rateKey, ""), kInt32Min, kInt32Max, read)) {
        const auto rate = static_cast<std::int32_t>(read);
        // A local rate equal to the one in hand is not sent again.
        if (rate != m_playerCustomSubRate) {
            m_playerCustomSubRate = rate;
            m_store.sendOption("PlayerCustomSubRate", decimalText(rate));
        }
    }
    // Colour labels kept locally: "player,colour;..." with the colour in decimal.
    for (const CStringUtf8& key : {backlightListKey(), legacyBacklightListKey()}) {
        // The decimal key is tried first; the older one is read when the first is not stored.
        if (key.isEmpty() || !settings.contains(key))
            continue;
        const std::string text = settings.getString(key, "").c_str();
        std::size_t start = 0;
        // With "12,255;34,16711680" the first part is "12,255", which sends "#00FF0000" for player
        // 12, since 255 is the red byte alone. start then moves past the semicolon. A semicolon at
        // the very end brings start to the text's size and ends the loop.
        while (start < text.size()) {
            const std::size_t end = std::min(text.find(';', start), text.size());
            const std::string part = text.substr(start, end - start);
            const std::size_t comma = part.find(',');
            // A part needs exactly one comma; one with none or with two is skipped and the rest is
            // still read.
            if (comma != std::string::npos && part.find(',', comma + 1) == std::string::npos) {
                const auto player = std::strtoul(part.substr(0, comma).c_str(), nullptr, 10);
                const auto color =
                    static_cast<std::uint32_t>(std::strtoul(part.c_str() + comma + 1, nullptr, 10));
                // The labels go to the server and are not set in the holders here. The local list
                // also stays until forgetLocalColourLabels removes it.
                m_store.sendOption(
                    kColourLabelOptionPrefix + decimalText(static_cast<std::int64_t>(player)),
                    argbText(color));
            }
            start = end + 1;
        }
        // The first key found settles it, so an older list cannot send its colours over those of
        // the newer one.
        break;
    }
}

}  // namespace cc
}  // namespace Zevaz
