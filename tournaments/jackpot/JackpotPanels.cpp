/*
 * Shows jackpots in a rotating stack of info panels, one kind per view. The container looks up the
 * next or previous funded kind, builds an info panel for it and hands it to the navigation view
 * stack. When a view has appeared the stack calls back, an older view of the same kind is removed,
 * and a posted refresh settles visibility, buttons and the auto-scroll timer. Each info panel
 * reads its own amount again when the lobby state changes. Both panels take their skin resources
 * from a table's skin when a key names one.
 */
#include "tournaments/jackpot/JackpotPanels.h"

#include <QUrl>

#include <algorithm>

#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "game/format/Placeholders.h"
#include "lobby/menu/NavigationControllerPanel.h"
#include "protocol/records/Currency.h"
#include "skins/managers/SkinsManagers.h"
#include "tournaments/jackpot/JackpotKinds.h"

namespace Zevaz::forms {

namespace {

constexpr std::uint32_t kJackpotButtonStyle = 3;
constexpr const char* kInfoPanelPath = "/jackpotinfopanel";
constexpr const char* kContainerPath = "/jackpot-container-panel";

// The key of a kind: the suffix put in place of "%1".
CStringUtf8 kindKey(const char* pattern, std::int32_t kind) {
    const std::string text = pattern;
    // The pattern must contain "%1", because both substr calls cut around it. For kind 0,
    // "dlg.jackpot-info-panel%1.lnk-details" becomes "dlg.jackpot-info-panel.badbeat.lnk-details";
    // an unknown kind just loses the marker.
    const std::size_t at = text.find("%1");
    return CStringUtf8(
        (text.substr(0, at) + jackpotSuffix(kind).c_str() + text.substr(at + 2)).c_str());
}

// Key 0 stands for the client skin. The table's manager is looked up on every call rather than
// kept, and a null result sends the callers back to the base panel's resources.
gui::CSkinsManagerBase* tableSkins(std::uint32_t key) {
    return key != 0 ? gui::tableSkinsManagers().getTableSkinsManager(key) : nullptr;
}

// The panel over the client skin, or over a table's skin when the key names one.
template <class Base>
class CJackPotSkinnedPanel : public Base {
public:
    // The base is built from the remaining arguments.
    template <class... BaseArgs>
    explicit CJackPotSkinnedPanel(std::uint32_t tableSkinsKey, BaseArgs&&... args)
        : Base(std::forward<BaseArgs>(args)...), m_key(tableSkinsKey) {
        this->setDeleteWhenFinished(false);  // its owner deletes it
    }
    gui::CResLoader& getResLoader() const override {
        if (gui::CSkinsManagerBase* skins = tableSkins(m_key))
            return skins->resLoader();
        return Base::getResLoader();
    }
    CGlobalStrings* skinStrings() const override {
        if (gui::CSkinsManagerBase* skins = tableSkins(m_key))
            return &skins->strings();
        return Base::skinStrings();
    }

private:
    std::uint32_t m_key;
};

// Joins the framework panel, widget or QML, with the toolkit-neutral IJackPotInfoPanel. The
// interface owns the controls and the kind; this class binds them to skin nodes and fills in the
// texts.
template <class Base>
class CJackPotInfoPanelImpl : public CJackPotSkinnedPanel<Base>, public IJackPotInfoPanel {
public:
    CJackPotInfoPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                          std::int32_t jackpotKind, std::uint32_t tableSkinsKey,
                          const CStringUtf8& layoutPath)
        : CJackPotSkinnedPanel<Base>(tableSkinsKey, dataModel, pump, nullptr, false),
          IJackPotInfoPanel(Base::kind(), jackpotKind, tableSkinsKey, layoutPath) {}

