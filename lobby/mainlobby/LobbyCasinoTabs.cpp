#include "lobby/mainlobby/LobbyCasinoTabs.h"

#include <algorithm>
#include <string>

#include "base/text/Exceptions.h"
#include "dialogs/layout/VLayout.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// A key fit to name a skin node of its own.
bool isNodeName(const std::string& key) {
    return key.find_first_not_of(
               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
               "0123456789_-") == std::string::npos;
}

}  // namespace

CLobbyCasinoTabs::CLobbyCasinoTabs(ILobbyCasinoTabsHost& host,
                                   std::function<void(const CStringUtf8&)> sink)
    : m_host(host), m_sink(std::move(sink)) {}

CLobbyCasinoTabs::~CLobbyCasinoTabs() = default;

void CLobbyCasinoTabs::clear() {
    if (m_layoutRow != 0)
        m_host.layout().removeGroup(m_layoutRow);
    m_layoutRow = 0;
    m_group.clear();
    m_tabs.clear();
}

void CLobbyCasinoTabs::build(const GameTypes& types, bool place) {
    // A copy first: a rebuild hands in the stored list itself.
    const GameTypes gameTypes = types;
    m_gameTypes = gameTypes;
    const int remembered = m_tabs.empty() ? -1 : m_group.checkedIndex();
    clear();
    // Tabs made after the lobby's build are scaled as the lobby's controls were; the scaling
    // is the build's only, whatever ends it.
    struct ScalingScope {
        ILobbyCasinoTabsHost& host;
        bool applied;
        ~ScalingScope() {
            if (applied)
                host.clearLoaderScaling();
        }
    } scaling{m_host, place && m_host.scaleLoader()};
    for (std::size_t i = 0; i < gameTypes.size() && i <= kLastTabId - kFirstTabId; ++i)
        addTab(i, gameTypes[i].first, gameTypes[i].second, place);
    if (m_tabs.empty())
        return;
    std::vector<scl::IButton*> buttons;
    gui::CVLayoutGroupSpec row;
    for (auto& tab : m_tabs) {
        buttons.push_back(tab.get());
        row.items.emplace_back(&tab->window(), false, true);
    }
    buttons.push_back(nullptr);
    m_group.addButtons(buttons.data());
    // The row stands in the lobby's layout while the casino page shows; on the poker page it
    // takes no room.
    row.visible = m_host.casinoShown();
    m_layoutRow = m_host.layout().addGroup(std::move(row));
    // The remembered tab, or the last one when fewer are left.
    const int chosen = std::min(std::max(remembered, 0), static_cast<int>(m_tabs.size()) - 1);
    const int id = m_tabs[static_cast<std::size_t>(chosen)]->window().controlId();
    m_host.postTask([this, id, chosen] {
        // A tab the player clicked since the rebuild is his newer choice: the remembered one,
        // from before his click, must not take it back.
        if (m_group.checkedButton() != nullptr)
            return;
        if (chosen > 0)
            onTabClicked(id);
        else if (!m_tabs.empty())
            m_group.checkByIndex(0);
    });
}

void CLobbyCasinoTabs::addTab(std::size_t index, const CStringUtf8& key, const CStringUtf8& name,
                              bool place) {
    // The key names the tab's text and, without a numbered node, its node, and is what the
    // casino list is told; the display name (free text) is only the caption of an
    // untranslated tab.
    const std::string plainKey = key.c_str();
    if (plainKey.empty() || plainKey.find('|') != std::string::npos)
        return;
    const CStringUtf8 textKey = CStringUtf8("dlg.mainlobby.btn-filter-casinogames-") + key;
    std::string caption = name.c_str();
    std::replace(caption.begin(), caption.end(), '_', ' ');
    const CStringUtf8 translated = m_host.skinText(textKey);
    CStringUtf8 path =
        m_host.nodePath(CStringUtf8(("/casino_game_type_tabs/tab_" + std::to_string(index + 1) +
                                     "_out_of_" + std::to_string(m_gameTypes.size()))
                                        .c_str()));
    if (!m_host.hasNode(path)) {
        if (!isNodeName(plainKey))
            return;  // a key unfit for a node path has no node of its own
        path = m_host.nodePath(CStringUtf8("/casino_game_type_tabs/") + key);
    }
    std::unique_ptr<scl::IButton> tab;
    try {
        tab = m_host.createTab(kFirstTabId + static_cast<int>(index), path,
                               translated.isEmpty() ? CStringUtf8(caption.c_str()) : translated);
    } catch (const kel::base::xml::EXmlException&) {
        return;  // no node: no tab for this type
    }
    if (!tab || !tab->window().isCreated())
        return;
    // The tag is the name, a bar and the key; the key comes back from after the first bar, so
    // the name's own bars stay out of it.
    std::string tagName = name.c_str();
    std::replace(tagName.begin(), tagName.end(), '|', ' ');
    tab->window().setControlTag(CStringUtf8(tagName.c_str()) + "|" + key);
    // Tabs made after the build come after the menu bar moved the form's controls down: they go
    // as far down, off the lobby-type tabs.
    if (place && m_host.controlsShift() != 0) {
        scl::CPosition moved = tab->control().originalPosition();
        moved.y += m_host.controlsShift();
        tab->control().setOriginalPosition(moved);
        tab->window().setRect(moved);
        tab->control().applyGeometry();
    }
    tab->window().show(m_host.casinoShown());
    m_tabs.push_back(std::move(tab));
}

void CLobbyCasinoTabs::onTabClicked(int id) {
    scl::IButton* tab = nullptr;
    for (auto& candidate : m_tabs)
        if (candidate->window().controlId() == id)
            tab = candidate.get();
    if (!tab || m_group.checkedButton() == tab)
        return;
    m_group.check(tab);
    const std::string tag = tab->window().controlTag().c_str();
    const std::size_t bar = tag.find('|');
    std::string gameType = bar == std::string::npos ? tag : tag.substr(bar + 1);
    if (gameType == "all")
        gameType = "-1";
    m_gameType = gameType.c_str();
    if (m_sink)
        m_sink(m_gameType);
}

bool CLobbyCasinoTabs::owns(const scl::IButton* button) const {
    return std::any_of(m_tabs.begin(), m_tabs.end(),
                       [button](const auto& tab) { return tab.get() == button; });
}

void CLobbyCasinoTabs::show(bool casinoPage) {
    for (const auto& tab : m_tabs)
        tab->window().show(casinoPage);
    if (m_layoutRow == 0)
        return;
    if (casinoPage)
        m_host.layout().showGroup(m_layoutRow);
    else
        m_host.layout().hideGroup(m_layoutRow);
}

}  // namespace Zevaz::forms
