/*
 * Writes the room's statistics, the table counts of the cash-games types and the clock into the
 * labels the host can give, and creates those labels in a window. The main figures go from one
 * copy of the statistics through decimal() to put(), which writes either the bare number or the
 * caption's text around it. The type counts and the clock go to their labels directly. A label the
 * skin lacks is skipped.
 */
#include "lobby/shared/LobbyStatusStrip.h"

#include <string>

#include "base/system/DateTime.h"
#include "config/strings/GlobalStrings.h"
#include "controls/static/Static.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/texts/SkinLS.h"
#include "dialogs/utils/ConnectionState.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "lobby/shared/ControlStyles.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The figures and the keys of the captions they stand in when the caption holds them.
struct CFigure {
    const char* path;
    // A null key means that the figure has no caption to stand in, so put() writes the bare number
    // in either wording.
    const char* captionKey;
};
constexpr CFigure kTables{"/lbltables", "dlg.mainlobby.lbltables"};
constexpr CFigure kOnline{"/lblonline", "dlg.mainlobby.lblonline"};
constexpr CFigure kSeated{"/lblseated", "dlg.mainlobby.lblseated"};
// Only the main lobby's skins lay it out, always beside its caption.
constexpr CFigure kNonEmpty{"/lbltablesnonempty", nullptr};

// The cash-games types' table counts by the statistics' type number (1 to 4).
const char* const kTypeCounts[] = {"/st_holdem_tables", "/st_omaha_tables", "/st_chinese_tables",
                                   "/st_other_tables"};

