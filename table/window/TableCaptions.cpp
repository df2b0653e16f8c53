#include "table/window/TableCaptions.h"

#include <utility>

#include "controls/static/Static.h"
#include "game/format/Placeholders.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CTableCaptions::CTableCaptions(Host host) : m_host(std::move(host)) {}

CStringUtf8 CTableCaptions::levelText(const char* path) const {
    scl::IStatic* label = m_host.levelStatic(path);
    if (!label || !label->window().isCreated())
        return {};
    CStringUtf8 text;
    label->window().getText(text);
    return text;
}

bool CTableCaptions::isLevelShown(const char* path) const {
    scl::IStatic* label = m_host.levelStatic(path);
    return label && label->window().isCreated() && !label->window().isHidden();
}

CStringUtf8 CTableCaptions::captionLevelText(CStringUtf8& caption) const {
    if (!m_host.isTournamentTable() || !isLevelShown("/level_title"))
        return caption;
    // A break countdown that already reads with its title ("Break in:4m 0s") is not given
    // the title again.
    const CStringUtf8 breakTitle = levelText("/break_time_title");
    const CStringUtf8 breakTime = levelText("/break_time");
    const CStringUtf8 breakText = !breakTitle.isEmpty() && breakTime.startsWith(breakTitle)
                                      ? breakTime
                                      : breakTitle + " " + breakTime;
    // Without a break ahead the countdown is hidden, and the caption leaves it out too.
    const bool breakShown = isLevelShown("/break_time");
    // A tournament table's caption is empty: the level line opens it, never a line break,
    // which the one-line caption drew as a blank before "Level:".
    caption =
        caption + (caption.isEmpty() ? "" : "\n") +
        fillPlaceholders(breakShown ? "%1 %2; %3 %4; %5" : "%1 %2; %3 %4",
                         {levelText("/level_title"), levelText("/level"),
                          levelText("/level_time_title"), levelText("/level_time"), breakText});
    caption = caption + formatTableText("\n%1 %2; %3 %4", levelText("/cur_blind_title"),
                                        levelText("/next_blind_title"));
    return caption;
}

CStringUtf8 CTableCaptions::formatTableText(const CStringUtf8& format, const CStringUtf8& first,
                                            const CStringUtf8& second) const {
    return fillPlaceholders(format,
                            {first, levelText("/cur_blind"), second, levelText("/next_blind")});
}

}  // namespace Zevaz::forms
