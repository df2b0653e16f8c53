/*
 * Turns one tournament record into the texts and visibility of the information labels. A refresh
 * enters at refreshFromStore, which reads the record, passes it to refreshCommonInfoTexts with the
 * current time and then writes the table and player counters. The free functions before and after
 * build single pieces of text from a record and keep no state. What lasts between refreshes lives
 * in the panel: its labels, and lobbyState, which is filled while it is still 'U' and then left
 * alone. Since a skin may lack some of the labels, code that touches one first asks whether its
 * window is created.
 */
#include "tournaments/lobbywindow/CommonInfoPanel.h"
#include "tournaments/lobbywindow/CommonInfoPanelImpl.h"

#include <QPointer>

#include <algorithm>
#include <ctime>

#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/LabelStyle.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/info/InfoPanelBase.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

using P = ITournamentCommonInfoPanel;

// Compares the calendar days as written in the two texts, not the distance between them: 23:59 and
// 00:01 of the next day are different days. A text that parseDateTime rejects with an exception
// gives false, so the caller falls back to the full date.
bool sameDay(const CStringUtf8& a, const CStringUtf8& b) {
    try {
        const std::tm x = parseDateTime(a);
        const std::tm y = parseDateTime(b);
        return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon && x.tm_mday == y.tm_mday;
    } catch (const std::exception&) {
        return false;
    }
}

// Sets the text and shows the label (and its caption) exactly when the text is not empty.
void showWhenNotEmpty(ITournamentCommonInfoPanel& panel, P::ELabel value, P::ELabel caption,
                      const CStringUtf8& text) {
    // The value label must already have its window; both callers test that first. The caption is
    // tested below, because a skin may have the value without it.
    scl::IWindow& window = panel.label(value).window();
    window.setText(text);
    window.setVisible(!text.isEmpty());
    // Passing the value label itself as the caption means that it has none.
    if (caption != value && panel.label(caption).window().isCreated())
        panel.label(caption).window().setVisible(!text.isEmpty());
}

}  // namespace

// Relies on find giving the byte size of the text when the part is not in it.
bool containsText(const CStringUtf8& text, const char* part) {
    return text.find(part) != text.byteSize();
}

// Needs both the knockout flag and a positive value. The amount is shown in the bounty's own money
// type, which is a separate field from the buy-in's MT.
CStringUtf8 tournamentKnockoutText(const CTournamentInfoEx& t, const ILocalizedTexts& texts) {
    if (!t.bnty_useKnockout || t.bnty_knockoutValue <= 0)
        return {};
    return texts.getStringWithArg1("dlg.tournament-lobby.info-tourn-knockout",
                                   moneyText(t.bnty_knockoutValue, t.bnty_MoneyType));
}

// The mark is joined on without a separator, so any space before it has to be in the skin text.
CStringUtf8 tournamentNameText(const CTournamentInfoEx& t, const ILocalizedTexts& texts) {
    return t.MT == 'P' ? t.name + texts.getString("common-string.play-money-shortcut") : t.name;
}

// The late-registration flag wins over the state: while it is set, t.state does not show at all.
CStringUtf8 tournamentStateLine(const CTournamentInfoEx& t, const ILocalizedTexts& texts) {
    return (t.tournamentFlags & tournament_flags::kLateRegistration)
               ? texts.getString("dlg.tournament-lobby.tournament-state")
               : tournamentStateConverter().byValue(t.state).text;
}

// Appends marks to the game's name in a fixed order. Multi-entry and re-entry exclude each other,
// and they count differently: maxEntries 3 reads as 3 for multi-entry, but as 2 for re-entry,
// where the first entry is not counted. A re-entry tournament with maxEntries 0 shows 0 rather
// than -1.
CStringUtf8 tournamentGameEntriesText(const CTournamentInfoEx& t, const ILocalizedTexts& texts) {
    CStringUtf8 game = gameTypeConverter().byValue(t.GT).text;
    if (t.tournamentFlags & tournament_flags::kRapid)
        game = game + texts.getString("dlg.tournament-lobby.info-tourn-game.rapid");
    if (t.maxEntries > 1 && !(t.tournamentFlags & tournament_flags::kReEntry))
        game = game + texts.getStringWithNumber("dlg.tournament-lobby.info-tourn-game.multi-entry",
                                                t.maxEntries);
    if (t.tournamentFlags & tournament_flags::kReEntry)
        game = game + texts.getStringWithNumber("dlg.tournament-lobby.info-tourn-game.re-entry",
                                                t.maxEntries > 0 ? t.maxEntries - 1 : 0);
    return game;
}

