// The texts of a table that belong to no seat.

#include "table/window/TableLabels.h"

#include <string>

#include "base/logging/Logger.h"
#include "config/converters/EnumConverters.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "table/window/TableWindowTexts.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.TableBase");

constexpr std::uint32_t kHyperLinkStyle = 66;

// Each line feed or carriage return becomes one blank, so the length stays the same and "\r\n"
// leaves two blanks.
CStringUtf8 withoutLineFeeds(CStringUtf8 text) {
    std::string out = text.c_str();
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    return out.c_str();
}

// Cuts blanks at both ends only; tabs and inner blanks stay. For "  5/10 " first is 2 and the last
// non-blank is 5, so 5 - 2 + 1 = 4 characters remain: "5/10".
CStringUtf8 trimmedBlanks(const CStringUtf8& text) {
    const std::string all = text.c_str();
    const std::size_t first = all.find_first_not_of(' ');
    // A text of blanks alone has no first character to start from, and substr() would throw on
    // npos.
    if (first == std::string::npos)
        return {};
    return all.substr(first, all.find_last_not_of(' ') - first + 1).c_str();
}

// The two overloads give labels and links one name for their window, so the generic helper in
// createHandLabels() can serve both.
scl::IWindow& windowOf(scl::IStatic& control) {
    return control.window();
}
scl::IWindow& windowOf(scl::IHyperLink& control) {
    return control.linkWindow();
}

}  // namespace

// Makes the control objects only; createHandLabels() and createPauseInfo() give them their
// windows. What the links return is asked for again at each use, since the game data, graphics and
// scene may not be there.
CTableLabels::CTableLabels(int controlKind, scl::IHyperLinkEvents* events, Links links)
    : m_links(std::move(links)),
      m_currentHand(scl::IStatic::create(controlKind)),
      m_currentHandValue(scl::IStatic::create(controlKind)),
      m_previousHand(scl::IHyperLink::create(controlKind, events)),
      m_previousHandValue(scl::IHyperLink::create(controlKind, events)),
      m_tableIdLabel(scl::IStatic::create(controlKind)),
      m_pauseInfo(scl::IStatic::create(controlKind)) {}

CTableLabels::~CTableLabels() {
    destroyControls();
}

// Releases the controls in the reverse order of their creation. The text methods use these
// pointers without a null test, so they must not be called afterwards. The destructor may run this
// a second time without effect.
void CTableLabels::destroyControls() {
    m_pauseInfo.reset();
    m_tableIdLabel.reset();
    m_previousHandValue.reset();
    m_previousHand.reset();
    m_currentHandValue.reset();
    m_currentHand.reset();
}

// Creates the hand labels under the paths controlPath gives. The two captions are required: an
// exception from either leaves this method, while one from a value label is only logged.
void CTableLabels::createHandLabels(
    scl::IWindow& form, CResLoader& loader, bool replay,
    const std::function<CStringUtf8(const CStringUtf8&, bool*)>& controlPath) {
    // Shared by labels and links: create is the loader's member function for the kind of control,
    // and found tells whether controlPath knew the name.
    const auto label = [&](const char* name, int controlId, std::uint32_t style, auto& control,
                           auto create) {
        bool found = false;
        const CStringUtf8 path = controlPath(name, &found);
        (loader.*create)(&form, controlId, path, style, CStringUtf8(), control.get());
        // In a replay, a label whose name was not found is tagged. updateHandNumberTexts() passes
        // over a caption with a tag, so it gets neither text nor a call to show it.
        if (replay && !found)
            windowOf(*control).setControlTag("H");
    };
    label("lblcurhand", kCurrentHandId, scl::kFlagHidden, m_currentHand, &CResLoader::createStatic);
    label("lblprevhand", kPreviousHandId, kHyperLinkStyle, m_previousHand,
          &CResLoader::createHyperLink);
    // The value labels are optional in a skin.
    const auto optional = [](const char* where, auto&& create) {
        try {
            create();
        } catch (const std::exception& e) {
            // The value label then has no window, and updateHandNumberTexts() puts the number into
            // the caption label instead.
            KEL_LOG_ERROR(s_log, where, ": ", e.what());
        }
    };
    optional("lblcurhandval", [&] {
        label("lblcurhandval", kCurrentHandValueId, scl::kFlagHidden, m_currentHandValue,
              &CResLoader::createStatic);
    });
    optional("lblprevhandval", [&] {
        label("lblprevhandval", kPreviousHandValueId, kHyperLinkStyle, m_previousHandValue,
              &CResLoader::createHyperLink);
    });
    // With game id 0 there is no hand number to show yet, so the labels wait for a later update.
    CGameDataHelperBase* helper = m_links.gameData();
    if (helper && helper->drawingState->gameId != 0)
        updateHandNumberTexts();
    const CStringUtf8 tableIdPath = controlPath("lblcurtableid", nullptr);
    // On a rebuild the new skin may have no such label; the old window is then destroyed so that
    // it does not stay on the form.
    if (loader.hasNode(tableIdPath))
        loader.createStatic(&form, -1, tableIdPath, scl::kFlagHidden, CStringUtf8(),
                            m_tableIdLabel.get());
    else if (m_tableIdLabel->window().isCreated())
        m_tableIdLabel->window().destroyWindow();
}

