#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"
#include "dialogs/layout/RatingImages.h"
#include "lobby/shared/AccountStores.h"

namespace Zevaz::cc {
class CAppSession;
class CGameOptions;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class IDataModelBasics;
}
namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::scl {
class CImage;
class IButton;
class IStatic;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

// The few lobby operations the account area needs.
class ILobbyAccountAreaHost {
public:
    virtual ~ILobbyAccountAreaHost() = default;
    // The lobby's control at the skin path; one without a window where the skin lays none out.
    virtual scl::IStatic& label(const char* path) = 0;
    virtual scl::IButton& button(const char* path) = 0;
    // Whether the control at the path has its window.
    virtual bool exists(const char* path) const = 0;
    // The money type of the list filter in force, for the filtered money and the balances.
    virtual std::int32_t filterMoneyType() const = 0;
    // The lists again through their filters, after the money they show changed.
    virtual void rebuildLists() = 0;
    virtual void openAvatarManager() = 0;
    // The room's balance page, where the room names one.
    virtual void openBalancePage() = 0;
};

// The lobby's player panel (avatar, nick, rating, level), the balances (the fixed pairs, the
// filtered and total figures, the money controls), the play-money and custom-money buttons, and
// the login and logout buttons. The rules the lobbies share (the login buttons, login first,
// who may change his avatar) are its static members. GUI thread only.
class CLobbyAccountArea {
public:
    using Task = std::function<void()>;

    // What the area shows and asks through; all outlive the area.
    struct Parts {
        cdm::IDataModelBasics& basics;
        CAccountStores account;
        cc::CAppSession& session;
        // The real-money balance's tooltip currency.
        cc::CGameOptions& options;
        // Where the players' pictures are kept.
        kel::base::CStringUtf8 appDataFolder;
    };

    // The form is the window the controls are made in; the dialog gives the skin and texts.
    CLobbyAccountArea(ILobbyAccountAreaHost& host, gui::IZevazDialog& dialog, scl::IWindow& form,
                      Parts parts);
    ~CLobbyAccountArea();
    CLobbyAccountArea(const CLobbyAccountArea&) = delete;
    CLobbyAccountArea& operator=(const CLobbyAccountArea&) = delete;

    // Build steps, in the lobby's order: the money buttons of the top row, the login and logout
    // buttons, the account statics with the money controls, then the rating colours.
    void createMoneyButtons();
    void createLoginButtons();
    void createControls();
    void loadRatingColors();
    // After a rebuild: the play-money button keeps the look of the money shown.
    void restorePlayMoneyLook();

    // Avatar, nick, rating, level and balances while logged in, empty or hidden when not.
    void update();
    // The avatar picture again (the downloader's answer), without asking for it again.
    void updateAvatar();
    // The login and logout buttons for the login state and the requests on the way.
    void refreshButtons();
    // Where the room names a balance page, the balances point at it with the hand cursor.
    void showBalanceLinks();
    // A click on one of the area's statics: true when it was one.
    bool onStaticClicked(scl::IStatic* control);

    void togglePlayMoney();
    // Selected, the custom-money button narrows the tournament lists to the custom money.
    void toggleCustomMoney();
    bool playMoneyShown() const { return m_playMoneyShown; }
    bool customMoneySelected() const { return m_customMoneySelected; }

    bool noMoneyControls() const { return m_noMoneyControls; }
    // The money types of the money controls, in the order they were made.
    std::string moneyControlTypes() const;
    const std::vector<std::uint32_t>& ratingColors() const { return m_ratingColors; }

    // Runs nothing and answers false when logged in; otherwise shows the login and keeps the
    // action for after it (true).
    bool loginFirst(Task action);

    // ---- the rules both lobbies follow ----
    // The configuration is there and a player is logged in.
    static bool loggedIn(const cdm::IDataModelBasics& basics);
    // The lobby shows the player as logged in: he is, or the login that went with the
    // connection is being made again for him (what he was shown of his account stays).
    static bool shownLoggedIn(const cdm::IDataModelBasics& basics);
    // "Log in" for a guest only, "Log out" (where the skin has it) for everyone else; each
    // greyed while its request is on the way, Log out also while a login is made again.
    static void showLoginButtons(const cdm::IDataModelBasics& basics, scl::IButton& login,
                                 scl::IButton* logout);
    static bool loginFirst(const cdm::IDataModelBasics& basics,
                           const cdm::CPlayerAccountStore& account, cc::CAppSession& session,
                           gui::IZevazDialog& window, Task action);
    // The player's level lets him change his avatar.
    static bool mayChangeAvatar(const cdm::CAccountQueries& queries);
    // The avatar picture scaled to the control and cut by the mask's opaque part (destination-in).
    static scl::CImage maskedAvatar(const scl::CImage& source, int width, int height,
                                    const scl::CImage& mask);

private:
    struct CMoneyControl;

    void setAvatarImage(bool loggedIn);
    void createMoneyControls();

    ILobbyAccountAreaHost& m_host;
    gui::IZevazDialog& m_dialog;
    scl::IWindow& m_form;
    Parts m_parts;
    gui::CRatingImages m_ratingImages;
    // The colour of each rating's name, rating 1 first.
    std::vector<std::uint32_t> m_ratingColors;
    std::vector<std::unique_ptr<CMoneyControl>> m_moneyControls;
    bool m_noMoneyControls = false;
    bool m_playMoneyShown = true;
    bool m_customMoneySelected = false;
    std::uint32_t m_playMoneyColor = 0;
    bool m_ownAvatarShown = false;
};

}  // namespace Zevaz::forms