// This is a list of exceptions, so a game code not named here counts as having a pot type.
bool hasPotType(std::int32_t gameType) {
    return gameType != 'F' && gameType != 'I' && gameType != 'L' && gameType != 'M' &&
           gameType != 'U' && gameType != '#';
}

// The labels are still null pointers after this constructor. The deriving class has to fill the
// array before anything calls label(), which dereferences without a test.
ITournamentCommonInfoPanel::ITournamentCommonInfoPanel(std::uint32_t id, CStringUtf8 path)
    : tournamentId(id), layoutPath(std::move(path)) {}

// In CTournamentCommonInfoPanelImpl this base is declared after PanelBase and is therefore
// destroyed before it, so the labels go while the panel base still exists.
ITournamentCommonInfoPanel::~ITournamentCommonInfoPanel() {
    // Reverse declaration order.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        it->reset();
}

// Without a store the texts are still refreshed, from a default record, while the three counters
// keep what they showed before.
void ITournamentCommonInfoPanel::refreshFromStore(const cdm::CTournamentsStore* store,
                                                  const CStringUtf8& now,
                                                  const gui::CSkinLS& texts) {
    const CTournamentInfoEx record =
        store ? store->getTournamentInfo(tournamentId) : CTournamentInfoEx();
    refreshCommonInfoTexts(*this, record, now, texts);
    if (!store)
        return;
    const auto set = [this](ELabel which, std::int64_t value) {
        if (label(which).window().isCreated())
            label(which).window().setText(CStringUtf8::fromInt64(value));
    };
    set(kTables, static_cast<std::int64_t>(store->getTableIds(tournamentId).size()));
    set(kOnline, record.numRegistered);
    set(kSeated, record.numPlayers);
}

std::int32_t ITournamentCommonInfoPanel::serverTimeOffset(const cdm::IDataModelBasics* basics) {
    return basics ? basics->serverTimeOffset() : 0;
}

// Moves the state label to just behind the visible end of the name. Example: the name's box starts
// at 10 and is 300 wide, but its text ends at 130; with the state label at 200 and a gap of 6,
// shift is 130 - 200 + 6 = -64 and the label goes to 136. A second call with the same name then
// gets shift 0 and changes nothing.
void ITournamentCommonInfoPanel::placeStateLabel() {
    scl::IStatic& name = label(kName);
    scl::IStatic& state = label(kState);
    if (!name.window().isCreated() || !state.window().isCreated())
        return;
    scl::CPosition namePos = name.control().position();
    const scl::CPosition statePos = state.control().position();
    // Tested against the whole box of the name, before its width is cut to the text. A state label
    // that starts outside that box has its own place in the skin and stays there.
    if (!namePos.contains(statePos.topLeft()))
        return;
    // A name shown without an image ends where its text ends, but never beyond its box. With an
    // image the full box width counts.
    if (name.noImage()) {
        CStringUtf8 text;
        name.window().getText(text);
        namePos.w = std::min(namePos.w, name.textSize(text, namePos.w, nullptr).w);
    }
    // The gap is the width of one "_" in the state label's own font, limited to the width of the
    // name.
    const int gap = std::min(state.textSize("_", namePos.w, nullptr).w, namePos.w);
    const int shift = namePos.right() - statePos.left() + gap;
    if (shift == 0)
        return;
    // Read before the move and put back after it, so that the shifted place does not become the
    // label's original position.
    const scl::CPosition original = state.control().originalPosition();
    scl::CPosition moved = statePos;
    moved.x += shift;
    state.control().setPosition(moved);
    state.control().setOriginalPosition(original);
}

ITournamentCommonInfoPanel* createTournamentCommonInfoPanel(int kind,
                                                            const CTournamentPanelParts& parts,
                                                            std::uint32_t tournamentId,
                                                            const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentCommonInfoPanelImpl, ITournamentCommonInfoPanel>(
        kind, parts, tournamentId, layoutPath);
}