void CTableLabels::createPauseInfo(scl::IWindow& form, CResLoader& loader,
                                   const CStringUtf8& path) {
    // Stays hidden until showPauseInfo() or a tick of the pause timer shows it.
    loader.createStatic(&form, -1, path, scl::kFlagHidden, CStringUtf8(), m_pauseInfo.get());
}

// ---- the caption and the table texts ----------------------------------------------------

CStringUtf8 CTableLabels::windowCaption() const {
    // A tournament table gets no caption from here; drawTableLabels() puts the tournament's name
    // into its title.
    if (table().tour != 0)
        return {};
    const std::int32_t letter = m_links.currentGameType();
    // Rummy and the mixed and open-face games are named alone, as the lobby names them: their
    // pot type tells the player nothing (rummy has none the lobby would name).
    const bool gameOnly = !namesPotType(letter);
    // The helper's copy of the record names the game a mixed table plays now.
    const CGameDataHelperBase* helper = m_links.gameData();
    const CTableInfoPermanent& record = helper ? helper->tableInfo : table();
    const CStringUtf8 gameText = enumConverter(EEnumConverter::GameType).byValue(letter).text;
    // The pot type comes from the record chosen above, which is the table's own while there is no
    // helper.
    const CStringUtf8 potText = enumConverter(EEnumConverter::PotType).byValue(record.PType).text;
    const CStringUtf8 game = gameOnly ? gameText : fillPlaceholders("%1 %2", {gameText, potText});
    return fillPlaceholders(texts().getString("dlg.table.window-caption.base"),
                            {getTableName(table()), game});
}

void CTableLabels::updateTableLabels() {
    // Drawn before the follower is told, so it finds the new texts in place.
    drawTableLabels();
    if (m_follower)
        m_follower->onTableLabelsUpdated();
}

