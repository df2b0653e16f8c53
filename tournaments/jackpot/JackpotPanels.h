#pragma once

#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// One of the room's jackpots: its caption, amount, note and details link, texts chosen by
// the kind. The amount follows the lobby state and goes when the lobby connection drops.
class IJackPotInfoPanel : public scl::IButtonEvents, public scl::IHyperLinkEvents {
public:
    // Kind 0 the widget panel, 1 the QML one; null for other kinds. The creator owns it.
    static IJackPotInfoPanel* create(int windowKind, cdm::CClientDataModel* dataModel,
                                     cc::CNotificationPump* pump, std::int32_t jackpotKind,
                                     std::uint32_t tableSkinsKey, const CStringUtf8& layoutPath);
    ~IJackPotInfoPanel() override;

    void onButtonClicked(scl::IButton* /*button*/) override {}
    // Only web addresses are opened; any other link is swallowed.
    bool onHyperLinkClicked(scl::IHyperLink* link) override;

    std::int32_t jackpotKind() const { return m_kind; }
    virtual gui::IZevazPanel& panel() = 0;
    virtual void refreshValue() = 0;
    scl::IStatic& value() { return *m_value; }
    scl::IStatic& note() { return *m_note; }
    scl::IHyperLink& detailsLink() { return *m_link; }

protected:
    IJackPotInfoPanel(int windowKind, std::int32_t jackpotKind, std::uint32_t tableSkinsKey,
                      CStringUtf8 layoutPath);

    std::int32_t m_kind;
    std::uint32_t m_tableSkinsKey;
    CStringUtf8 m_layoutPath;
    std::unique_ptr<scl::IStatic> m_value;
    std::unique_ptr<scl::IStatic> m_note;
    std::unique_ptr<scl::IHyperLink> m_link;
};

// The room's jackpots one at a time: a navigation panel whose stack holds info panels, moved
// on to the next kind with money every few seconds or by the forward button, back by the back
// button (which stops the cycling until forward is pressed). Hidden while none of its kinds
// has money.
class IJackPotContainerPanel : public scl::IButtonEvents {
public:
    static constexpr int kForwardId = 10;
    static constexpr int kDefaultIntervalMs = 5000;

    // Kind 0 the widget panel, 1 the QML one; null for other kinds. The creator owns it.
    static IJackPotContainerPanel* create(int windowKind, cdm::CClientDataModel* dataModel,
                                          cc::CNotificationPump* pump,
                                          const CStringUtf8& layoutPath,
                                          const std::vector<std::int32_t>& kinds,
                                          std::uint32_t tableSkinsKey);
    ~IJackPotContainerPanel() override;

    virtual gui::IZevazPanel& panel() = 0;
    virtual void showNextJackpot() = 0;
    virtual void showPreviousJackpot() = 0;

    // The info panels on the stack, bottom first; the last one is shown.
    virtual std::vector<IJackPotInfoPanel*> views() const = 0;
    // While the stack slides from one view to another.
    virtual bool isAnimating() const = 0;
    // The navigation panel's back button.
    virtual scl::IButton& backButton() = 0;
    // The kind shown, or -1 with no view.
    std::int32_t currentKind() const;
    bool autoScroll() const { return m_autoScroll; }
    bool timerRunning() const { return m_timer.isActive(); }
    int autoScrollInterval() const { return m_interval; }
    scl::IButton& forwardButton() { return *m_forward; }

protected:
    IJackPotContainerPanel(int windowKind, CStringUtf8 layoutPath, std::vector<std::int32_t> kinds,
                           std::uint32_t tableSkinsKey);

    CStringUtf8 m_layoutPath;
    std::vector<std::int32_t> m_kinds;
    std::uint32_t m_tableSkinsKey;
    int m_interval = kDefaultIntervalMs;
    bool m_autoScroll = true;
    QTimer m_timer;
    std::unique_ptr<scl::IButton> m_forward;
};

}  // namespace Zevaz::forms
