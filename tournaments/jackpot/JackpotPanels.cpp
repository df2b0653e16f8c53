#include "tournaments/jackpot/JackpotPanels.h"

#include <QUrl>

#include <algorithm>

#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "game/format/Placeholders.h"
#include "protocol/records/Currency.h"
#include "skins/managers/SkinsManagers.h"
#include "tournaments/jackpot/JackpotKinds.h"

namespace Zevaz::forms {

namespace {

constexpr std::uint32_t kButtonStyle = 3;
constexpr const char* kInfoPanelPath = "/jackpotinfopanel";
constexpr const char* kContainerPath = "/jackpot-container-panel";

// The key of a kind: the suffix put in place of "%1".
CStringUtf8 kindKey(const char* pattern, std::int32_t kind) {
    const std::string text = pattern;
    const std::size_t at = text.find("%1");
    return CStringUtf8(
        (text.substr(0, at) + jackpotSuffix(kind).c_str() + text.substr(at + 2)).c_str());
}

gui::CSkinsManagerBase* tableSkins(std::uint32_t key) {
    return key != 0 ? gui::tableSkinsManagers().getTableSkinsManager(key) : nullptr;
}

// The panel over the client skin, or over a table's skin when the key names one.
template <class Base>
class CJackPotSkinnedPanel : public Base {
public:
    CJackPotSkinnedPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         std::uint32_t tableSkinsKey)
        : Base(dataModel, pump, nullptr, false), m_key(tableSkinsKey) {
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

template <class Base>
class CJackPotInfoPanelImpl : public CJackPotSkinnedPanel<Base>, public IJackPotInfoPanel {
public:
    CJackPotInfoPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                          std::int32_t jackpotKind, std::uint32_t tableSkinsKey,
                          const CStringUtf8& layoutPath)
        : CJackPotSkinnedPanel<Base>(dataModel, pump, tableSkinsKey),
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
    void refreshValue() override {
        if (!m_value->window().isCreated())
            return;
        cdm::CClientDataModel* model = this->dataModel();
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

template <class Base>
class CJackPotContainerPanelImpl : public CJackPotSkinnedPanel<Base>,
                                   public IJackPotContainerPanel {
public:
    CJackPotContainerPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               const CStringUtf8& layoutPath, std::vector<std::int32_t> kinds,
                               std::uint32_t tableSkinsKey)
        : CJackPotSkinnedPanel<Base>(dataModel, pump, tableSkinsKey),
          IJackPotContainerPanel(Base::kind(), layoutPath, std::move(kinds), tableSkinsKey) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { showNextJackpot(); });
    }
    ~CJackPotContainerPanelImpl() override {
        m_timer.stop();
        while (!m_views.empty())
            dropView(m_views.size() - 1);
    }