// Builds one caption and uses it twice: with its line feeds for the table graphics, and flattened
// to a single line for the window title. Graphics, scene and helper may each be missing; what
// depends on them is then skipped, and the title is still set.
void CTableLabels::drawTableLabels() {
    const CTableInfoPermanent& table = this->table();
    const ILocalizedTexts& texts = this->texts();
    CGameDataHelperBase* helper = m_links.gameData();
    CStringUtf8 caption = m_links.windowCaption();
    // A table the room names a mix of games for is mixed whatever game its record shows.
    const bool mixed = table.GT == '#' || !table.mixedGameTypeName.isEmpty();
    // Here the helper words the caption of a mixed cash table; without one the plain caption
    // stands.
    if (table.tour == 0 && mixed && helper)
        caption = helper->getCaptionText(texts, caption);
    // Only a cash table with one game gets these lines, and only if the skin words the stakes.
    // With an ante the caption has three lines: name and game, stakes, ante. The title later shows
    // them on one line, separated by blanks.
    if (!mixed && table.tour == 0 && texts.hasString("dlg.table.window-caption.base.stakes") &&
        helper) {
        caption = caption + "\n" +
                  formatWithArg1(texts.getString("dlg.table.window-caption.base.stakes"),
                                 helper->getStakesText(texts));
        if (table.ante > 0)
            caption = caption + "\n" +
                      formatWithArg1(texts.getString("dlg.table.window-caption.base.ante"),
                                     utils::formatFunds(table.ante, table.MT, true, true, false));
    }
    if (CTableGraphicsDataBase* graphics = m_links.graphics()) {
        // The level texts, where there are any, may reword this one; the tournament text below
        // gets the caption as it is.
        graphics->setTableInfoText(m_levelTexts ? m_levelTexts->captionLevelText(caption)
                                                : caption);
        graphics->setTableInfoTournamentText(caption);
        graphics->setTableNameText(getTableName(table));
        const std::int32_t letter = m_links.currentGameType();
        const CStringUtf8 small = utils::formatFunds(table.smallBlind, table.MT, true, true, false);
        const CStringUtf8 big = utils::formatFunds(table.bigBlind, table.MT, true, true, false);
        // An ante table names its ante as its title, its buy-in and the lobby do: a pair of
        // blinds it does not play would mislead the player.
        const bool anteOnly = letter == 'K' || isAnteOnlyTable(table);
        // The Chinese games are tested first, then the ante tables; both name one amount, taken
        // from smallBlind. With blinds of 5 and 10 those two show 5 alone, and the other tables
        // show 5 and 10.
        graphics->setTableStakesText(
            isChineseGameType(letter)
                ? formatWithArg1(texts.getString("common-string.table-stakes-chinese-fmt-ext"),
                                 small)
            : anteOnly
                ? formatWithArg1(texts.getString("common-string.table-stakes-ante-only-fmt"), small)
                : fillPlaceholders(texts.getString("dlg.table.label-table-stakes"), {small, big}));
        // A skin may word a shorter name under the item's key; without that text the converter's
        // full name is used.
        const auto shortText = [&texts](EEnumConverter which, std::int32_t value) {
            const CValueTextItem item = enumConverter(which).byValue(value);
            const CStringUtf8 key = "dlg.table.label-short-enum." + item.key;
            return texts.hasString(key) ? texts.getString(key) : item.text;
        };
        const CTableInfoPermanent& record = helper ? helper->tableInfo : table;
        // The felt's game label leaves out the pot type where the caption does, for the same
        // reason: the two never name a game differently.
        graphics->setTableGameTypeText(
            namesPotType(letter)
                ? fillPlaceholders(texts.getString("dlg.table.label-table-game-pot-type"),
                                   {shortText(EEnumConverter::GameType, letter),
                                    shortText(EEnumConverter::PotType, record.PType)})
                : shortText(EEnumConverter::GameType, letter));
        // For a club's table 'E' switches a restriction on. Both on give the combined text, one
        // alone its own, and neither an empty text, which replaces one set earlier.
        if (table.club != 0) {
            CStringUtf8 key;
            if (table.ipRestrictionMode == 'E')
                key = table.gpsRestrictionMode == 'E' ? "dlg.table.label-table-gps-ip-restriction"
                                                      : "dlg.table.label-table-ip-restriction";
            else if (table.gpsRestrictionMode == 'E')
                key = "dlg.table.label-table-gps-restriction";
            graphics->setTableRestrictionText(key.isEmpty() ? CStringUtf8() : texts.getString(key));
        }
    }
    // Only the texts: whatever else the scene shows is drawn by what changed it.
    if (CTableGraphicsSceneBase* scene = m_links.scene())
        scene->updateTableTexts();
    // From here on only the window title is built; the graphics already have the caption with its
    // lines.
    const CStringUtf8 title = withoutLineFeeds(caption);
    CStringUtf8 text = title;
    if (texts.hasString("dlg.table.window-caption.table-name-extended")) {
        // A tournament table's title names the blinds now and next when the skin words them.
        CStringUtf8 extension = title;
        // Both blind texts are needed for this form. Without level texts the extension is empty
        // and the title has only the table's name to show.
        if (table.tour != 0 && texts.hasString("dlg.table.window-caption.table-current-blind") &&
            texts.hasString("dlg.table.window-caption.table-next-blind"))
            extension = !m_levelTexts
                            ? CStringUtf8()
                            : m_levelTexts->formatTableText(
                                  "%1 %2; %3 %4",
                                  texts.getString("dlg.table.window-caption.table-current-blind"),
                                  texts.getString("dlg.table.window-caption.table-next-blind"));
        // Used for cash and tournament tables alike when the skin has this text; a cash table's
        // extension is its flattened caption.
        text = fillPlaceholders(texts.getString("dlg.table.window-caption.table-name-extended"),
                                {getTableName(table), extension});
    } else if (table.tour != 0) {
        // A tournament table's caption holds its level lines alone: the title names the
        // tournament before them, as a cash table's names the table before its game. The
        // table's own name (a number within the tournament) would not tell the player which of
        // his tournaments the window plays.
        const CStringUtf8 tournament =
            helper ? getTournamentName(helper->tournamentInfo()) : CStringUtf8();
        // The table's own name stands in while there is no helper or the tournament has no name.
        const CStringUtf8 name = tournament.isEmpty() ? getTableName(table) : tournament;
        // Line feeds at the ends of the caption have become blanks: "\nA\n" is " A " by now and
        // "A" after the trim. If nothing is left, the title is the name alone, without the
        // separator the base text may bring.
        const CStringUtf8 levels = trimmedBlanks(title);
        text = levels.isEmpty() ? name
                                : fillPlaceholders(texts.getString("dlg.table.window-caption.base"),
                                                   {name, levels});
    }
    // The title as it would be, not the caption, is what may already show.
    if (text != m_links.title())
        m_links.setTitle(text);
}

