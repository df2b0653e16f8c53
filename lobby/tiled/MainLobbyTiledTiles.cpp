// The tiles of the tiled lobby: what a table or tournament cell shows, the label badge and
// tint from a record's label style, and the order of the two lists.

#include <string>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/TableWindow.h"
#include "controls/form/FormBackground.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/texts/TextFunctions.h"
#include "dialogs/utils/LabelStyle.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/base/LobbyBaseLists.h"
#include "lobby/lists/TablesListPresentation.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobby/tiled/MainLobbyTiledBase.h"
#include "protocol/records/TableInfo.h"
#include "services/notifications/NotificationPump.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

bool isSet(std::uint32_t colour) {
    // The colour counts as set when its top byte is not zero: 0xFF000000 is set, 0x00FF0000 is
    // not. Zero can therefore stand for no colour.
    return (colour >> 24) != 0;
}

// The server sends a timed tournament's playing time (seconds) in this general field.
std::uint32_t timedDuration(const CTournamentInfoEx& t) {
    return t.extraCount;
}

std::string keyText(const CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

// "%1" of a text replaced by players, "%2" by seats; another character after "%" is kept.
CStringUtf8 playersText(const CStringUtf8& format, std::uint32_t players, std::uint32_t seats) {
    const std::string in = keyText(format);
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // A "%" with nothing after it is dropped. With 4 players and 9 seats "%1/%2" gives "4/9",
        // and "%%" gives a single "%". The text is read once, so numbers put in are never taken
        // for placeholders.
        if (in[i] != '%' || i + 1 >= in.size()) {
            if (in[i] != '%')
                out += in[i];
            continue;
        }
        const char next = in[++i];
        if (next == '1')
            out += std::to_string(players);
        else if (next == '2')
            out += std::to_string(seats);
        else
            out += next;
    }
    return CStringUtf8(out.c_str());
}

}  // namespace

void applyLabelStyle(const CTileLabelLook& look, const utils::CLabelStyle& style,
                     scl::CImage& badge, scl::CTouchedListViewCellData& cell,
                     std::uint32_t listBaseColour, const scl::CImageMatrix& styleMatrix,
                     int stateColumn, int selectionRow, CTilePictureCache& badges,
                     CTilePictureCache& backgrounds) {
    // The badge and the background are separate steps, and either may be left out. Without a label
    // text or a badge picture there is no badge, but a set colour can still tint the background.
    const std::uint32_t colour = style.backgroundColor;
    if (!style.label.isEmpty() && !look.image.isNull()) {
        if (isSet(colour) && colour != look.colour) {
            // The key is the colour alone, so the picture made under it must not hold the label
            // text; that is drawn afterwards. When the label has no colour, or the one the picture
            // already has, the picture is used as it is.
            badge = badges.get(keyText(gui::colorToHexString(colour, true)), [&] {
                scl::CImage recoloured;
                look.image.recolored(recoloured, look.colour, colour, false);
                return recoloured;
            });
        } else {
            badge = look.image;
        }
        // A server's text, drawn as plain text.
        scl::CGraphicsText text(style.label);
        text.setFont(look.font);
        scl::CPosition place = look.position;
        // Only a missing measure is taken from the text: a place with width 0 and height 20 and a
        // text of 48 by 14 becomes 48 by 20.
        if (place.w <= 0 || place.h <= 0) {
            scl::CSize measured;
            text.preferredSize(measured);
            if (place.w <= 0)
                place.w = measured.w;
            if (place.h <= 0)
                place.h = measured.h;
        }
        text.setPosition(place);
        text.drawInto(badge);
        cell.rightImage = badge;
    }
    // The tint is skipped when the label's colour equals the list's base colour, as recolouring
    // would change nothing. hasCell comes last and guards the cellAt call inside the maker.
    if (isSet(colour) && !styleMatrix.isEmpty() && listBaseColour != colour &&
        styleMatrix.hasCell(stateColumn, selectionRow)) {
        // State column and selection row are part of the key because each pair is a picture of its
        // own; column 1 and row 0 start it with "1_0_". Without them a selected tile could get the
        // picture of an unselected one.
        const std::string key = std::to_string(stateColumn) + "_" + std::to_string(selectionRow) +
                                "_" + keyText(gui::colorToHexString(colour, true));
        // This replaces a picture the caller has already set, which is why callers pass the state
        // column: an activated tile keeps its activated shape in the new colour.
        cell.image = backgrounds.get(key, [&] {
            scl::CImage recoloured;
            styleMatrix.cellAt(stateColumn, selectionRow)
                .recolored(recoloured, listBaseColour, colour, false);
            return recoloured;
        });
    }
}