    gui::IZevazPanel& panel() override { return *this; }
    CStringUtf8 getLayoutPath() const override {
        return m_layoutPath.isEmpty() ? CStringUtf8(kContainerPath) : m_layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    void loadLayout() override {
        Base::loadLayout();
        if (m_views.empty())
            showNextJackpot();
        // Its creator shows it after the layout: visibility is settled on the next turn.
        this->postTask([this] { refresh(); }, true);
    }
    void createControls() override {
        Base::createControls();
        gui::CResLoader& loader = this->getResLoader();
        loader.createButton(this, kBackId, this->nodePath("/btn-back"), kButtonStyle, {},
                            m_back.get());
        loader.createButton(this, kForwardId, this->nodePath("/btn-forward"), kButtonStyle, {},
                            m_forward.get());
        // A missing node of the panel itself is a skin error: reading it raises.
        const kel::base::xml::CXmlElem node = loader.findNode(getLayoutPath());
        int interval = 0;
        if (node.hasAttribute("auto-scroll-interval") &&
            loader.getIntAttribute(getLayoutPath(), "auto-scroll-interval", interval))
            m_interval = interval;
    }
    void refresh() override {
        Base::refresh();
        const auto amountOf = [this](std::int32_t kind) {
            return jackpotAmount(kind, this->dataModel());
        };
        const std::int32_t current = m_views.empty() ? 0 : currentKind();
        std::int32_t target = 0;
        const bool found = nextFundedJackpot(current, m_kinds, amountOf, target);
        const std::int64_t currentAmount =
            std::find(m_kinds.begin(), m_kinds.end(), current) != m_kinds.end() ? amountOf(current)
                                                                                : 0;
        const bool shown = found || currentAmount > 0;
        if (this->isCreated() && this->isVisible() != shown)
            this->show(shown);
        for (scl::IButton* button : {m_back.get(), m_forward.get()}) {
            if (!button->window().isCreated())
                continue;
            button->window().show(found);
            button->window().setEnabled(found);
        }
        if (found && currentAmount <= 0) {
            showNextJackpot();
            return;
        }
        if (!m_autoScroll)
            return;
        if (found) {
            if (!m_timer.isActive() && m_interval > 0)
                m_timer.start(m_interval);
        } else {
            m_timer.stop();
        }
    }
    void onButtonClicked(scl::IButton* button) override {
        if (button == m_back.get()) {
            m_autoScroll = false;
            m_timer.stop();
            showPreviousJackpot();
        } else if (button == m_forward.get()) {
            m_autoScroll = true;
            m_timer.stop();
            showNextJackpot();
        }
    }

    void showNextJackpot() override {
        const std::int32_t current = m_views.empty() ? allJackpotKinds().back() : currentKind();
        std::int32_t target = current;
        nextFundedJackpot(
            current, m_kinds,
            [this](std::int32_t kind) { return jackpotAmount(kind, this->dataModel()); }, target);
        if (!m_views.empty() && target == current)
            return;
        if (addView(target, m_views.size()))
            topChanged();
    }
    void showPreviousJackpot() override {
        if (m_views.empty()) {
            showNextJackpot();
            return;
        }
        std::int32_t target = 0;
        if (!previousFundedJackpot(
                currentKind(), m_kinds,
                [this](std::int32_t kind) { return jackpotAmount(kind, this->dataModel()); },
                target))
            return;
        // Views passed on the way down go; one that shows the target ends the walk.
        std::size_t below = m_views.size() - 1;
        bool kept = false;
        while (below-- > 0) {
            if (m_views[below]->jackpotKind() == target) {
                kept = true;
                break;
            }
            dropView(below);
        }
        if (!kept && !addView(target, m_views.size() - 1))
            return;
        dropView(m_views.size() - 1);
        topChanged();
    }

private:
    // A new info panel for the kind, placed in the container at index; false when it could
    // not be made.
    bool addView(std::int32_t kind, std::size_t index) {
        if (!this->isCreated())
            return false;
        IJackPotInfoPanel* made =
            IJackPotInfoPanel::create(Base::kind(), this->dataModel(), this->pump(), kind,
                                      m_tableSkinsKey, getLayoutPath() + "/jackpot-panel");
        if (!made)
            return false;
        // createPanel deletes a panel whose window could not be made.
        if (!this->createPanel(
                this, [made] { return &made->panel(); }, true, false))
            return false;
        m_views.insert(m_views.begin() + static_cast<std::ptrdiff_t>(index),
                       std::unique_ptr<IJackPotInfoPanel>(made));
        return true;
    }
    void dropView(std::size_t index) {
        std::unique_ptr<IJackPotInfoPanel> view = std::move(m_views[index]);
        m_views.erase(m_views.begin() + static_cast<std::ptrdiff_t>(index));
        scl::IForm& form = view->panel().panelForm();
        if (form.formWindow()->isCreated())
            form.closeForm(-1);
    }
    // After each change of the top view: only the top shows, the oldest view of the same kind
    // below it goes, and the panel refreshes.
    void topChanged() {
        if (m_views.size() > 1) {
            const std::int32_t top = currentKind();
            for (std::size_t i = 0; i + 1 < m_views.size(); ++i) {
                if (m_views[i]->jackpotKind() == top) {
                    dropView(i);
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < m_views.size(); ++i) {
            scl::IWindow* window = m_views[i]->panel().panelForm().formWindow();
            if (window->isCreated())
                window->show(i + 1 == m_views.size());
        }
        refresh();
    }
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
      m_back(scl::IButton::create(windowKind, this)),
      m_forward(scl::IButton::create(windowKind, this)) {
    m_timer.setSingleShot(false);
}

IJackPotContainerPanel::~IJackPotContainerPanel() = default;

std::int32_t IJackPotContainerPanel::currentKind() const {
    return m_views.empty() ? -1 : m_views.back()->jackpotKind();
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