    gui::IZevazPanel& panel() override { return *this; }
    CStringUtf8 getLayoutPath() const override {
        return m_layoutPath.isEmpty() ? CStringUtf8(kInfoPanelPath) : m_layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override {
        return this->getString(kindKey("dlg.jackpot-info-panel%1.st-jackpot-caption", m_kind));
    }
    CStringUtf8 getCaptionControlName() const override {
        return this->getResLoader().hasNode(this->nodePath("/st_jackpot_caption"))
                   ? "/st_jackpot_caption"
                   : "/st-caption";
    }
    // The amount is filled in right after loading; otherwise the field would stay blank until the
    // next ntLobbyStateUpdated.
    void loadLayout() override {
        Base::loadLayout();
        refreshValue();
    }
    void createControls() override {
        Base::createControls();
        gui::CResLoader& loader = this->getResLoader();
        loader.createStatic(this, -1, this->nodePath("/st_jackpot"), 0, {}, m_value.get());
        if (this->controlExists("/st_info", m_note->window()))
            loader.createStatic(
                this, -1, this->nodePath("/st_info"), 0,
                this->getString(kindKey("dlg.jackpot-info-panel%1.st-info-notes", m_kind)),
                m_note.get());
        // The QML kind has no hyperlink control.
        if (m_link && loader.hasNode(this->nodePath("/lnk_details")))
            loader.createHyperLink(
                this, 10002, this->nodePath("/lnk_details"), 0,
                this->getString(kindKey("dlg.jackpot-info-panel%1.lnk-details", m_kind)),
                m_link.get());
    }
    // Shows the formatted amount, or wraps it in the kind's own "st-jackpot-val" text if the skin
    // defines one. Before the control exists nothing happens. Before the configuration has arrived
    // the field is blanked, because the money type comes from that configuration and a zero would
    // look like a real amount.
    void refreshValue() override {
        if (!m_value->window().isCreated())
            return;
        cdm::IDataModelBasics* model = this->modelBasics();
        if (!model || !model->isConfigured()) {
            m_value->window().setText({});
            return;
        }
        const std::int32_t moneyType =
            model->clientConfig().get(&CMiniConfigValues::JackpotMoneyType);
        CStringUtf8 text = formatFunds(jackpotAmount(m_kind, model), moneyType, true, true, false);
        const CStringUtf8 key = kindKey("dlg.jackpot-info-panel%1.st-jackpot-val", m_kind);
        if (this->hasString(key))
            text = fillPlaceholders(this->getString(key), {text});
        m_value->window().setText(text);
    }
    // Only the loss of the lobby connection blanks the amount; a disconnect with another tag
    // leaves it alone. The next lobby state update brings it back. The base gets the notification
    // last.
    void onNotification(const cdm::CNotification* notification) override {
        if (notification->kind() == cdm::ntDisconnected && notification->tag() == "lobby") {
            if (m_value->window().isCreated())
                m_value->window().setText({});
        } else if (notification->kind() == cdm::ntLobbyStateUpdated) {
            refreshValue();
        }
        Base::onNotification(notification);
    }
};

// The container over the navigation panel of a kind: its view stack holds the info panels,
// its back button goes to the previous kind with money. The panel listens to its own stack
// (every dialog is a view-stack listener).
template <class Base>
class CJackPotContainerPanelImpl
    : public CJackPotSkinnedPanel<CNavigationControllerPanelImpl<Base>>,
      public IJackPotContainerPanel {
    using Navigation = CNavigationControllerPanelImpl<Base>;

public:
    CJackPotContainerPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               const CStringUtf8& layoutPath, std::vector<std::int32_t> kinds,
                               std::uint32_t tableSkinsKey)
        : CJackPotSkinnedPanel<Navigation>(tableSkinsKey, dataModel, pump, false),
          IJackPotContainerPanel(Base::kind(), layoutPath, std::move(kinds), tableSkinsKey) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { showNextJackpot(); });
    }
    // The stack lives in the navigation base and is destroyed after this body has run. Without
    // removeListener it could still report to a panel whose derived part is gone.
    ~CJackPotContainerPanelImpl() override {
        m_timer.stop();
        if (this->m_viewStack)
            this->m_viewStack->removeListener(this);
    }

    gui::IZevazPanel& panel() override { return *this; }
    CStringUtf8 getLayoutPath() const override {
        return m_layoutPath.isEmpty() ? CStringUtf8(kContainerPath) : m_layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    void loadLayout() override {
        Navigation::loadLayout();
        if (!this->isCreated())
            return;
        if (!this->m_viewStack)
            showNextJackpot();
        // Its creator shows it after the layout: visibility is settled on the next turn.
        this->postTask([this] { refresh(); }, true);
    }
    void createControls() override {
        Navigation::createControls();
        // The back button is the container's own: always there, shown by refresh.
        this->m_backButton->window().show(true);
        gui::CResLoader& loader = this->getResLoader();
        loader.createButton(this, kForwardId, this->nodePath("/btn-forward"), kJackpotButtonStyle,
                            {}, m_forward.get());
        // A missing node of the panel itself is a skin error: reading it raises.
        const kel::base::xml::CXmlElem node = loader.findNode(getLayoutPath());
        // Attributes that are absent or unreadable leave the defaults: 5000 ms between views and
        // the stack's own slide duration. An interval of 0 or less is accepted and keeps refresh
        // from starting the timer, while a duration must be positive to count.
        int value = 0;
        if (node.hasAttribute("auto-scroll-interval") &&
            loader.getIntAttribute(getLayoutPath(), "auto-scroll-interval", value))
            m_interval = value;
        if (node.hasAttribute("ani-duration") &&
            loader.getIntAttribute(getLayoutPath(), "ani-duration", value) && value > 0)
            m_duration = value;
        if (this->m_viewStack && m_duration > 0)
            this->m_viewStack->duration = m_duration;
    }
    // Brings panel visibility, the two buttons and the timer in line with the amounts. Example
    // with kinds {0, 1, 2}, kind 1 on show and auto-scroll on: if only 1 has money, the panel is
    // visible without buttons and the timer stops; if 2 is funded too, both buttons appear and the
    // timer runs; if only 2 is funded, the panel moves on to it.
    void refresh() override {
        Navigation::refresh();
        const auto amountOf = [this](std::int32_t kind) {
            return jackpotAmount(kind, this->modelBasics());
        };
        const std::vector<IJackPotInfoPanel*> shownViews = views();
        const std::int32_t current = shownViews.empty() ? 0 : currentKind();
        std::int32_t target = 0;
        const bool found = nextFundedJackpot(current, m_kinds, amountOf, target);
        // The search leaves current out, so its own amount is read separately, and it counts only
        // if the kind is among m_kinds.
        const std::int64_t currentAmount =
            std::find(m_kinds.begin(), m_kinds.end(), current) != m_kinds.end() ? amountOf(current)
                                                                                : 0;
        const bool shown = found || currentAmount > 0;
        if (this->isCreated() && this->isVisible() != shown)
            this->show(shown);
        for (scl::IButton* button : {this->m_backButton.get(), m_forward.get()}) {
            if (!button->window().isCreated())
                continue;
            button->window().show(found);
            button->window().setEnabled(found);
        }
        // The kind on show has run dry. Moving on makes a new view, and its arrival triggers
        // another refresh, so the timer is left to that one.
        if (found && currentAmount <= 0) {
            showNextJackpot();
            return;
        }
        if (!m_autoScroll)
            return;
        if (found) {
            // An active timer is left running: starting it again on each refresh would push the
            // next change back by a full interval.
            if (!m_timer.isActive() && m_interval > 0)
                m_timer.start(m_interval);
        } else {
            m_timer.stop();
        }
    }
    // Back switches the cycling off, forward switches it on. Both stop the timer first; after
    // forward, the refresh posted when the new view appears starts it again, so that view gets its
    // full interval.
    void onButtonClicked(scl::IButton* button) override {
        if (button == this->m_backButton.get()) {
            m_autoScroll = false;
            m_timer.stop();
            showPreviousJackpot();
        } else if (button == m_forward.get()) {
            m_autoScroll = true;
            m_timer.stop();
            showNextJackpot();
        } else {
            INavigationControllerPanel::onButtonClicked(button);
        }
    }

    std::vector<IJackPotInfoPanel*> views() const override {
        std::vector<IJackPotInfoPanel*> found;
        if (this->m_viewStack)
            for (scl::IWindow* view : this->m_viewStack->views())
                if (auto* info = dynamic_cast<IJackPotInfoPanel*>(view))
                    found.push_back(info);
        return found;
    }
    bool isAnimating() const override {
        return this->m_viewStack && this->m_viewStack->isAnimating();
    }
    scl::IButton& backButton() override { return *this->m_backButton; }

    // Pushes the next funded kind, or builds the root if there is no stack. Does nothing during a
    // slide, so clicks and timer ticks that fall into one are dropped, not queued.
    void showNextJackpot() override {
        if (isAnimating())
            return;
        const bool empty = views().empty();
        // With no view yet the search starts after the last kind, 5, and so tries 0 first. If
        // nothing is funded target stays 5: the container still gets a root view, of that kind,
        // and refresh then hides the panel.
        const std::int32_t current = empty ? allJackpotKinds().back() : currentKind();
        std::int32_t target = current;
        nextFundedJackpot(
            current, m_kinds,
            [this](std::int32_t kind) { return jackpotAmount(kind, this->modelBasics()); }, target);
        if (!empty && target == current)
            return;
        std::unique_ptr<gui::IZevazPanel> made = makeView(target);
        if (!made)
            return;
        if (!this->m_viewStack) {
            // The first view is the root; the container shows its buttons itself.
            this->setRootView(std::move(made), CStringUtf8());
            this->m_viewStack->showBackButton = false;
            if (m_duration > 0)
                this->m_viewStack->duration = m_duration;
            this->m_viewStack->addListener(this);
            // The listener was added after the root view, so refresh is called here instead of
            // waiting for onViewDidAppear.
            refresh();
            return;
        }
        // A kind may be on the stack twice for a moment: [0, 1, 2] becomes [0, 1, 2, 0], and
        // onViewDidAppear cuts it to [1, 2, 0].
        this->pushPanel(std::move(made), emptyInfo(), true);
    }
    // Goes back by popping, so the target must lie directly under the top view before pop runs.
    // With all three funded, [0, 1, 2] already has the target 1 there. From [1] with 0 funded, a
    // view of 0 is inserted to give [0, 1], and the pop leaves [0].
    void showPreviousJackpot() override {
        if (views().empty()) {
            showNextJackpot();
            return;
        }
        if (isAnimating())
            return;
        std::int32_t target = 0;
        if (!previousFundedJackpot(
                currentKind(), m_kinds,
                [this](std::int32_t kind) { return jackpotAmount(kind, this->modelBasics()); },
                target))
            return;
        // Views passed on the way down go; one that shows the target ends the walk.
        scl::CViewStackController& stack = *this->m_viewStack;
        std::vector<scl::IWindow*> stacked = stack.views();
        scl::IWindow* top = stacked.back();
        bool kept = false;
        // Starts just under the top view, which has to stay until the pop. With a single view on
        // the stack the body never runs. Windows that are not info panels are removed on the way
        // as well.
        for (std::size_t below = stacked.size() - 1; below-- > 0;) {
            auto* info = dynamic_cast<IJackPotInfoPanel*>(stacked[below]);
            if (info && info->jackpotKind() == target) {
                kept = true;
                break;
            }
            stack.removeView(stacked[below]);
        }
        if (!kept) {
            std::unique_ptr<gui::IZevazPanel> made = makeView(target);
            if (!made)
                return;
            // Ownership changes hands here: the panel pointer lets go, hostPanel is given the bare
            // panel, and insertView then takes over its form window.
            gui::IZevazPanel* raw = made.release();
            this->hostPanel(raw);
            stack.insertView(std::unique_ptr<scl::IWindow>(raw->panelForm().formWindow()),
                             emptyInfo(), top);
        }
        stack.pop(true);
    }

    // A new view on top: the oldest view of the same kind below it goes, and the panel
    // refreshes.
    void onViewDidAppear(scl::CViewStackController* stack, scl::IWindow* view, scl::ViewInfo*,
                         bool) override {
        // Reports about another stack, or about a view that is not on top, are ignored.
        if (stack != this->m_viewStack.get())
            return;
        const std::vector<scl::IWindow*> stacked = stack->views();
        if (stacked.empty() || stacked.back() != view)
            return;
        auto* top = dynamic_cast<IJackPotInfoPanel*>(view);
        // Searches from the bottom, so the oldest duplicate is found, and ends below the top so
        // that the new view never matches itself.
        for (std::size_t i = 0; top && i + 1 < stacked.size(); ++i) {
            auto* below = dynamic_cast<IJackPotInfoPanel*>(stacked[i]);
            if (below && below->jackpotKind() == top->jackpotKind()) {
                stack->removeView(stacked[i]);
                break;
            }
        }
        // Posted rather than called, since refresh may change the stack while the stack is still
        // reporting to its listeners.
        this->postTask([this] { refresh(); }, true);
    }

private:
    static std::unique_ptr<scl::ViewInfo> emptyInfo() {
        return std::make_unique<scl::ViewInfo>(CStringUtf8(), CStringUtf8(), CStringUtf8());
    }
    // A new info panel of the kind, laid out at the container's "/jackpot-panel".
    std::unique_ptr<gui::IZevazPanel> makeView(std::int32_t kind) {
        IJackPotInfoPanel* made =
            IJackPotInfoPanel::create(Base::kind(), this->dataModel(), this->pump(), kind,
                                      m_tableSkinsKey, getLayoutPath() + "/jackpot-panel");
        return std::unique_ptr<gui::IZevazPanel>(made ? &made->panel() : nullptr);
    }

    int m_duration = 0;
};

}  // namespace

