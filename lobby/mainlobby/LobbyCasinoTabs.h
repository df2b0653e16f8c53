#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"

namespace Zevaz::gui {
class CVLayout;
}

namespace Zevaz::forms {

// The few lobby operations the casino page's game-type tabs need.
class ILobbyCasinoTabsHost {
public:
    virtual ~ILobbyCasinoTabsHost() = default;
    // A tab button of the lobby made at the skin node; throws the skin's XML exception when the
    // node is missing. Null when the control got no window.
    virtual std::unique_ptr<scl::IButton> createTab(int id, const kel::base::CStringUtf8& path,
                                                    const kel::base::CStringUtf8& caption) = 0;
    // The node's full path under the lobby's layout path, and whether the skin has it.
    virtual kel::base::CStringUtf8 nodePath(const kel::base::CStringUtf8& path) const = 0;
    virtual bool hasNode(const kel::base::CStringUtf8& fullPath) const = 0;
    // The skin's text of the key; empty without it.
    virtual kel::base::CStringUtf8 skinText(const kel::base::CStringUtf8& key) const = 0;
    // Scales the lobby's loader for a build after the lobby's own; false when it already was.
    virtual bool scaleLoader() = 0;
    virtual void clearLoaderScaling() = 0;
    // How far the form moved its controls down since the skin laid them out (the menu bar).
    virtual int controlsShift() const = 0;
    // Whether the casino page is the lobby's page.
    virtual bool casinoShown() const = 0;
    // Runs the task on a later turn, not after the lobby is gone.
    virtual void postTask(std::function<void()> task) = 0;
    virtual gui::CVLayout& layout() = 0;
};

// The casino page's game-type tabs: one per game type (key, display name) the casino list
// named, ids 12800 on, a radio row registered in the lobby's layout; the checked tab tells the
// casino list its game type. The checked position is kept across a rebuild. GUI thread only.
class CLobbyCasinoTabs {
public:
    using GameTypes = std::vector<std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8>>;
    static constexpr int kFirstTabId = 12800;
    static constexpr int kLastTabId = 12850;

    // The sink hears the chosen game type's key ("-1" for every game type).
    CLobbyCasinoTabs(ILobbyCasinoTabsHost& host,
                     std::function<void(const kel::base::CStringUtf8&)> sink);
    ~CLobbyCasinoTabs();

    // The tabs made anew for the game types; place when built after the lobby's own build (the
    // tabs then take the lobby's scaling and the form's shift at once).
    void build(const GameTypes& gameTypes, bool place);
    // The tabs again for the game types named last (a rebuild of the lobby).
    void rebuild() { build(m_gameTypes, false); }
    // Checks the tab and tells the sink its game type; nothing for an unknown or checked tab.
    void onTabClicked(int id);
    // Whether the button is one of the tabs.
    bool owns(const scl::IButton* button) const;
    // The row shows on the casino page only.
    void show(bool casinoPage);
    // The lobby's layout was made anew: the old row is no longer in it.
    void forgetLayoutRow() { m_layoutRow = 0; }

    const std::vector<std::unique_ptr<scl::IButton>>& tabs() const { return m_tabs; }
    const scl::CButtonsGroup& group() const { return m_group; }
    // The game type the sink was last told; empty before any.
    const kel::base::CStringUtf8& gameType() const { return m_gameType; }
    int layoutRow() const { return m_layoutRow; }
    void setSink(std::function<void(const kel::base::CStringUtf8&)> sink) {
        m_sink = std::move(sink);
    }

private:
    void clear();
    void addTab(std::size_t index, const kel::base::CStringUtf8& key,
                const kel::base::CStringUtf8& name, bool place);

    ILobbyCasinoTabsHost& m_host;
    std::function<void(const kel::base::CStringUtf8&)> m_sink;
    GameTypes m_gameTypes;
    std::vector<std::unique_ptr<scl::IButton>> m_tabs;
    scl::CButtonsGroup m_group;
    kel::base::CStringUtf8 m_gameType;
    // The row's group in the lobby's layout, 0 while none is registered.
    int m_layoutRow = 0;
};

}  // namespace Zevaz::forms
