#pragma once

// Build steps that every lobby window takes alike from its skin layout.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "base/text/StringUtf8.h"

namespace Zevaz::gui {
class CResLoader;
}
namespace Zevaz::scl {
class CGrid;
class IRichEdit;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The selected tournament's information statics, the background first. The last two (the
// progressive knockout's caption and value) are the main lobby's alone.
inline constexpr const char* kTournamentInfoStatics[] = {
    "/st_selected_tournament_info_background",
    "/st_prize_pool_caption",
    "/st_prize_pool",
    "/st_players_registered_caption",
    "/st_players_registered",
    "/st_prize_positions_caption",
    "/st_prize_positions",
    "/st_start_caption",
    "/st_start",
    "/st_start_utc",
    "/st_registration_start_caption",
    "/st_registration_start",
    "/st_registration_start_utc",
    "/st_game_type_caption",
    "/st_game_type",
    "/st_speed_caption",
    "/st_speed",
    "/st_progressive_knockout_caption",
    "/st_progressive_knockout",
};
inline constexpr std::size_t kTournamentInfoStaticCount = std::size(kTournamentInfoStatics);
// Without the progressive knockout's pair.
inline constexpr std::size_t kPlainTournamentInfoStaticCount = kTournamentInfoStaticCount - 2;

// A share of the statics above: those from one place to before another, in their order.
struct CTournamentInfoStaticShare {
    std::size_t from;
    std::size_t to;
    constexpr const char* const* begin() const { return std::begin(kTournamentInfoStatics) + from; }
    constexpr const char* const* end() const { return std::begin(kTournamentInfoStatics) + to; }
};
// The extended lobby shows no progressive knockout.
inline constexpr CTournamentInfoStaticShare kPlainTournamentInfoStatics{
    0, kPlainTournamentInfoStaticCount};
// The captions and values of a selected tournament's details, without the ground they stand on
// and the knockout's pair, which shows only for a tournament with a progressive bounty.
inline constexpr CTournamentInfoStaticShare kTournamentDetailLabels{
    1, kPlainTournamentInfoStaticCount};
inline constexpr CTournamentInfoStaticShare kKnockoutInfoStatics{kPlainTournamentInfoStaticCount,
                                                                 kTournamentInfoStaticCount};

// The text key of a caption among the statics above; null for a value or the background.
const char* tournamentInfoCaptionKey(const char* path);

// A colour of the window read from the "color" attribute of a node under its layout path.
struct CSkinColour {
    const char* path;
    std::uint32_t* colour;
};
// Each colour whose node has a "color" text takes it; the others keep their values, also when
// the skin's query fails.
void readSkinColours(const gui::CResLoader& loader, const kel::base::CStringUtf8& layoutPath,
                     std::initializer_list<CSkinColour> colours);

// The lobby chat's box at the path, read only; false (and no box) when the skin cannot make it.
bool createLobbyChatBox(gui::CResLoader& loader, scl::IWindow* lobby,
                        const kel::base::CStringUtf8& path, scl::IRichEdit& box);

// A grid whose last column is "control" stops stretching it.
void columnAfterControl(scl::CGrid& grid);
// The attribute of the child node under the layout path as a skin colour word; value keeps
// its default when the node or the attribute is missing or empty.
void readChildIntAttribute(const gui::CResLoader& loader, const kel::base::CStringUtf8& layoutPath,
                           const kel::base::CStringUtf8& childName,
                           const kel::base::CStringUtf8& attributeName, int& value);

}  // namespace Zevaz::forms
