/*
 * Opens the lobby window of a tournament, or reuses the open one, and lists the lobbies that are
 * open. Both functions work through the dialog registry, where a lobby is found by its tournament
 * id written as text, and no window pointers are kept here.
 */
#include "tournaments/lobbywindow/LobbyWindows.h"

#include <memory>

#include "controls/form/Form.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/classic/TournamentLobby.h"
#include "tournaments/lobbywindow/CombinedLobby.h"

namespace Zevaz::forms {

gui::IZevazDialog* openTournamentLobbyWindow(cc::CAppManager& manager,
                                             gui::CZevazDialogsHolder& registry,
                                             std::uint32_t tournamentId) {
    const kel::base::CStringUtf8 key = gui::intToText(tournamentId);
    if (gui::IZevazDialog* open = registry.findZevazDialog(key, true))
        return open;
    std::unique_ptr<ITournamentLobbyCombinedDialog> made(
        ITournamentLobbyCombinedDialog::create(manager, &registry, tournamentId));
    gui::IZevazDialog& dialog = made->dialog();
    scl::IForm* form = nullptr;
    // From here on the window deletes itself when it closes.
    if (dialog.getResLoader().hasNode(dialog.getLayoutPath()) &&
        dynamic_cast<scl::IForm*>(made.get())) {
        // The cast was already tried on the held pointer in the condition, so release cannot lose
        // the object here.
        form = dynamic_cast<scl::IForm*>(made.release());
    } else {
        // The unused combined window is destroyed before a second window for the same tournament
        // is made.
        made.reset();
        form = std::make_unique<CTournamentLobby>(manager, &registry, tournamentId).release();
    }
    form->createTopLevel(nullptr);
    // The window may have closed and deleted itself while it was being created, so form is not
    // used again. The registry is asked instead, and null means the window is gone.
    gui::IZevazDialog* shown = registry.findZevazDialog(key, false);
    if (shown)
        if (auto* shownForm = dynamic_cast<scl::IForm*>(shown))
            shownForm->formWindow()->show(true);
    return shown;
}

std::vector<gui::IZevazDialog*> listTournamentLobbyWindows(const gui::CZevazDialogsHolder& registry,
                                                           std::uint32_t tournamentId) {
    std::vector<gui::IZevazDialog*> found;
    for (const auto& [key, dialog] : registry.dialogs()) {
        // Dialogs of other kinds are skipped before the id is compared, so 0 as the filter still
        // returns lobbies only.
        std::uint32_t id = 0;
        if (const auto* combined = dynamic_cast<ITournamentLobbyCombinedDialog*>(dialog))
            id = combined->tournamentId;
        else if (const auto* classic = dynamic_cast<CTournamentLobby*>(dialog))
            id = classic->tournamentId;
        else
            continue;
        if (tournamentId == 0 || id == tournamentId)
            found.push_back(dialog);
    }
    return found;
}

}  // namespace Zevaz::forms
