/*
 * Holds stateless helpers that turn skin nodes into captions, colours, the chat box and grid
 * settings while a lobby window is built. They share one habit: what the skin lacks leaves the
 * caller's value as it was or is reported by the result, so callers set their defaults first.
 */
#include "lobby/shared/LobbyBuildSteps.h"

#include <QHeaderView>
#include <QTableView>

#include <cstring>
#include <utility>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/Exceptions.h"
#include "controls/grid/Grid.h"
#include "controls/richedit/RichEdit.h"
#include "lobby/shared/ControlStyles.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Compares the whole text, not the pointer, so "/st_prize_pool" gives null although it begins a
// caption's path. The path must not be null.
const char* tournamentInfoCaptionKey(const char* path) {
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"/st_prize_pool_caption", "dlg.mainlobby.selected-tournament-info.prize-pool"},
        {"/st_players_registered_caption",
         "dlg.mainlobby.selected-tournament-info.players-registered"},
        {"/st_prize_positions_caption", "dlg.mainlobby.selected-tournament-info.prize-positions"},
        {"/st_registration_start_caption",
         "dlg.mainlobby.selected-tournament-info.registration-start"},
        {"/st_start_caption", "dlg.mainlobby.selected-tournament-info.start"},
        {"/st_game_type_caption", "dlg.mainlobby.selected-tournament-info.game-type"},
        {"/st_speed_caption", "dlg.mainlobby.selected-tournament-info.speed"},
        {"/st_progressive_knockout_caption",
         "dlg.mainlobby.selected-tournament-info.progressive-knockout"},
    };
    for (const auto& [captionPath, key] : kCaptions)
        if (std::strcmp(captionPath, path) == 0)
            return key;
    return nullptr;
}

void readSkinColours(const gui::CResLoader& loader, const CStringUtf8& layoutPath,
                     std::initializer_list<CSkinColour> colours) {
    // The try stands inside the loop, so a failed query costs one colour and the next entries are
    // still read. The entry's path is appended as it stands, with no slash added.
    for (const CSkinColour& entry : colours) {
        try {
            const CStringUtf8 node = layoutPath + entry.path;
            CStringUtf8 text;
            if (loader.hasNode(node) && loader.getAttributeIfPresent(node, "color", text) &&
                !text.isEmpty())
                *entry.colour = gui::colorFromString(text);
        } catch (const kel::base::xml::EXmlException&) {
            // The colour keeps its value.
        }
    }
}

bool createLobbyChatBox(gui::CResLoader& loader, scl::IWindow* lobby, const CStringUtf8& path,
                        scl::IRichEdit& box) {
    try {
        loader.createRichEdit(lobby, 10807, path, kPlainStyle, &box);
    } catch (const kel::base::xml::EXmlException&) {
        // Returning here keeps setReadOnly away from a box that was not made.
        return false;
    }
    // Its scroll bar comes when there is something to scroll, as the lists' do: always on, an
    // empty dark box had the platform's light bar beside it.
    box.setReadOnly(true);
    return true;
}

void columnAfterControl(scl::CGrid& grid) {
    const int column = grid.columnIndex("control");
    // The negative index is ruled out first: in a grid without columns, -1 would equal
    // columnCount() - 1. With six columns only index 5 passes.
    if (column < 0 || column != grid.columnCount() - 1 || !grid.view())
        return;
    grid.view()->horizontalHeader()->setStretchLastSection(false);
}

void readChildIntAttribute(const gui::CResLoader& loader, const CStringUtf8& layoutPath,
                           const CStringUtf8& childName, const CStringUtf8& attributeName,
                           int& value) {
    // The slash is added here, so childName comes without one. An EXmlException from the loader is
    // not caught and reaches the caller, unlike in readSkinColours.
    const CStringUtf8 path = layoutPath + "/" + childName;
    if (!loader.hasNode(path))
        return;
    CStringUtf8 text;
    if (!loader.getAttributeIfPresent(path, attributeName, text) || text.isEmpty())
        return;
    // Skins write these values as colours ("#RRGGBB", "#AARRGGBB"); a plain number reads as 0.
    value = static_cast<int>(gui::colorFromString(text));
}

}  // namespace Zevaz::forms
