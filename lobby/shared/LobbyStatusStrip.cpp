#include "lobby/shared/LobbyStatusStrip.h"

#include <string>

#include "base/system/DateTime.h"
#include "config/strings/GlobalStrings.h"
#include "controls/static/Static.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/texts/SkinLS.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The figures and the keys of the captions they stand in when the caption holds them.
struct CFigure {
    const char* path;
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

CLobbyStatusStrip::CLobbyStatusStrip(ILobbyLabels& host, cdm::CClientDataModel& model,
                                     const gui::CSkinLS& texts, Wording wording)
    : m_host(host), m_model(model), m_texts(texts), m_wording(wording) {}

void CLobbyStatusStrip::showClock() {
    scl::IStatic* clock = m_host.label("/lbltime");
    if (!clock)
        return;
    const CStringUtf8 room = addSecondsToDateTime(utcNowAsString(), -m_model.serverTimeOffset());
    const CStringUtf8 time =
        m_texts.formatTime(room, m_texts.getString("dlg.mainlobby.time-format"));
    clock->window().setText(m_wording == Wording::kFigureInCaption
                                ? formatWithArg1(m_texts.getString("dlg.mainlobby.lbltime"), time)
                                : time);
}

std::optional<cdm::CLobbyStats> CLobbyStatusStrip::showFigures(std::int32_t moneyType) {
    if (!m_model.isConfigured()) {
        clearFigures();
        return std::nullopt;
    }
    // One copy: an update between two reads would mix the figures of two replies.
    const auto [stats, details] = m_model.session().statsWithDetails();
    put(kTables.path, kTables.captionKey, decimal(stats.tablesEffective));
    put(kOnline.path, kOnline.captionKey, decimal(stats.sessionsEffective));
    put(kSeated.path, kSeated.captionKey, decimal(stats.playingPlayersEffective));
    put(kNonEmpty.path, kNonEmpty.captionKey, decimal(m_model.session().tablesNonEmpty()));
    // A later line of a type overwrites an earlier one; a type without a line counts none.
    std::uint32_t counts[4] = {0, 0, 0, 0};
    for (const CLobbyStatDetail& line : details)
        if (line.mt == moneyType && line.dt >= 1 && line.dt <= 4)
            counts[line.dt - 1] = line.n_tables;
    const CStringUtf8 locale = globalStrings().currentQualifier();
    for (std::size_t i = 0; i < 4; ++i)
        if (scl::IStatic* label = m_host.label(kTypeCounts[i]))
            label->window().setText(m_texts.getStringWithNumber(
                pluralEndingKey("dlg.mainlobby.st-number-of-tables", locale, counts[i]),
                counts[i]));
    return stats;
}

void CLobbyStatusStrip::clearFigures() {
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

}  // namespace Zevaz::forms
