#pragma once

#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/images/Image.h"
#include "controls/progress/ProgressBar.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/layout/RatingImages.h"

#include "lobby/account/AccountLinks.h"

namespace Zevaz::cc {
class CAppSession;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::forms {

// Escape or Back, with none of Shift, Control, Alt or Meta, while the keyboard focus lies in
// the open popup: the key that closes it.
bool isPopupDismissKey(int key, int modifiers, gui::IZevazPanel* popup);

// The logged-in player's card in the account panels: avatar (the nick drawn on the default
// picture), nick, rating with its colour and picture, level, one balance per money type, a
// cashier button and the chest-of-money key, which opens its information popup. The state and
// controls live here; CUserInfoPanelImpl carries the logic over a widget or QML panel.
class IUserInfoPanel : public gui::CZevazDialogsHolder,
                       public scl::IStaticEvents,
                       public scl::IButtonEvents {
public:
    static constexpr int kCashierId = 40105;
    static constexpr const char* kDefaultPath = "/user-info-panel";

    IUserInfoPanel(const IUserInfoPanel&) = delete;
    IUserInfoPanel& operator=(const IUserInfoPanel&) = delete;
    ~IUserInfoPanel() override;

    // What the card reads: the account's stores, the session, and the folder the downloaded
    // avatars are kept in.
    struct Links {
        cdm::CClientDataModel* dataModel;
        cc::CNotificationPump* pump;
        cc::CAppSession& session;
        CAccountStores stores;
        const kel::base::CStringUtf8& dataFolder;
    };

    // Kind 0 the widget panel, 1 the QML one; null for other kinds. An empty layout path means
    // the default one. The creator owns the panel.
    static gui::IZevazPanel* create(int kind, const Links& links,
                                    const kel::base::CStringUtf8& layoutPath);
    // The card behind a panel that create made, else null.
    static IUserInfoPanel* of(gui::IZevazPanel* panel);

    virtual gui::IZevazPanel& panel() = 0;
    virtual void updateUserInfo() = 0;
    // Composes the picture; with request, asks the avatar downloader for the player's own.
    virtual void updateAvatar(bool request) = 0;
    virtual void showChestKeyInfo() = 0;

    // The money pairs in the order they were laid out.
    struct MoneyLabels {
        std::int32_t moneyType = 0;
        std::unique_ptr<scl::IStatic> caption;
        std::unique_ptr<scl::IStatic> value;
    };
    const std::vector<std::unique_ptr<MoneyLabels>>& moneyLabels() const { return m_money; }
    bool hasCustomMoneyLayout() const { return m_customMoney; }
    const std::vector<std::uint32_t>& ratingColors() const { return m_ratingColors; }
    gui::IZevazPanel* chestKeyInfoPanel() const { return m_chestKeyPanel; }
    scl::IStatic& avatar() { return *m_avatar; }
    scl::IStatic& nickLabel() { return *m_nick; }
    scl::IStatic& infoImage() { return *m_infoImage; }
    scl::IStatic& ratingText() { return *m_ratingText; }
    scl::IStatic& ratingLabel() { return *m_ratingLabel; }
    scl::IStatic& ratingImageLabel() { return *m_ratingImage; }
    scl::IStatic& levelText() { return *m_levelText; }
    scl::IStatic& levelLabel() { return *m_levelLabel; }
    scl::IStatic& chestKeyLabel() { return *m_chestKey; }
    scl::IButton& cashierButton() { return *m_cashier; }

protected:
    IUserInfoPanel(int kind, const Links& links, kel::base::CStringUtf8 layoutPath);

    cc::CAppSession& m_session;
    CAccountStores m_stores;
    const kel::base::CStringUtf8& m_dataFolder;
    kel::base::CStringUtf8 m_layoutPath;
    bool m_customMoney = false;
    std::unique_ptr<scl::IStatic> m_avatar;
    std::unique_ptr<scl::IStatic> m_infoImage;
    scl::CImage m_avatarMask;
    std::unique_ptr<scl::IStatic> m_ratingText;
    std::unique_ptr<scl::IStatic> m_ratingImage;
    gui::CRatingImages m_ratingImages;
    std::unique_ptr<scl::IStatic> m_nick;
    std::unique_ptr<scl::IStatic> m_levelText;
    std::unique_ptr<scl::IStatic> m_ratingLabel;
    std::unique_ptr<scl::IStatic> m_levelLabel;
    std::unique_ptr<scl::IStatic> m_chestKey;
    std::vector<std::unique_ptr<MoneyLabels>> m_money;
    std::unique_ptr<scl::IStatic> m_vipBackground;
    std::unique_ptr<scl::IProgressBar> m_vipBar;
    std::unique_ptr<scl::IStatic> m_vipText;
    std::unique_ptr<scl::IButton> m_cashier;
    std::vector<std::uint32_t> m_ratingColors;
    gui::CPanelRef<gui::IZevazPanel> m_chestKeyPanel;
};

// The card over a panel base of either kind.
template <class PanelBase>
class CUserInfoPanelImpl : public PanelBase, public IUserInfoPanel {
public:
    CUserInfoPanelImpl(const Links& links, kel::base::CStringUtf8 layoutPath);
    ~CUserInfoPanelImpl() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    bool onKeyPressed(int key, int modifiers) override;
    void onClose(int code) override;

    void onStaticClicked(scl::IStatic* control) override;
    bool onStaticToolTip(scl::IStatic* control, const scl::CPoint& global,
                         kel::base::CStringUtf8& text) override;
    void onButtonClicked(scl::IButton* button) override;
    // The chest key popup, which this panel owns, is forgotten when it closes.
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;

    gui::IZevazPanel& panel() override { return *this; }
    void updateUserInfo() override;
    void updateAvatar(bool request) override;
    void showChestKeyInfo() override;

private:
    void addMoneyLabels(std::int32_t moneyType, bool realMoney);
    void bindMoney(std::int32_t moneyType, const kel::base::CStringUtf8& captionPath,
                   const kel::base::CStringUtf8& valuePath);
    void loadRatingColors();
    void clearUserInfo();
    void closeChestKeyInfo();
    kel::base::CStringUtf8 playerName() const;
    bool loggedIn() const;
};

extern template class CUserInfoPanelImpl<gui::CWidgetZevazPanel>;
extern template class CUserInfoPanelImpl<gui::CQuickZevazPanel>;
using CUserInfoPanel = CUserInfoPanelImpl<gui::CWidgetZevazPanel>;
using CQuickUserInfoPanel = CUserInfoPanelImpl<gui::CQuickZevazPanel>;

}  // namespace Zevaz::forms