// ---- the info panel ----

IJackPotInfoPanel::IJackPotInfoPanel(int windowKind, std::int32_t jackpotKind,
                                     std::uint32_t tableSkinsKey, CStringUtf8 layoutPath)
    : m_kind(jackpotKind),
      m_tableSkinsKey(tableSkinsKey),
      m_layoutPath(std::move(layoutPath)),
      m_value(scl::IStatic::create(windowKind)),
      m_note(scl::IStatic::create(windowKind)),
      m_link(scl::IHyperLink::create(windowKind, this)) {}

IJackPotInfoPanel::~IJackPotInfoPanel() = default;

IJackPotInfoPanel* IJackPotInfoPanel::create(int windowKind, cdm::CClientDataModel* dataModel,
                                             cc::CNotificationPump* pump, std::int32_t jackpotKind,
                                             std::uint32_t tableSkinsKey,
                                             const CStringUtf8& layoutPath) {
    if (windowKind == scl::IWindow::Widget)
        return new CJackPotInfoPanelImpl<gui::CWidgetZevazPanel>(dataModel, pump, jackpotKind,
                                                                 tableSkinsKey, layoutPath);
    if (windowKind == scl::IWindow::Quick)
        return new CJackPotInfoPanelImpl<gui::CQuickZevazPanel>(dataModel, pump, jackpotKind,
                                                                tableSkinsKey, layoutPath);
    return nullptr;
}

