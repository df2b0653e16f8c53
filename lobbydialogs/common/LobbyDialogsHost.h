#pragma once

namespace Zevaz::forms {

// What the lobby dialogs need of the application manager, which sits above them: it
// installs itself at start and removes itself at stop. Without a host the calls do nothing.
class ILobbyDialogsHost {
public:
    virtual ~ILobbyDialogsHost() = default;
    // Logs the player out without asking.
    virtual void logout() = 0;
    // The player's show-login-message option; the manager sends "HideLoginMessage" only when
    // it changes.
    virtual bool showLoginMessage() const = 0;
    virtual void setShowLoginMessage(bool show) = 0;
};

void setLobbyDialogsHost(ILobbyDialogsHost* host);
ILobbyDialogsHost* lobbyDialogsHost();

}  // namespace Zevaz::forms