// Tries the forms in order: ticket, buy-in with fee, buy-in alone. The ticket text stands by
// itself, without the knockout part. A fee of zero or less counts as no fee. With buyIn 1000 and
// entryFee 100, a form containing "+" gets both amounts, and one without it or a line break gets
// the single amount 1100.
CStringUtf8 tournamentBuyInLine(const CTournamentInfoEx& t, const gui::CSkinLS& texts,
                                bool skinForms, const CStringUtf8& knockout) {
    const auto money = [](std::int64_t amount, std::int32_t type) {
        return utils::formatFunds(amount, type, true, true, false);
    };
    if (t.entryMethod == 'T')
        return texts.getString("dlg.tournament-lobby.info-tourn-buy-in-ticket");
    // The special forms need both the caller's consent and a text in the skin; otherwise the
    // common key is used.
    const auto hasSkinForm = [&](const char* key) { return skinForms && texts.hasString(key); };
    if (t.entryFee > 0) {
        const char* fee = "dlg.tournament-lobby.info-tourn-buy-in-entry-fee-special";
        const char* plain = "dlg.tournament-lobby.info-tourn-buy-in-entry-fee";
        // The form is read without its amounts, since the text itself decides whether one or two
        // of them are passed.
        const CStringUtf8 form = texts.getString(plain);
        if (hasSkinForm(fee))
            return texts.getStringWithArgs2(fee, money(t.buyIn, t.MT), money(t.entryFee, t.MT)) +
                   knockout;
        // A text without "+" (or a line break) shows one sum.
        if (!containsText(form, "+") && !containsText(form, "\n"))
            return texts.getStringWithArg1(plain, money(rec::satAdd(t.buyIn, t.entryFee), t.MT)) +
                   knockout;
        return texts.getStringWithArgs2(plain, money(t.buyIn, t.MT), money(t.entryFee, t.MT)) +
               knockout;
    }
    const char* free = "dlg.tournament-lobby.info-tourn-buy-in-no-entry-fee-special";
    return texts.getStringWithArg1(
               hasSkinForm(free) ? free : "dlg.tournament-lobby.info-tourn-buy-in-no-entry-fee",
               money(t.buyIn, t.MT)) +
           knockout;
}