// ---- the hand numbers --------------------------------------------------------------------

void CTableLabels::updateHandNumberTexts() {
    // Without game data there are no numbers to show, and the labels stay as they are.
    const CGameDataHelperBase* helper = m_links.gameData();
    if (!helper)
        return;
    const ILocalizedTexts& texts = this->texts();
    const std::uint32_t gameId = helper->drawingState->gameId;
    // Two layouts are served: a caption with a separate value label, or one label whose text holds
    // the number too. Whether the value label has a window decides which. A tag on the caption,
    // set for a replay, leaves out the caption and its value together.
    if (m_currentHand->window().isCreated() && m_currentHand->window().controlTag().isEmpty()) {
        if (m_currentHandValue->window().isCreated()) {
            m_currentHand->window().setText(
                texts.getString("dlg.table.tablegraphics.hand-current-cap"));
            m_currentHandValue->window().setText(helper->getHandNumberText(texts));
            m_currentHandValue->window().show(true);
        } else {
            m_currentHand->window().setText(
                formatWithArg1(texts.getString("dlg.table.tablegraphics.hand-current"),
                               std::to_string(gameId).c_str()));
        }
        m_currentHand->window().show(true);
    }
    if (m_previousHand->linkWindow().isCreated() &&
        m_previousHand->linkWindow().controlTag().isEmpty()) {
        // The previous hand follows the same two layouts as the current one, but may be missing.
        const std::uint32_t previous = helper->previousHandGameId();
        const CStringUtf8 number = std::to_string(previous).c_str();
        const bool withValue = m_previousHandValue->linkWindow().isCreated();
        // An id of 0 means there is no previous hand: the links are hidden, and their old texts
        // stay until a new number replaces them.
        if (previous != 0) {
            if (withValue) {
                m_previousHand->linkWindow().setText(
                    texts.getString("dlg.table.tablegraphics.hand-prev-cap"));
                m_previousHandValue->linkWindow().setText(formatWithArg1(
                    texts.getString("dlg.table.tablegraphics.hand-prev-val"), number));
                m_previousHandValue->linkWindow().show(true);
            } else {
                m_previousHand->linkWindow().setText(
                    formatWithArg1(texts.getString("dlg.table.tablegraphics.hand-prev"), number));
            }
            m_previousHand->linkWindow().show(true);
        } else {
            m_previousHand->linkWindow().show(false);
            if (withValue)
                m_previousHandValue->linkWindow().show(false);
        }
    }
    // The table's id needs no hand, so it is written whatever the two numbers above are.
    if (m_tableIdLabel->window().isCreated()) {
        m_tableIdLabel->window().setText(
            formatWithArg1(texts.getString("dlg.table.tablegraphics.tableid-current"),
                           std::to_string(table().tableId).c_str()));
        m_tableIdLabel->window().show(true);
    }
}

