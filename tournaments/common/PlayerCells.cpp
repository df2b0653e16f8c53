#include "tournaments/common/PlayerCells.h"

#include <cstring>
#include <memory>

#include "config/MiniConfig.h"
#include "controls/images/Image.h"
#include "datamodel/model/ModelBasics.h"
#include "dialogs/texts/SkinLS.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/TextFormatter.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TablePlayers.h"
#include "protocol/records/TournamentInfo.h"
#include "skins/loader/ResLoader.h"
#include "skins/services/CountryList.h"
#include "tournaments/common/LobbyHost.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

bool usesDisplayNames(const cdm::IDataModelBasics* model) {
    return model &&
           model->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

bool hasColorLabel(std::uint32_t playerId) {
    const ITournamentLobbyHost* host = tournamentLobbyHost();
    // The host returns its label map by value, so each call obtains a whole map for one lookup.
    return host && host->playerColorLabels().count(playerId) != 0;
}

// The braces fill CPlayerCellRow by position, so the values must follow its field order; the same
// holds for the overload below.
CPlayerCellRow cellRow(const CPlayerInTournamentInfo& p) {
    return {p.id,         p.nick,     p.displayName,
            p.plEntryIdx, p.entryCnt, p.playerCountry,
            p.bounty,     p.pro,      static_cast<std::uint32_t>(p.proColor)};
}

CPlayerCellRow cellRow(const CTablePlayerInfo& p) {
    return {p.playerId,       p.playerNick, p.displayName,
            p.playerEntryIdx, p.entryCnt,   p.playerCountry,
            p.bounty,         p.pro,        static_cast<std::uint32_t>(p.proColor)};
}

int compareTexts(const CStringUtf8& a, const CStringUtf8& b) {
    const int order = std::strcmp(a.c_str(), b.c_str());
    // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 here.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

CStringUtf8 playerCellText(const CPlayerCellRow& row, const ILocalizedTexts& texts,
                           bool useDisplayNames, bool hasColorLabel) {
    CStringUtf8 text = useDisplayNames && !row.displayName.isEmpty() ? row.displayName : row.nick;
    // Entry indexes count from 0 but are shown from 1: index 1 of 3 entries passes "2" and "3" to
    // the text. The index is widened to 64 bits before adding, so the largest 32-bit value cannot
    // wrap to 0.
    if (row.entryCount > 1)
        text = texts.getStringWithArgs3("dlg.tournament-lobby.players.nick-with-entry", text,
                                        CStringUtf8::fromUInt64(std::uint64_t{row.entryIndex} + 1),
                                        CStringUtf8::fromUInt32(row.entryCount));
    const char* const offsetKey = "dlg.tournament-lobby.player-label-icon-offset";
    // The offset goes in front of the finished text, after the entry numbering, so it stays at the
    // very start of the cell. A skin without the key gets no offset.
    if (hasColorLabel && texts.hasString(offsetKey))
        text = texts.getString(offsetKey) + text;
    return text;
}

std::vector<scl::CGridCellData> playerCellImages(const CPlayerCellRow& row,
                                                 const CTournamentInfoEx& t,
                                                 std::uint32_t currentPlayerId, bool hasColorLabel,
                                                 const ILocalizedTexts& texts) {
    std::vector<scl::CGridCellData> images;
    std::int64_t amount = 0;
    // The plain bounty takes precedence and the two are not added: with values 500 and 2000 and
    // both marks set, the icon's text gives 500.
    if (t.bnty_useBounty && row.bounty)
        amount = t.bnty_bountyValue;
    else if (t.bnty_useBountyPro && row.pro)
        amount = t.bnty_bountyProValue;
    if (amount > 0 && row.playerId != currentPlayerId)
        images.push_back({"knockout", nullptr,
                          texts.getStringWithArg1("dlg.tournament-lobby.bounty-player-info",
                                                  moneyText(amount, t.bnty_MoneyType))});
    // This name must match the one registerLabelImages gives the picture, or the cell refers to an
    // icon the grid does not have.
    if (hasColorLabel)
        images.push_back({"player-" + CStringUtf8::fromUInt32(row.playerId), nullptr, {}});
    return images;
}

const cc::CCountryList* hostCountries() {
    ITournamentLobbyHost* host = tournamentLobbyHost();
    return host ? host->countries() : nullptr;
}

CStringUtf8 countryFlagName(const CStringUtf8& country, const cc::CCountryList* countries) {
    const CStringUtf8 code = country.toUpper();
    return countries && countries->find(code) ? code : CStringUtf8("??");
}

namespace {

void registerFlags(const std::vector<scl::CGrid*>& grids, const gui::CResLoader& loader,
                   const CStringUtf8& flagsPath, const cc::CCountryList& countries) {
    std::vector<scl::CGrid*> flagGrids;
    // Null or not yet created grids are skipped, as are those without a flag column. If none
    // remain, the flags are not loaded at all.
    for (scl::CGrid* grid : grids)
        if (grid && grid->isCreated() && grid->columnIndex("country-flag") >= 0)
            flagGrids.push_back(grid);
    if (flagGrids.empty())
        return;
    cc::CCountryTable flags;
    flags.load(loader, loader.hasNode(flagsPath) ? flagsPath : CStringUtf8("/country-flags"),
               countries);
    for (const auto& [code, picture] : flags.rows()) {
        // A flag whose code is not in the country list is still registered, with an empty tooltip.
        const auto country = countries.find(code);
        for (scl::CGrid* grid : flagGrids)
            grid->addIcon({code, picture, country ? country->name : CStringUtf8()});
    }
    if (flags.fallbackFlag())
        for (scl::CGrid* grid : flagGrids)
            grid->addIcon({"??", flags.fallbackFlag(), {}});
}

}  // namespace

void registerLabelImages(const std::vector<scl::CGrid*>& grids, const gui::CSkinLS& texts,
                         const gui::CResLoader& loader, const CStringUtf8& flagsPath) {
    ITournamentLobbyHost* host = tournamentLobbyHost();
    if (!host)
        return;
    if (const cc::CCountryList* countries = host->countries())
        registerFlags(grids, loader, flagsPath, *countries);
    for (const auto& [playerId, color] : host->playerColorLabels()) {
        CStringUtf8 tooltip;
        CStringUtf8 note;
        CStringUtf8 modified;
        // A label without a note still gets its picture, only with an empty tooltip.
        if (host->findPlayerNote(playerId, note, modified))
            tooltip = texts.getStringWithArgs2(
                "dlg.tournament-lobby.player-note-tooltip", note,
                texts.formatDateTime(modified,
                                     texts.getString("dlg.tournament-lobby.date-format")));
        // The label colour as chosen (0x00RRGGBB), drawn opaque.
        const auto picture = std::make_shared<scl::CImage>(16, 16, 0xFF000000u | color);
        for (scl::CGrid* grid : grids)
            if (grid && grid->isCreated())
                grid->addIcon({"player-" + CStringUtf8::fromUInt32(playerId), picture, tooltip});
    }
}

std::int64_t playerBountyAmount(const CTournamentInfoEx& t, const CPlayerInTournamentInfo& p) {
    // An outLevel of -1 means the entry is still in play; any other value gives the won amount
    // alone.
    if (p.outLevel != -1)
        return p.bntyPrize;
    std::int64_t amount = p.bntyKnockoutReward;
    // Here both values can apply: a reward of 300 with a bounty of 500 and a pro bounty of 2000
    // gives 2800.
    if (t.bnty_useBounty && p.bounty)
        amount += t.bnty_bountyValue;
    if (t.bnty_useBountyPro && p.pro)
        amount += t.bnty_bountyProValue;
    return amount;
}

}  // namespace Zevaz::forms
