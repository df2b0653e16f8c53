#pragma once

#include <cstdint>
#include <vector>

#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TooltipCurrencyRates.h"
#include "base/text/StringUtf8.h"
#include "services/notes/FavoriteSeats.h"

namespace Zevaz {

class CMiniConfig;

namespace cc {

class CAppSettings;
class IOptionsStore;

// The prefix of the server-stored user options that hold a player's colour label.
constexpr const char* kColourLabelOptionPrefix = "player_avatar_backlight_";

// The currencies amounts in tooltips can be shown in, in the order the options offer them.
const std::vector<const char*>& tooltipCurrencyCodes();
bool isTooltipCurrency(const kel::base::CStringUtf8& code);

// What the master copy of the game options needs of the application besides the options
// store: the server's configuration, whose switches give the defaults, the mirrors it keeps in
// step, the player's level, and the table frames that follow the hot keys.
class IGameOptionsHost {
public:
    virtual ~IGameOptionsHost() = default;
    // Null before the data model exists: the defaults of an empty configuration apply then.
    virtual const CMiniConfig* clientConfig() const = 0;
    // The open dialogs that keep a copy of the options, in registry order.
    virtual std::vector<gui::CGameOptionsHolder*> mirrors() const = 0;
    // The logged-in player's level lets him choose his chat colour.
    virtual bool mayChangeChatColour() const = 0;
    virtual void updateTableFrameColours() = 0;
};

// The master copy of the player's game options and the player settings kept beside it (quick
// seating, automatic rebuy and the others the windows read here). Every change made anywhere
// goes through its operations, which set the master copy, store what is stored locally, send
// what the room's server keeps for the player and pass the change on to every open mirror.
// GUI thread only.
class CGameOptions : public gui::CGameOptionsHolder {
public:
    CGameOptions(IOptionsStore& store, IGameOptionsHost& host) : m_store(store), m_host(host) {}
    CGameOptions(const CGameOptions&) = delete;
    CGameOptions& operator=(const CGameOptions&) = delete;

    // The global options: at start-up, and again when the server's configuration is ready.
    void loadGameOptions();
    // The logged-in player's options, once per login.
    void loadPlayerOptions();

    // ---- the operations of the mirror ----
    void setOption(gui::EGameOption option, bool value) override;
    void setPlayerFlag(gui::EPlayerList list, std::uint32_t playerId, bool value) override;
    void setPlayerColorLabel(std::uint32_t playerId, std::uint32_t color) override;
    void removePlayerColorLabel(std::uint32_t playerId) override;
    void setChineseLeavedCardsDisplayOption(std::int32_t value) override;
    void setChinesePocketCardsSortOrder(std::int32_t value) override;
    void setColorOption(std::uint32_t color) override;
    void setTableHotKeys(const gui::CTableHotKeysOptions& options) override;
    void setChangeCashButtons(const gui::CChangeCashButtonsOptions& options) override;

    const kel::base::CStringUtf8& tooltipCurrency() const { return m_tooltipCurrency; }
    // Goes into web addresses as it is, so only one of tooltipCurrencyCodes is taken.
    void setTooltipCurrency(const kel::base::CStringUtf8& code);
    // The one holder of the program's tooltip rates; its code is always the chosen currency.
    CTooltipCurrencyRates& tooltipRates() {
        m_tooltipRates.setCurrency(m_tooltipCurrency);
        return m_tooltipRates;
    }

    // ---- the player settings beside the mirror ----
    void setAutoRebuyEnabled(bool value);
    void setAutoRebuyMinLimitInBb(std::int64_t value);
    void setAutoRebuyAmountInBb(std::int64_t value);
    void setQuickSeatingEnabled(bool value);
    void setQuickSeatingAmountInBb(std::int64_t value);
    void setFastTournamentRegistration(bool value);
    void setConsiderReRegisterInSpin(bool value);
    void setPlayerCustomSubRate(std::int32_t value);
    void setDailyResetStatistics(bool value);
    void setShowLoginMessage(bool value);
    void setFavoriteSeat(std::int32_t tableSize, std::int32_t seat);

    bool isQuickSeatingEnabled() const { return m_quickSeatingEnabled; }
    std::int64_t quickSeatingAmountInBb() const { return m_quickSeatingAmountInBb; }
    bool isAutoRebuyEnabled() const { return m_autoRebuyEnabled; }
    std::int64_t autoRebuyMinLimitInBb() const { return m_autoRebuyMinLimitInBb; }
    std::int64_t autoRebuyAmountInBb() const { return m_autoRebuyAmountInBb; }
    bool isFastTournamentRegistration() const { return m_fastTournamentRegistration; }
    bool isConsiderReRegisterInSpin() const { return m_considerReRegisterInSpin; }
    bool isDailyResetStatistics() const { return m_dailyResetStatistics; }
    std::int32_t playerCustomSubRate() const { return m_playerCustomSubRate; }
    bool isShowLoginMessage() const { return m_showLoginMessage; }
    const FavoriteSeats& favoriteSeats() const { return m_favoriteSeats; }
    // At logout: the settings the server keeps for the player go back to their defaults.
    void resetServerKeptSettings();

    // ---- the copy the room's server keeps ----
    // One entry of the server's list applied to the master copy and the mirrors (nothing goes
    // back); false for a key that is no game option.
    bool takeServerOption(const kel::base::CStringUtf8& key, const kel::base::CStringUtf8& value);
    // The blocks of the server's list, each made whole from its defaults; null for a block the
    // list did not name.
    void takeServerBlocks(const gui::CChangeCashButtonsOptions* cash,
                          const gui::CTableHotKeysOptions* hotKeys);
    // After a login: the custom rate and colour labels that earlier versions kept locally.
    void uploadLocalCopies();
    // The server holds the option now: its local copies of earlier versions go.
    void forgetLocalCopies(const kel::base::CStringUtf8& key);
    // The server holds the player's colour labels now: the local list of earlier versions goes.
    void forgetLocalColourLabels();

private:
    template <class F>
    void passOn(F&& call);
    // Set in the master copy and passed on, without what the operation also does.
    void takeOption(gui::EGameOption option, bool value);
    void sendChangedFields(const gui::COptionBlock& now, const gui::COptionBlock& before);
    void storePlayerList(gui::EPlayerList list);
    std::vector<kel::base::CStringUtf8> legacyKeysOf(const kel::base::CStringUtf8& key) const;
    kel::base::CStringUtf8 playerPrefix() const;
    kel::base::CStringUtf8 backlightListKey() const;
    kel::base::CStringUtf8 legacyBacklightListKey() const;

    IOptionsStore& m_store;
    IGameOptionsHost& m_host;
    kel::base::CStringUtf8 m_tooltipCurrency{"BTC"};
    CTooltipCurrencyRates m_tooltipRates;

    bool m_quickSeatingEnabled = false;
    std::int64_t m_quickSeatingAmountInBb = 0;
    bool m_autoRebuyEnabled = false;
    std::int64_t m_autoRebuyMinLimitInBb = 0;
    std::int64_t m_autoRebuyAmountInBb = 0;
    bool m_fastTournamentRegistration = false;
    bool m_considerReRegisterInSpin = true;
    FavoriteSeats m_favoriteSeats;
    bool m_dailyResetStatistics = false;
    std::int32_t m_playerCustomSubRate = -1;
    bool m_showLoginMessage = true;
};

}  // namespace cc
}  // namespace Zevaz