void CMainLobbyTiledBase::fillTableCell(const CTableInfo& table, const utils::CLabelStyle& style,
                                        scl::CTouchedListViewCellData& cell,
                                        const scl::CTouchedListViewCellStyle& look, bool selected) {
    const scl::CImageMatrix& matrix = look.background;
    // A matrix with one row has no selected picture, so row 0 serves both cases. The row is fixed
    // here, before selected may be changed below, so an open table does not get the selected row
    // by being open.
    const int selectionRow = selected && matrix.rows() > 1 ? 1 : 0;
    int stateColumn = 0;
    // The thumbnails start at two seats: 2 seats use row 0, 6 use row 4 and 10 use row 8. Another
    // seat count sets no picture.
    if (!m_tableThumbs.isEmpty() && table.seats >= 2 && table.seats <= 10)
        cell.leftImage = m_tableThumbs.cellAt(0, static_cast<int>(table.seats) - 2);
    cell.leftText = getTableName(table);
    if (!m_tab.isMyTournamentsPage() && isSet(m_activatedColour) && appManager()) {
        const bool entries = (table.tableFlags & table_flags::kFastFold) != 0;
        const CStringUtf8 key = cc::makeTableDialogKey(table.tableId, 0, entries);
        // A table counts as activated when a dialog with its key is open. The key also depends on
        // the fast-fold flag, so it has to be built the same way as when the table was opened.
        if (appManager()->appDialogs().findZevazDialog(key, false)) {
            cell.leftTextColor = m_activatedColour;
            if (matrix.columns() > 1) {
                cell.image = matrix.cellAt(1, selectionRow);
                stateColumn = 1;
                // From here on selected only guards the text colour: set to true, it keeps the
                // label's colour from covering the activated colour. With a one-column matrix this
                // is not done, and a label with a text colour may still replace it.
                selected = true;
            }
        }
    }
    const auto range = dataModel()->tablesStore().getBuyInRange(table.tableId);
    cell.leftSubText = formatTiledTableCell(table, range.first, range.second, *this);
    cell.rightText = playersText(getString("dlg.mainlobby.tiled-game-tables-list.cell.players"),
                                 table.plrs, table.seats);
    // The texts are complete at this point; the rest is decoration from the label, which a record
    // without a valid style does not get.
    if (!style.valid)
        return;
    if (!selected && isSet(style.textColor))
        cell.leftTextColor = cell.leftSubTextColor = cell.rightTextColor = cell.rightSubTextColor =
            style.textColor;
    scl::CImage badge;
    applyLabelStyle(m_tableLabel, style, badge, cell, m_tablesBaseColour, matrix, stateColumn,
                    selectionRow, m_tableBadges, m_tableBackgrounds);
}

