/*
 * Builds the information lists of cash and tournament tables from rows that know how to fill
 * themselves. A refresh rebuilds the rows from the game data and the stores, then reloads the
 * list, which asks each row for its texts as it draws. Because the values are functions, a reload
 * alone brings countdowns up to date, while a change in which rows exist needs a rebuild. The
 * tournament list also asks for the prize distribution, keeps the answer between rebuilds and
 * reloads itself on a timer.
 */
#include "table/panels/info/TableInfoPanels.h"

#include <QPointer>
#include <QUrl>

#include <ctime>
#include <string>

#include "app/manager/AppWebServices.h"
#include "app/manager/TournamentNavigation.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/rules/GameParameters.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/TableInfo.h"
#include "services/common/QtText.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/InfoRows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableInfoPanels");

// Keeps one set of formatting flags for the amounts in both lists, so that buy-ins, blinds and
// stacks read alike.
CStringUtf8 money(std::int64_t amount, std::int32_t moneyType) {
    return utils::formatFunds(amount, moneyType, true, true, false);
}

// Only an absolute web address with a host leaves for the browser.
bool isOpenableWebAddress(const CStringUtf8& address) {
    // Strict mode rejects a malformed address where the tolerant mode would try to correct it.
    const QUrl url(cc::toQString(address), QUrl::StrictMode);
    // QUrl gives the scheme in lower case, so an address written in capitals passes as well. A
    // relative address has an empty scheme and fails, as does one that names a local file.
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") &&
           !url.host().isEmpty();
}

}  // namespace

// ---- the shared frame --------------------------------------------------------------------

CTableInfoListPanel::CTableInfoListPanel(const TablePanelContext& context)
    : CTablePanelBase(context),
      m_textBackground(scl::IStatic::create(kind())),
      m_list(scl::ITouchedListView::create(kind(), this, false)),
      m_closeButton(scl::IButton::create(kind(), this)) {}

CTableInfoListPanel::~CTableInfoListPanel() = default;

// Each control is optional: a layout without its node leaves the control uncreated. That is why
// the methods that touch the list or the background ask isCreated first.
void CTableInfoListPanel::createControls() {
    CTablePanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/st_text_bg"))) {
        loader.createStatic(this, -1, nodePath("/st_text_bg"), 0, {}, m_textBackground.get());
        // Under every other control of the panel.
        m_textBackground->window().lower();
    }
    if (loader.hasNode(nodePath("/list")))
        loader.createTouchedListView(this, -1, nodePath("/list"), 0, m_list.get());
    if (loader.hasNode(nodePath("/btn_close")))
        loader.createButton(this, -1, nodePath("/btn_close"), 11,
                            getString("common-string.button.close"), m_closeButton.get());
}

void CTableInfoListPanel::refresh() {
    CTablePanelBase::refresh();
    // The rows must be complete before the list reloads, because getItemCount and prepareCell read
    // m_rows directly.
    rebuildRows();
    reloadList();
}

void CTableInfoListPanel::reloadList() {
    if (!m_list->listWindow()->isCreated())
        return;
    // The selection is dropped first, since after a rebuild the same row number can stand for
    // another entry.
    m_list->clearSelectionNow();
    m_list->reloadAll();
}

void CTableInfoListPanel::deselectAll() {
    if (m_list->listWindow()->isCreated())
        m_list->clearSelectionNow();
}

// A press inside the text background leaves the panel open and one outside closes it. When the
// layout has no background, a press anywhere that reaches this handler closes it.
void CTableInfoListPanel::onMousePress(const scl::CPoint& point, bool /*left*/, bool /*right*/) {
    if (!m_textBackground->window().isCreated() ||
        !m_textBackground->window().frameRect().contains(point))
        closePanel(0);
}

int CTableInfoListPanel::getItemCount(scl::ITouchedListView* view) {
    return view == m_list.get() ? static_cast<int>(m_rows.size()) : 0;
}