// ---- the pause -----------------------------------------------------------------------------

void CTableLabels::showPauseInfo(const CClientGameStateBase& state) {
    const ILocalizedTexts& texts = this->texts();
    CStringUtf8 text;
    // The club part can fill in the text, and its answer decides whether the label is seen. If it
    // leaves the text empty, the steps below supply one but keep that answer. Without a club part
    // the label starts as visible.
    bool visible = !m_clubPause || m_clubPause->checkClubPause(state, text);
    if (text.isEmpty()) {
        const std::int32_t type = state.tablePauseType;
        const CStringUtf8 key =
            namedPauseKey(type, texts.hasString("info-message.table.paused.pre-addon-break"));
        if (!key.isEmpty()) {
            text = texts.getString(key);
            // The text is still set, but the label stays hidden while this flag is on.
            if (type == 'r' && state.desk.rh)
                visible = false;
        } else if (state.pausedSec >= 0) {
            CGameDataHelperBase* helper = m_links.gameData();
            // Only a pause with time left is counted down. With 90 seconds the helper's clock and
            // the timer start; with 0 the text shows no time left and no timer runs; a negative
            // value falls to the administrator's text below.
            if (state.pausedSec > 0 && helper) {
                // The helper's clock starts before the timer, because a tick that finds no seconds
                // left ends the countdown.
                helper->startPause();
                m_links.runPauseTimer(true);
            }
            text = pauseInfoText(type, state.pausedSec);
        } else {
            text = texts.getString("info-message.table.paused.admin");
        }
    }
    // Asked only now, so the countdown starts whether or not the label exists.
    if (!m_pauseInfo->window().isCreated())
        return;
    m_pauseInfo->window().setText(text);
    m_pauseInfo->window().show(visible);
}

// A cash table has one wording for every pause. In a tournament the pause type is looked at before
// the state: type 'Y' in a tournament whose state is 'S' still reads as synchronized, and the
// state counts only for types not named here.
CStringUtf8 CTableLabels::pauseInfoText(std::int32_t pauseType, std::int32_t seconds) const {
    CStringUtf8 key = "info-message.table.paused.breaking";
    if (table().tour != 0) {
        const CGameDataHelperBase* helper = m_links.gameData();
        if (pauseType == 'Y')
            key = "info-message.table.paused.synchronized";
        else if (pauseType == 'S')
            key = "info-message.table.paused.tournament.sitting";
        else if (pauseType == 'X')
            key = "info-message.table.paused.addon";
        else if (helper && helper->tournamentInfo().state == 'S')
            key = "info-message.table.paused.tournament.sitting";
        else
            key = "info-message.table.paused.tournament";
    }
    return formatWithArg1(texts().getString(key), formatClockDuration(seconds));
}

// Each tick asks the helper for the seconds left and does not count by itself, so a late or lost
// tick does not make the time shown drift.
void CTableLabels::onPauseTick() {
    CGameDataHelperBase* helper = m_links.gameData();
    // Without a helper this is 0, which stops the timer below.
    const int seconds = helper ? helper->pauseSecondsLeft() : 0;
    if (seconds > 0) {
        m_pauseInfo->window().setText(pauseInfoText(helper->drawingState->tablePauseType, seconds));
        m_pauseInfo->window().show(true);
        return;
    }
    // The countdown is over: the timer stops and the helper forgets the pause. The label keeps its
    // last text until clearPause() hides it or another pause is shown.
    m_links.runPauseTimer(false);
    if (helper)
        helper->clearPause();
}

void CTableLabels::clearPause() {
    // Stopped first, so that no further tick writes into the label being cleared. A pause that
    // never had a countdown takes the same way.
    m_links.runPauseTimer(false);
    if (CGameDataHelperBase* helper = m_links.gameData())
        helper->clearPause();
    // Hidden before it is emptied, so the player does not see an empty label.
    if (m_pauseInfo->window().isCreated()) {
        m_pauseInfo->window().show(false);
        m_pauseInfo->window().setText(CStringUtf8());
    }
}

}  // namespace Zevaz::gui