void CMainLobbyTiledBase::fillTournamentCell(const CTournamentInfo& tournament,
                                             const utils::CLabelStyle& style,
                                             scl::CTouchedListViewCellData& cell,
                                             const scl::CTouchedListViewCellStyle& look,
                                             bool selected) {
    const scl::CImageMatrix& matrix = look.background;
    const int selectionRow = selected && matrix.rows() > 1 ? 1 : 0;
    int stateColumn = 0;
    if (!m_tournamentThumb.isNull())
        cell.leftImage = m_tournamentThumb;
    cell.leftText = getTournamentName(tournament);
    // A tournament's dialog is looked up by its id written as a decimal number, such as "1234".
    if (isSet(m_activatedColour) && appManager() &&
        appManager()->appDialogs().findZevazDialog(
            CStringUtf8(std::to_string(tournament.id).c_str()), false))
        cell.leftTextColor = m_activatedColour;
    // Registration is marked only while logged in, and not on the My Tournaments page. As for
    // tables, selected is then set so that the label's text colour is left out, while selectionRow
    // keeps its earlier value.
    if (!m_tab.isMyTournamentsPage() && dataModel()->session().loggedIn &&
        tournament.playerRegistered && matrix.columns() > 1) {
        cell.image = matrix.cellAt(1, selectionRow);
        stateColumn = 1;
        selected = true;
    }
    // The presenter wants a map of this type, so the player's tournaments are copied into one for
    // each cell. The lambda below passes its address, so the map has to outlive the calls to
    // presented.
    utils::TournamentsExMap mine;
    for (const auto& [id, record] : lists().myTournaments())
        mine.emplace(id, record);
    const auto presented = [&](const char* column) {
        const CStringUtf8 name(column);
        // Tile texts come from the same presenter as the list columns, chosen by column name, so
        // both show a value alike.
        return utils::TournamentsListItemPresenter(&tournament, name, *this, &mine).cellText();
    };
    const CStringUtf8 buyInLine =
        getStringWithArg1("dlg.mainlobby.tiled-tournaments-list.cell.buy-in", presented("buy-in"));
    const CStringUtf8 fourthFormat =
        getString("dlg.mainlobby.tiled-tournaments-list.cell.prize-buy-in-type-fmt");
    // The format has three slots: prize, buy-in and type. For 'G' only the middle one is filled
    // and leftSubText is not set here.
    if (tournament.TT == 'G') {
        cell.rightSubText =
            fillPlaceholders(fourthFormat, {CStringUtf8(), buyInLine, CStringUtf8()});
    } else {
        cell.leftSubText = getStringWithArg1("dlg.mainlobby.tiled-tournaments-list.cell.status",
                                             formatTournamentTime(tournament, *this));
        const CTournamentInfoEx extended =
            dataModel()->tournamentsStore().getTournamentInfo(tournament.id);
        const std::uint32_t flags = tournament.tournamentFlags;
        CStringUtf8 type;
        // The first match wins, so a timed tournament with a bounty is shown as timed. The last
        // test is not a plain else: a tournament with only the add-on flag is neither freeze-out
        // nor rebuy and keeps an empty type.
        if (timedDuration(extended) != 0)
            type = getStringWithArg1("dlg.mainlobby.tiled-tournaments-list.cell.buy-in-type.timed",
                                     formatDateTimePeriod(*this, timedDuration(extended), false));
        else if (extended.bnty_useKnockout || extended.bnty_useBounty || extended.bnty_useBountyPro)
            type = getString("dlg.mainlobby.tiled-tournaments-list.cell.buy-in-type.bounty");
        else if ((flags & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys |
                           tournament_flags::kAddOn)) == 0)
            type = getString("dlg.mainlobby.tiled-tournaments-list.cell.buy-in-type.freeze-out");
        else if ((flags & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys)) != 0)
            type = getString("dlg.mainlobby.tiled-tournaments-list.cell.buy-in-type.rebuy");
        const CStringUtf8 typeLine =
            getStringWithArg1("dlg.mainlobby.tiled-tournaments-list.cell.buy-in-type", type);
        const CStringUtf8 prizeLine = getStringWithArg1(
            "dlg.mainlobby.tiled-tournaments-list.cell.prize", presented("prize"));
        cell.rightSubText = fillPlaceholders(fourthFormat, {prizeLine, buyInLine, typeLine});
    }
    // The presenter's text already holds the maximum where there is one (sit-and-go), so the
    // tile's text takes one number; the key with a maximum belongs to the password prompt.
    cell.rightText = getStringWithArg1("dlg.mainlobby.tiled-tournaments-list.cell.players-count",
                                       presented("players"));
    if (!style.valid)
        return;
    if (!selected && isSet(style.textColor))
        cell.leftTextColor = cell.leftSubTextColor = cell.rightTextColor = cell.rightSubTextColor =
            style.textColor;
    scl::CImage badge;
    applyLabelStyle(m_tournamentLabel, style, badge, cell, m_tournamentsBaseColour, matrix,
                    stateColumn, selectionRow, m_tournamentBadges, m_tournamentBackgrounds);
}

void CMainLobbyTiledBase::sortTablesList() {
    const CStringUtf8 column("players");
    // The comparison object is the list's own presentation manager for the "players" column.
    // Sorting moves rows without redrawing, so callers reload the view afterwards.
    const utils::TablesListPresentationManager less(column, false, *this);
    lists().tables().sort(less);
}

void CMainLobbyTiledBase::sortTournamentsList() {
    const CStringUtf8 column("start");
    // The comparison gets a pointer to this map, so the map is made first and must live until the
    // sort has returned.
    utils::TournamentsExMap mine;
    for (const auto& [id, record] : lists().myTournaments())
        mine.emplace(id, record);
    const utils::TournamentsListPresentationManager less(column, true, *this,
                                                         m_tab.isMyTournamentsPage(), &mine);
    lists().tournaments().sort(less);
}

}  // namespace Zevaz::forms
