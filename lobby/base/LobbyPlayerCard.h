#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "dialogs/layout/RatingImages.h"

namespace Zevaz::cdm {
class CAccountQueries;
class CPlayerAccountStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::scl {
class CImage;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CLobbyControls;

// The two lobby operations the player card needs.
class ILobbyPlayerCardHost {
public:
    virtual ~ILobbyPlayerCardHost() = default;
    // The card's statics by their skin path.
    virtual CLobbyControls& controls() = 0;
    // Where the downloaded avatars are kept; empty without the application.
    virtual kel::base::CStringUtf8 avatarFolder() const = 0;
};

// The tiled lobby base's player card: avatar, nick, rating (name, colour, picture), level and
// the balances of the logged-in player, emptied and hidden for a guest. GUI thread only.
class CLobbyPlayerCard {
public:
    // The form is the window the statics are made in; the dialog gives the skin and texts.
    CLobbyPlayerCard(ILobbyPlayerCardHost& host, gui::IZevazDialog& dialog, scl::IWindow& form,
                     cdm::IDataModelBasics& basics, const cdm::CPlayerAccountStore& account,
                     const cdm::CAccountQueries& accountQueries);
    CLobbyPlayerCard(const CLobbyPlayerCard&) = delete;
    CLobbyPlayerCard& operator=(const CLobbyPlayerCard&) = delete;

    // Build steps: the card's statics with the rating pictures, then (once the skin is read
    // whole) the rating colours.
    void createControls();
    void loadRatingColors();

    // The card for the session: the player's figures while logged in, empty when not.
    void update();
    // A downloaded (or failed) avatar: the logged-in player's own is shown again.
    void avatarArrived(std::uint32_t avatarId);

    // The logged-in player's name as the room wants it shown (display name or nick).
    kel::base::CStringUtf8 shownName() const;
    // The colour of each rating's name, rating 1 first.
    const std::vector<std::uint32_t>& ratingColors() const { return m_ratingColors; }

private:
    void loadAvatar(scl::CImage& image);
    void showAvatar(const scl::CImage& image);

    ILobbyPlayerCardHost& m_host;
    gui::IZevazDialog& m_dialog;
    scl::IWindow& m_form;
    cdm::IDataModelBasics& m_basics;
    const cdm::CPlayerAccountStore& m_account;
    const cdm::CAccountQueries& m_accountQueries;
    gui::CRatingImages m_ratingImages;
    std::vector<std::uint32_t> m_ratingColors;
};

}  // namespace Zevaz::forms