// Works on its own copy of the record, then fills the labels one after another. Two helpers do
// most of the writing: set changes a text and leaves visibility alone, while shown also hides the
// label and its caption when the text is empty. That is why the date and time labels below pass an
// empty text whenever their state does not apply.
void refreshCommonInfoTexts(ITournamentCommonInfoPanel& panel, const CTournamentInfoEx& record,
                            const CStringUtf8& now, const gui::CSkinLS& texts) {
    // A server date that does not read counts as absent, also for the shared formatters.
    CTournamentInfoEx t = record;
    for (CStringUtf8* date : {&t.start, &t.le, &t.regDate})
        if (!isLobbyDate(*date))
            *date = CStringUtf8();
    // Set on the first refresh after a restart and kept afterwards, so it goes on naming the state
    // of the layout even when the record moves on.
    if (panel.lobbyState == 'U')
        panel.lobbyState = tournamentLobbyState(t);
    const auto exists = [&panel](P::ELabel which) {
        return panel.label(which).window().isCreated();
    };
    const auto set = [&](P::ELabel which, const CStringUtf8& text) {
        if (exists(which))
            panel.label(which).window().setText(text);
    };
    // For a label without a caption, pass the same label twice.
    const auto shown = [&](P::ELabel value, P::ELabel caption, const CStringUtf8& text) {
        if (exists(value))
            showWhenNotEmpty(panel, value, caption, text);
    };
    const auto money = [](std::int64_t amount, std::int32_t type) {
        return utils::formatFunds(amount, type, true, true, false);
    };
    const auto period = [&texts](std::int64_t seconds) {
        return formatDateTimePeriod(texts, seconds, false);
    };
    const bool potType = hasPotType(t.GT);
    const bool hasStart = isLobbyDate(t.start);
    const bool today = hasStart && sameDay(t.start, now);
    const bool showRegStart = t.TT != 'G' && t.TT != 'M' && isLobbyDate(t.regDate);
    const bool hasEnd = isLobbyDate(t.le);
    // One of the three bounty flags is enough; it decides the visibility of both bounty labels at
    // the end.
    const bool hasBounty = t.bnty_useKnockout || t.bnty_useBounty || t.bnty_useBountyPro;
    const bool lateRegOpen = (t.tournamentFlags & tournament_flags::kLateRegistration) != 0;
    const CStringUtf8 gameText = gameTypeConverter().byValue(t.GT).text;
    const CStringUtf8 potText = potType ? potTypeConverter().byValue(t.PT).text : CStringUtf8();

    set(P::kId, texts.getStringWithArg1("dlg.tournament-lobby.info-tourn-id",
                                        CStringUtf8::fromUInt32(t.id)));
    if (exists(P::kGame)) {
        const char* key = (t.tournamentFlags & tournament_flags::kRebuys)
                              ? "dlg.tournament-lobby.info-tourn-game-no-money-type"
                              : "dlg.tournament-lobby.info-tourn-game-no-money-type-no-rebuy";
        CStringUtf8 text = texts.getStringWithArgs2(key, gameText, potText);
        if (t.tournamentFlags & tournament_flags::kShootout)
            text = text + texts.getString("dlg.tournament-lobby.info-tourn-game-shootout");
        // Done last, because the form with the name takes the finished game text, shootout mark
        // included, as its second argument.
        if (texts.hasString("dlg.tournament-lobby.info-tourn-game-with-name"))
            text = texts.getStringWithArgs2("dlg.tournament-lobby.info-tourn-game-with-name",
                                            getTournamentName(t), text);
        set(P::kGame, text);
    }
    // The knockout text comes from the global strings here, the rest of the line from the panel's
    // skin. It stays empty without a positive knockout value, and then adds nothing to the line.
    if (exists(P::kBuyInKnockout)) {
        CStringUtf8 knockout;
        if (t.bnty_useKnockout && t.bnty_knockoutValue > 0)
            knockout = getGlobalStringWithArg1("dlg.tournament-lobby.info-tourn-knockout",
                                               money(t.bnty_knockoutValue, t.bnty_MoneyType));
        set(P::kBuyInKnockout, tournamentBuyInLine(t, texts, true, knockout));
    }
    set(P::kStatus, formatTournamentTime(t, texts));
    const CStringUtf8& comment = tournamentComment(t);
    set(P::kComment, comment.isEmpty() ? CStringUtf8() : comment + "\n");
    set(P::kName, getTournamentName(t));
    if (exists(P::kState)) {
        set(P::kState, utils::tournamentStateText(t, "dlg.tournament-lobby.state.", texts));
        // Has to come after the name and the state have their new texts, because the name's text
        // is read back from its window and measured.
        panel.placeStateLabel();
    }
    set(P::kTag, t.tag);
    if (exists(P::kStyleLabel)) {
        const utils::CLabelStyle style(t.style);
        set(P::kStyleLabel, style.valid && style.hasLabel() ? style.label : CStringUtf8());
    }
    shown(P::kRegStart, P::kCapRegStart,
          showRegStart && t.state == 'A' ? texts.formatSpecialDateTime(t.regDate) : CStringUtf8());

    // Seconds from now to the start, so positive before it and negative after it. The value counts
    // only when startKnown is true.
    std::int64_t toStart = 0;
    const bool startKnown = hasStart && lobbySecondsBetween(t.start, now, toStart);
    CStringUtf8 startText;
    if (startKnown && (t.state == 'A' || t.state == 'G')) {
        // The day is tested before the distance. A start 1800 seconds away but after midnight
        // shows the full date; on the same day 1800 gives the countdown, as does exactly 3600, and
        // 7200 gives the time of day. Once the start has passed, the text stays empty and the
        // label hides.
        if (toStart >= 0) {
            if (!today)
                startText = texts.formatSpecialDateTime(t.start);
            else if (toStart <= 3600)
                startText = texts.getStringWithArg1("dlg.tournament-lobby.start-time.in-hour",
                                                    period(toStart));
            else
                startText = texts.getStringWithArg1("dlg.tournament-lobby.start-time.today",
                                                    texts.formatSpecialTime(t.start));
        }
    } else if (startKnown && t.state == 'C') {
        // In this state the date is shown whether or not it has passed.
        startText = texts.formatSpecialDateTime(t.start);
    } else if (!hasStart) {
        // Without a start date these two types explain how they start; for other types the label
        // is hidden.
        if (t.TT == 'G')
            startText = texts.getString("dlg.tournament-lobby.sitandgo-tournament");
        else if (t.TT == 'M')
            startText = texts.getString("dlg.tournament-lobby.manual-start");
    }
    shown(P::kStart, P::kCapStart, startText);
    shown(P::kStartLeft, P::kStartLeft,
          t.state == 'G' && startKnown && today
              ? texts.getStringWithArg1("dlg.tournament-lobby.start-time-left", period(toStart))
              : CStringUtf8());

    // Registration ends seatTime plus the limit after the start: 300 and 3600 give 3900 seconds.
    // The cast makes the addition 64-bit. Without a start date the text is empty, and lateRegKnown
    // becomes false.
    const CStringUtf8 lateRegEnd =
        hasStart ? addLongSecondsToDateTime(
                       t.start, static_cast<std::int64_t>(t.seatTime) + t.lateRegistrationTimeLimit)
                 : CStringUtf8();
    std::int64_t lateRegLeft = 0;
    const bool lateRegKnown =
        isLobbyDate(lateRegEnd) && lobbySecondsBetween(lateRegEnd, now, lateRegLeft);
    shown(P::kLateRegLeft, P::kLateRegLeft,
          t.state == 'R' && t.TT == 'S' && t.lateRegistrationTimeLimit != 0 && lateRegOpen &&
                  lateRegKnown
              ? texts.getStringWithArg1("dlg.tournament-lobby.late-reg-left", period(lateRegLeft))
              : CStringUtf8());
    shown(P::kStarted, P::kCapStarted,
          startKnown && t.state == 'D' ? texts.formatSpecialDateTime(t.start) : CStringUtf8());
    // The arguments are the other way round than for toStart, so 90 seconds after the start this
    // is 90. The condition is evaluated before the text, so running is filled by the time period
    // reads it.
    std::int64_t running = 0;
    shown(P::kRunningTime, P::kCapRunningTime,
          hasStart && (t.state == 'S' || t.state == 'R') &&
                  lobbySecondsBetween(now, t.start, running) && running >= 0
              ? texts.getStringWithArg1("dlg.tournament-lobby.running-time", period(running))
              : CStringUtf8());
    std::int64_t total = 0;
    const bool endKnown = hasEnd;
    shown(P::kEnded, P::kCapEnded,
          endKnown && t.state == 'D' ? texts.formatSpecialDateTime(t.le) : CStringUtf8());
    // startKnown is tested before the difference is taken. A length of zero is hidden, whereas a
    // running time of zero is shown.
    shown(P::kTotalTime, P::kCapTotalTime,
          endKnown && t.state == 'D' && startKnown && lobbySecondsBetween(t.le, t.start, total) &&
                  total > 0
              ? texts.getStringWithArg1("dlg.tournament-lobby.total-time", period(total))
              : CStringUtf8());
    set(P::kChips, CStringUtf8::fromInt64(t.startFunds));
    set(P::kGameType, potType ? potText + " " + gameText : gameText);
    set(P::kBuyIn, formatTournamentBuyIn(t, texts, "dlg.tournament-lobby."));
    set(P::kPrizePool, formatTournamentPrizePool(t));
    // Applies to type 'S' with a limit; otherwise the text is empty and the label hides with its
    // caption. In state 'R' it says that registration has ended once the flag is off, or how long
    // is left when the dates allow it. In the remaining cases it gives the whole length of the
    // period.
    if (exists(P::kLateReg)) {
        CStringUtf8 text;
        if (t.TT == 'S' && t.lateRegistrationTimeLimit != 0) {
            if (t.state == 'R' && !lateRegOpen)
                text = texts.getString("dlg.tournament-lobby.late-reg.ended");
            else if (t.state == 'R' && hasEnd && lateRegKnown)
                text = texts.getStringWithArg1("dlg.tournament-lobby.late-reg.ends",
                                               period(lateRegLeft));
            else
                text = texts.getStringWithArg1("dlg.tournament-lobby.late-reg.period",
                                               period(t.lateRegistrationTimeLimit));
        }
        showWhenNotEmpty(panel, P::kLateReg, P::kCapLateReg, text);
    }
    if (exists(P::kCapBounty))
        panel.label(P::kCapBounty).window().setVisible(hasBounty);
    if (exists(P::kBounty)) {
        // The second argument tells the formatter that the skin has no separate caption label for
        // the bounty.
        panel.label(P::kBounty).window().setText(formatKnockoutReward(t, !exists(P::kCapBounty)));
        panel.label(P::kBounty).window().setVisible(hasBounty);
    }
}

}  // namespace Zevaz::forms