CStringUtf8 CTableInfoListPanel::getCellStyle(scl::ITouchedListView* view, int row,
                                              int /*column*/) {
    if (view != m_list.get() || row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    // A row's key doubles as the name of its cell style, so a skin can style a single row by
    // naming a style after it. Rows without such a style take the list's default one.
    const CStringUtf8& key = m_rows[static_cast<std::size_t>(row)].key;
    for (const CStringUtf8& name : view->styleNames())
        if (name == key)
            return key;
    return view->findStyle({}).name;
}

void CTableInfoListPanel::prepareCell(scl::ITouchedListView* view, int row, int /*column*/,
                                      bool /*selected*/, scl::CTouchedListViewCellData& cell) {
    // The row is checked against the present rows because the list may still ask for one that a
    // rebuild has removed.
    if (view == m_list.get() && row >= 0 && row < static_cast<int>(m_rows.size()))
        m_rows[static_cast<std::size_t>(row)].fill(cell);
}

void CTableInfoListPanel::onCellClicked(scl::ITouchedListView* view, int row, int /*column*/,
                                        const scl::CPoint& /*point*/) {
    if (view != m_list.get() || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // The handler is called through a reference into m_rows, so it must not clear or rebuild the
    // rows while it runs.
    if (const auto& onClick = m_rows[static_cast<std::size_t>(row)].onClick)
        onClick();
    deselectAll();
}

void CTableInfoListPanel::onButtonClicked(scl::IButton* button) {
    // The button's id becomes the closing code. The close button is created with -1, so it closes
    // with another code than a press outside the background, which uses 0.
    closePanel(button->window().controlId());
}

// Fills a blank cell just as the list would and returns its two texts. A row out of range throws
// std::out_of_range from at().
std::pair<CStringUtf8, CStringUtf8> CTableInfoListPanel::rowTexts(std::size_t row) {
    scl::CTouchedListViewCellData cell;
    m_rows.at(row).fill(cell);
    return {cell.leftText, cell.rightText};
}

void CTableInfoListPanel::addRow(const char* key, const CStringUtf8& captionKey,
                                 std::function<CStringUtf8()> value,
                                 std::function<void()> onClick) {
    // The value function is stored and not called here, so it runs each time the cell is filled
    // and must capture whatever it needs by value or through the panel. A row without a click
    // handler of its own just drops the selection.
    m_rows.push_back({key,
                      [this, captionKey, value](scl::CTouchedListViewCellData& cell) {
                          cell.leftText = getString(captionKey);
                          cell.rightText = value();
                      },
                      onClick ? std::move(onClick) : [this] { deselectAll(); }});
}

// ---- the cash table's list ---------------------------------------------------------------

CTableInfoPanel::CTableInfoPanel(const TablePanelContext& context) : CTableInfoListPanel(context) {
    // The check for web services is made at the time of the click, not now. Without them the
    // address goes nowhere.
    m_opener = [this](const CStringUtf8& address) {
        if (m_context.webServices)
            m_context.webServices->openWebPage(address);
    };
}

CTableInfoPanel::~CTableInfoPanel() = default;

CStringUtf8 CTableInfoPanel::getLayoutPath() const {
    return orientedPath("/table_info_panel", phoneSuffix(programPhoneLayouts()));
}

CStringUtf8 CTableInfoPanel::getCaption() const {
    return getString("dlg.table.table-info.label-text");
}

void CTableInfoPanel::rebuildRows() {
    // Cleared before the check below, so a panel that has lost its game data shows an empty list
    // and not stale rows.
    m_rows.clear();
    const gui::CGameDataHelperBase* helper = m_context.gameData;
    if (!helper)
        return;
    // A copy, which the row functions copy in turn: the table's fixed data stays as it was at this
    // rebuild, whatever happens to the helper later.
    const CTableInfoPermanent table = helper->tableInfo;
    const std::int32_t current = helper->gameParameters.gameType;
    // The range is asked of the store at each drawing, so a changed limit appears on the next
    // reload without a rebuild. Without a store both ends are 0.
    const auto buyIn = [this, id = table.tableId] {
        return m_context.parts.tablesStore ? m_context.parts.tablesStore->getBuyInRange(id)
                                           : std::pair<std::int64_t, std::int64_t>(0, 0);
    };
    const char* base = "dlg.table.table-info.";
    // The order of the keys is the order of the rows. Each key also ends the caption's text key,
    // so "stakes" is captioned by "dlg.table.table-info.stakes". A key that no branch below knows
    // adds no row.
    for (const char* key :
         tableInfoRowKeys(m_context.tableGameType, table.mixedGameTypeName, current)) {
        const CStringUtf8 name(key);
        const CStringUtf8 caption = CStringUtf8(base) + key;
        if (name == "table-name") {
            addRow(key, caption, [table] { return table.name; });
        } else if (name == "game-type") {
            addRow(key, caption, [table] { return gameTypeConverter().byValue(table.GT).text; });
        } else if (name == "pot-limit") {
            addRow(key, caption, [table] { return potTypeConverter().byValue(table.PType).text; });
        } else if (name == "rake") {
            // The one row here with a click action of its own.
            addRow(
                key, caption, [this] { return getString("dlg.table.table-info.rake-text"); },
                [this] { openRakePage(); });
        } else if (name == "point-cost") {
            addRow(key, caption, [this, table] {
                return withArg("common-string.table-stakes-chinese-fmt-ext",
                               money(table.smallBlind, table.MT));
            });
        } else if (name == "point-limit") {
            // The limit is worked out from the lower end of the buy-in range and the small blind,
            // which the point-cost row shows as the cost of a point.
            addRow(key, caption, [this, table, buyIn] {
                return pointLimitText(buyIn().first, table.smallBlind,
                                      getString("common-string.none-value"));
            });
        } else if (name == "min-buyin") {
            addRow(key, caption, [table, buyIn] { return money(buyIn().first, table.MT); });
        } else if (name == "max-buyin") {
            addRow(key, caption, [table, buyIn] { return money(buyIn().second, table.MT); });
        } else if (name == "stakes") {
            addRow(key, caption, [table] {
                return fillInfoPlaceholders("%1/%2", money(table.smallBlind, table.MT),
                                            money(table.bigBlind, table.MT));
            });
        } else if (name == "run-it-twice") {
            addRow(key, caption, [this, table] {
                // Only the mode '_' reads as "no"; any other value reads as "yes".
                return getString(table.runItTwiceMode == '_'
                                     ? "dlg.table.table-info.run-it-twice.no"
                                     : "dlg.table.table-info.run-it-twice.yes");
            });
        }
    }
}

// The address comes from the client configuration. Without the model's basics it stays empty,
// fails the address test and leads to the message instead of the browser.
void CTableInfoPanel::openRakePage() {
    const CStringUtf8 address =
        m_context.parts.basics
            ? m_context.parts.basics->clientConfig().endpointUrl("RakeURL", false)
            : CStringUtf8();
    if (isOpenableWebAddress(address)) {
        if (m_opener)
            m_opener(address);
    } else {
        // The row would otherwise do nothing when clicked.
        KEL_LOG_WARN(s_log, "The rake page's address is not a web address; not opened");
        if (scl::IForm* form = gui::toForm(m_context.window))
            form->infoBoxAsync(getString("dlg.table.table-info.rake-page-not-offered"),
                               getString("dlg.table.table-info.rake"), {});
    }
    deselectAll();
}

// ---- the tournament table's list ---------------------------------------------------------

CTableTournamentInfoPanel::CTableTournamentInfoPanel(const TablePanelContext& context)
    : CTableInfoListPanel(context),
      m_clock([] { return static_cast<std::int64_t>(std::time(nullptr)); }) {}

CTableTournamentInfoPanel::~CTableTournamentInfoPanel() = default;

CStringUtf8 CTableTournamentInfoPanel::getLayoutPath() const {
    return orientedPath("/table_tournament_info_panel", phoneSuffix(programPhoneLayouts()));
}

CStringUtf8 CTableTournamentInfoPanel::getCaption() const {
    return getString("dlg.table-tournament-info-panel.caption");
}

std::uint32_t CTableTournamentInfoPanel::tournamentId() const {
    // Without game data the id is 0, which rebuildRows treats as no tournament.
    return m_context.gameData ? m_context.gameData->tableInfo.tour : 0;
}

// The base loads the layout first, so the list is in place before the timer or the prize answer
// asks for a reload.
void CTableTournamentInfoPanel::loadLayout() {
    CTableInfoListPanel::loadLayout();
    requestPrizes();
    setTimer(kCountdownTimer, 1000, true);
}

void CTableTournamentInfoPanel::requestPrizes() {
    // Both ways pass this panel as the requester, which onNotification compares to pick out its
    // own answers. With neither service present nothing is asked and the prize rows stay as they
    // are.
    if (m_context.tournaments)
        m_context.tournaments->requestTournamentPrizes(tournamentId(), this);
    else if (m_context.parts.tournamentRequests)
        m_context.parts.tournamentRequests->requestTournamentPrizeDistribution(tournamentId(),
                                                                               this);
}

void CTableTournamentInfoPanel::onTimer(scl::CTimer* timer) {
    // A reload without a rebuild is enough for the countdowns, since their functions read the
    // clock when the cell is filled. New levels and entry data come in through refresh.
    if (timer->id() == kCountdownTimer && m_list->listWindow()->isCreated())
        reloadList();
    CTableInfoListPanel::onTimer(timer);
}

void CTableTournamentInfoPanel::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> alive(qtObject());
    try {
        // Any update of this tournament may change the prizes, so they are asked for again.
        // Updates of other tournaments are passed over.
        if (notification->kind() == cdm::ntTournamentUpdated &&
            notification->objectId() == tournamentId()) {
            // The answer comes later as a separate response notification, handled in the branch
            // below.
            requestPrizes();
        } else if (notification->kind() == cdm::ntResponse && notification->requester() == this &&
                   notification->request() &&
                   notification->request()->typeId() ==
                       keys::TournamentPrizeDistributionRequest::tournamentId.typeId) {
            onPrizeDistribution(*notification);
        }
    } catch (const std::exception& e) {
        // An exception is logged and goes no further, so the base class still gets the
        // notification.
        KEL_LOG_ERROR(s_log, "Tournament information: ", e.what());
    }
    // The common kinds, then a refresh while the panel still exists.
    CTableInfoListPanel::onNotification(notification);
}

void CTableTournamentInfoPanel::onPrizeDistribution(const cdm::CNotification& notification) {
    namespace k = keys::TournamentPrizeDistributionResponse;
    const CMessage* reply = notification.reply();
    // An answer without a reply, or with a reply of another type, leaves the earlier prize rows in
    // place.
    if (!reply || reply->typeId() != k::distributionTable.typeId)
        return;
    m_prizeRows.clear();
    for (const auto& element : reply->get(k::distributionTable)) {
        const CTournamentPrizeDistribution& row = element.second;
        // A row counts when it offers at least one kind of prize: one with both amounts at 0 but a
        // ticket is kept, while one with nothing in any of the five fields is dropped. The kept
        // rows also decide whether the list counts as having prizes.
        if (row.mainPrizeAmount > 0 || row.secondPrizeAmount > 0 || row.satteliteTicket ||
            row.fiftyFiftyPrizePer100Chips != 0 || row.specialPrize)
            m_prizeRows.push_back(row);
    }
    // Redraws the rows that exist. Whether the places-paid row is offered at all is settled in
    // rebuildRows, at the next refresh.
    reloadList();
}

// Each early return leaves the list empty, because the rows are cleared first. The order matters
// further down too: the table, tournament and level are stored in members before the rows that
// read them are added.
void CTableTournamentInfoPanel::rebuildRows() {
    m_rows.clear();
    const gui::CGameDataHelperBase* helper = m_context.gameData;
    const gui::CTableModelParts& model = m_context.parts;
    if (!helper || !model.model)
        return;
    const std::uint32_t tableId = helper->tableInfo.tableId;
    m_table = model.tablesStore->getTableInfo(tableId);
    // A record with another id means the store does not have this table, so nothing is shown for
    // it.
    if (m_table.tableId != tableId)
        return;
    m_tournament = model.tournamentsStore->getTournamentInfo(tournamentId());
    // The test for 0 is needed besides the comparison: with no tournament, a blank record whose id
    // is also 0 would match.
    if (m_tournament.id != tournamentId() || tournamentId() == 0)
        return;
    // Must be read before the next line replaces m_level. The countdown is given the old and the
    // new receipt time together with the present time.
    const std::uint32_t previousReceipt = m_level.receivedAt;
    m_level = model.tournamentsStore->getLevelInfo(m_tournament.id);
    m_countdown.takeLevel(previousReceipt, m_level.receivedAt, m_clock());
    const cdm::TournamentSummary summary =
        model.tournamentQueries->getTournamentSummary(m_tournament.id);

    const std::int32_t current = helper->gameParameters.gameType;
    const bool unitCost = isChineseGameType(current);
    const bool anteOnly =
        (helper->tableInfo.tableFlags & table_flags::kAnteOnly) != 0 || current == 'K';
    const bool rebuys = (m_tournament.tournamentFlags & tournament_flags::kRebuys) != 0;
    const bool addon = (m_tournament.tournamentFlags & tournament_flags::kAddOn) != 0;
    // Stays at its defaults unless the tournament has rebuys or an add-on, as only their rows read
    // it.
    cdm::CTournamentEntryStatus entry;
    if (rebuys || addon)
        entry = model.tournamentsStore->getEntryStatus(
            m_tournament.id, static_cast<std::uint32_t>(helper->playerEntryIdx));
    TournamentInfoRowsDef def;
    // Two sources are used on purpose of the row choice: this flag looks at the window's game type
    // and the helper's table data, the next one at the record from the tables store.
    def.windowMixed =
        m_context.tableGameType == '#' || !helper->tableInfo.mixedGameTypeName.isEmpty();
    def.tableHasMixedName = !m_table.mixedGameTypeName.isEmpty();
    def.registered = m_tournament.playerRegistered;
    def.hasPrizes = !m_prizeRows.empty();
    def.rebuys = rebuys;
    def.rebuyAllowed = entry.rebuyAllowedPersonal;
    def.addon = addon;
    def.addonAllowed = entry.addonAllowedPersonal;

    const CStringUtf8 header = "dlg.table-tournament-info-panel.list.hdr.";
    // Copied into the row functions along with the summary and the entry, because they run long
    // after this method has returned and its locals are gone.
    const std::int32_t moneyType = m_table.MT;
    for (const char* key : tournamentInfoRowKeys(def)) {
        const CStringUtf8 name(key);
        CStringUtf8 caption = header + key;
        // A new key needs a branch of its own in this chain: otherwise the function stays empty,
        // and calling an empty std::function throws when the cell is filled.
        std::function<CStringUtf8()> value;
        if (name == "table-name") {
            value = [this] { return m_table.name; };
        } else if (name == "mixed-game") {
            value = [this] { return m_table.mixedGameTypeName; };
        } else if (name == "game-type") {
            value = [this] { return gameTypeConverter().byValue(m_table.GT).text; };
        } else if (name == "players") {
            value = [this] {
                return fillInfoPlaceholders(getString("common-string.table-players-fmt"),
                                            decimalText(m_tournament.numPlayers),
                                            decimalText(m_tournament.numRegistered));
            };
        } else if (name == "avg-cash") {
            value = [summary, moneyType] { return money(summary.averageStack, moneyType); };
        } else if (name == "min-cash") {
            value = [summary, moneyType] { return money(summary.minStack, moneyType); };
        } else if (name == "max-cash") {
            value = [summary, moneyType] { return money(summary.maxStack, moneyType); };
        } else if (name == "place") {
            value = [this, summary] {
                return tournamentPlaceText(summary.position, getString("common-string.none-value"));
            };
        } else if (name == "places-paid") {
            value = [this] { return formatPlacesPaid(m_prizeRows, *this); };
        } else if (name == "prize-pool") {
            value = [this] { return formatTournamentPrizePool(m_tournament); };
        } else if (name == "pot-type") {
            value = [this] { return potTypeConverter().byValue(m_table.PType).text; };
        } else if (name == "level") {
            // Levels are counted from 0 and shown from 1, so a stored 0 reads "1". The number is
            // widened before the addition so that it cannot wrap.
            value = [this] { return decimalText(static_cast<std::int64_t>(m_level.level) + 1); };
        } else if (name == "blinds") {
            // Only the caption changes for these games. The row's key stays "blinds", so the cell
            // style named after it applies as well.
            if (unitCost)
                caption = header + "unit-cost";
            value = [this, unitCost, anteOnly] {
                return formatLevelStakes({m_level.smallBlind, m_level.bigBlind, m_level.ante},
                                         unitCost, anteOnly, *this);
            };
        } else if (name == "level-after") {
            // Worked out anew at each drawing from the level's length, its receipt time and the
            // clock. The break state is passed in because it bears on the time left in the level.
            value = [this] {
                return formatDurationShort(
                    m_countdown.secondsLeft(m_level.levelTime, m_level.receivedAt, onBreak(),
                                            m_clock()),
                    *this);
            };
        } else if (name == "next-blinds") {
            if (unitCost)
                caption = header + "next-unit-cost";
            value = [this, unitCost, anteOnly] {
                return formatNextLevelStakes(
                    {m_level.nextSmallBlind, m_level.nextBigBlind, m_level.nextAnte}, unitCost,
                    anteOnly, *this);
            };
        } else if (name == "break-after") {
            value = [this] {
                // During a break there is nothing to count down to, so a text takes the place of
                // the time. The call below can therefore pass false for the break state.
                if (onBreak())
                    return getString(
                        "dlg.table-tournament-info-panel.list.hdr.break-after.is-on-break");
                return formatDurationShort(
                    m_countdown.secondsLeft(m_level.breakTime, m_level.receivedAt, false,
                                            m_clock()),
                    *this);
            };
        } else if (name == "rebuy-time-left") {
            value = [this, entry] {
                return formatDurationShort(
                    onBreak() ? entry.secondsToRebuyPeriodEnd
                              : entry.rebuySecondsLeft(static_cast<cdm::TournamentTime>(m_clock())),
                    *this);
            };
        } else if (name == "num-rebuys") {
            value = [this, entry] {
                // An allowance of 0 in the tournament's record means no limit, not that no rebuy
                // is left. In the other case the number comes from the player's own entry status.
                if (m_tournament.numRebuyAllowed == 0)
                    return getString(
                        "dlg.table-tournament-info-panel.list.hdr.num-rebuys.unlimited");
                return decimalText(entry.numberOfRebuyAllowed);
            };
        } else if (name == "addon-time-left") {
            value = [this, entry] {
                return formatDurationShort(
                    onBreak() ? entry.secondsToAddonPeriodEnd
                              : entry.addonSecondsLeft(static_cast<cdm::TournamentTime>(m_clock())),
                    *this);
            };
        }
        // No click handler is passed, so a click on a tournament row only drops the selection.
        addRow(key, caption, std::move(value));
    }
}

}  // namespace Zevaz::forms