// True tells the control that the click is dealt with, so an empty, malformed or non-web address
// opens nothing.
bool IJackPotInfoPanel::onHyperLinkClicked(scl::IHyperLink* link) {
    const QUrl address(QString::fromUtf8(link->currentUrl().c_str()));
    const QString scheme = address.scheme().toLower();
    // Not handled here: the control opens it in the browser.
    return !(address.isValid() && (scheme == "http" || scheme == "https"));
}

// ---- the container ----

IJackPotContainerPanel::IJackPotContainerPanel(int windowKind, CStringUtf8 layoutPath,
                                               std::vector<std::int32_t> kinds,
                                               std::uint32_t tableSkinsKey)
    : m_layoutPath(std::move(layoutPath)),
      m_kinds(std::move(kinds)),
      m_tableSkinsKey(tableSkinsKey),
      m_forward(scl::IButton::create(windowKind, this)) {
    // Repeating, so one start in refresh keeps the views moving; showNextJackpot does not have to
    // start it again.
    m_timer.setSingleShot(false);
}

IJackPotContainerPanel::~IJackPotContainerPanel() = default;

std::int32_t IJackPotContainerPanel::currentKind() const {
    const std::vector<IJackPotInfoPanel*> shown = views();
    return shown.empty() ? -1 : shown.back()->jackpotKind();
}

IJackPotContainerPanel* IJackPotContainerPanel::create(int windowKind,
                                                       cdm::CClientDataModel* dataModel,
                                                       cc::CNotificationPump* pump,
                                                       const CStringUtf8& layoutPath,
                                                       const std::vector<std::int32_t>& kinds,
                                                       std::uint32_t tableSkinsKey) {
    if (windowKind == scl::IWindow::Widget)
        return new CJackPotContainerPanelImpl<gui::CWidgetZevazPanel>(dataModel, pump, layoutPath,
                                                                      kinds, tableSkinsKey);
    if (windowKind == scl::IWindow::Quick)
        return new CJackPotContainerPanelImpl<gui::CQuickZevazPanel>(dataModel, pump, layoutPath,
                                                                     kinds, tableSkinsKey);
    return nullptr;
}

}  // namespace Zevaz::forms