CStringUtf8 decimal(std::int64_t value) {
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

CLobbyStatusStrip::CLobbyStatusStrip(ILobbyLabels& host, const cdm::IDataModelBasics& model,
                                     const gui::CSkinLS& texts, Wording wording)
    : m_host(host), m_model(model), m_texts(texts), m_wording(wording) {}

void CLobbyStatusStrip::showClock() {
    scl::IStatic* clock = m_host.label("/lbltime");
    if (!clock)
        return;
    // The offset is subtracted from UTC: with an offset of 5 the clock shown is five seconds
    // behind this machine's, with -5 five seconds ahead.
    const CStringUtf8 room = addSecondsToDateTime(utcNowAsString(), -m_model.serverTimeOffset());
    const CStringUtf8 time =
        m_texts.formatTime(room, m_texts.getString("dlg.mainlobby.time-format"));
    clock->window().setText(m_wording == Wording::kFigureInCaption
                                ? formatWithArg1(m_texts.getString("dlg.mainlobby.lbltime"), time)
                                : time);
}

std::optional<cdm::CLobbyStats> CLobbyStatusStrip::showFigures(std::int32_t moneyType) {
    // This has to come before the first use of session() below.
    if (!m_model.isConfigured()) {
        clearFigures();
        return std::nullopt;
    }
    // One copy: an update between two reads would mix the figures of two replies.
    const auto [stats, details] = m_model.session().statsWithDetails();
    put(kTables.path, kTables.captionKey, decimal(stats.tablesEffective));
    put(kOnline.path, kOnline.captionKey, decimal(stats.sessionsEffective));
    put(kSeated.path, kSeated.captionKey, decimal(stats.playingPlayersEffective));
    // This count comes from a call of its own on the session, not from the copy above that is
    // returned.
    put(kNonEmpty.path, kNonEmpty.captionKey, decimal(m_model.session().tablesNonEmpty()));
    // A later line of a type overwrites an earlier one; a type without a line counts none.
    std::uint32_t counts[4] = {0, 0, 0, 0};
    // The range test keeps the index inside the array: type 1 lands in counts[0], type 4 in
    // counts[3], and a line of type 0 or 5 is skipped. So is a line in the other money.
    for (const CLobbyStatDetail& line : details)
        if (line.mt == moneyType && line.dt >= 1 && line.dt <= 4)
            counts[line.dt - 1] = line.n_tables;
    // Plural forms differ between languages, so the locale and the count together choose the
    // text's key; the count is then also put into the text.
    const CStringUtf8 locale = globalStrings().currentQualifier();
    for (std::size_t i = 0; i < 4; ++i)
        if (scl::IStatic* label = m_host.label(kTypeCounts[i]))
            label->window().setText(m_texts.getStringWithNumber(
                pluralEndingKey("dlg.mainlobby.st-number-of-tables", locale, counts[i]),
                counts[i]));
    return stats;
}

void CLobbyStatusStrip::clearFigures() {
    // An empty number blanks a figure that stands beside its caption. Inside a caption the
    // caption's text is written all the same, formatted with an empty argument.
    for (const CFigure& figure : {kTables, kOnline, kSeated, kNonEmpty})
        put(figure.path, figure.captionKey, {});
}

void CLobbyStatusStrip::put(const char* path, const char* captionKey, const CStringUtf8& number) {
    scl::IStatic* label = m_host.label(path);
    if (!label)
        return;
    const bool inCaption = m_wording == Wording::kFigureInCaption && captionKey;
    label->window().setText(inCaption ? formatWithArg1(m_texts.getString(captionKey), number)
                                      : number);
}

void CLobbyStatusStrip::createControls(gui::CWidgetZevazDialog& window,
                                       const std::function<scl::IStatic&(const char*)>& control) {
    gui::CResLoader& loader = window.getResLoader();
    // control() answers with a reference, so it must have a static for every path used here, the
    // optional ones too: drop() looks at theirs even when the skin has no such node.
    const auto make = [&](const char* path, int id, const char* textKey) {
        loader.createStatic(&window, id, window.nodePath(path), kPlainStyle,
                            textKey ? window.getString(textKey) : CStringUtf8(), &control(path));
    };
    make("/lbltables", 10816, nullptr);
    make("/lblcaptables", 10812, "dlg.mainlobby.lblcaptables");
    make("/lblonline", 10817, nullptr);
    make("/lblcaponline", 10813, "dlg.mainlobby.lblcaponline");
    // The optional labels of a skin used before go with their nodes.
    const auto drop = [&control](const char* path) {
        // On the first skin an optional label may never have been made, so there is a window to
        // destroy only when it is created.
        if (control(path).window().isCreated())
            control(path).window().destroyWindow();
    };
    // The figure and its caption are made or dropped as a pair: a skin with only one of the two
    // nodes gets neither.
    if (loader.hasNode(window.nodePath("/lbltablesnonempty")) &&
        loader.hasNode(window.nodePath("/lblcaptablesnonempty"))) {
        make("/lbltablesnonempty", -1, nullptr);
        make("/lblcaptablesnonempty", -1, "dlg.mainlobby.lblcaptablesnonempty");
    } else {
        drop("/lbltablesnonempty");
        drop("/lblcaptablesnonempty");
    }
    make("/lblseated", 10818, nullptr);
    make("/lblcapseated", 10814, "dlg.mainlobby.lblcapseated");
    if (loader.hasNode(window.nodePath("/st_connection_state"))) {
        // The text is optional as well: without the key the picture's static is made with an empty
        // text.
        const CStringUtf8 text = window.hasString("dlg.mainlobby.lblconnection")
                                     ? window.getString("dlg.mainlobby.lblconnection")
                                     : CStringUtf8();
        scl::IStatic& state = control("/st_connection_state");
        loader.createStatic(&window, -1, window.nodePath("/st_connection_state"), kPlainStyle, text,
                            &state);
        // This works on the static itself, so it follows the createStatic() call that makes it
        // from the same node.
        utils::checkConnectionStatePicture(state, window.nodePath("/st_connection_state"));
    } else {
        drop("/st_connection_state");
    }
    make("/lbltime", 10819, nullptr);
    make("/lblcaptime", 10815, "dlg.mainlobby.lblcaptime");
}

}  // namespace Zevaz::forms
