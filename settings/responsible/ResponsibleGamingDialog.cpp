/*
 * Runs the responsible gaming window: a tab bar, pages built when their tab is first opened, and
 * one Send button for the changes of the open pages. A page reports a change through
 * refreshParentDialog(), and the window's refresh() then decides whether Send is enabled. send()
 * applies the changed pages and adds up their requests in m_pendingReplies; onReply() counts the
 * answers down, closing the window when the last one arrives without a refusal and otherwise
 * showing the refusal on the state line. The page base class supplies the loading, labels, message
 * boxes and input check that the pages share.
 */
#include "settings/responsible/ResponsibleGamingDialog.h"

#include <QLabel>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppWindows.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "settings/responsible/MoneyLimitPages.h"
#include "settings/responsible/TimeLimitPages.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kTabStyle = 11;
constexpr std::uint32_t kButtonStyle = 9;
// The request type whose results onReply() counts; replies to other requests are ignored there.
constexpr std::int32_t kChangePlayerLimits = 412;

using PageMaker = std::unique_ptr<CResponsibleGamingDialogPage> (*)(cc::CPlayerLimits&,
                                                                    gui::IZevazDialog&,
                                                                    const CStringUtf8&);

// Gives each page class a function of the same signature, so that its address fits the tab table.
// Page must have a constructor taking the limits, the owner and the layout path.
template <class Page>
std::unique_ptr<CResponsibleGamingDialogPage> makePage(cc::CPlayerLimits& limits,
                                                       gui::IZevazDialog& owner,
                                                       const CStringUtf8& path) {
    return std::make_unique<Page>(limits, owner, path);
}

// Ties a tab button to its page. The id is both the button's control id and the key of the page in
// m_pages; pageSuffix is appended to the window's own layout path to find the page's layout.
struct CTabDef {
    int id;
    const char* button;
    const char* textKey;
    const char* pageSuffix;
    PageMaker make;
};

// In tab-bar order.
const CTabDef kResponsibleGamingTabs[CResponsibleGamingDialog::kTabCount] = {
    {CResponsibleGamingDialog::kCashTableLimit, "/btn-cash-table-limit",
     "dlg.responsible-gaming.button.cash-table-limit", "/cash-table-limit-panel",
     &makePage<CCashTableLimitPanel>},
    {CResponsibleGamingDialog::kTournamentBuyInLimit, "/btn-tournament-buyin-limit",
     "dlg.responsible-gaming.button.tournament-buyin-limit", "/tournament-buy-in-limit-panel",
     &makePage<CTournamentBuyInLimitPanel>},
    {CResponsibleGamingDialog::kDepositLimit, "/btn-deposit-limit",
     "dlg.responsible-gaming.button.deposit-limit", "/deposit-limit-panel",
     &makePage<CDepositLimitPanel>},
    {CResponsibleGamingDialog::kSelfRestriction, "/btn-freeze-gaming",
     "dlg.responsible-gaming.button.freeze-gaming", "/self-restriction-panel",
     &makePage<CSelfRestrictionPanel>},
    {CResponsibleGamingDialog::kSessionDurationLimit, "/btn-session-limit",
     "dlg.responsible-gaming.button.session-limit", "/session-duration-limit-panel",
     &makePage<CSessionDurationLimitPanel>},
};

// Null means that the id belongs to no tab, which is how onButtonClicked() and switchTab() tell
// tabs from other ids.
const CTabDef* tabDef(int id) {
    for (const CTabDef& tab : kResponsibleGamingTabs)
        if (tab.id == id)
            return &tab;
    return nullptr;
}

}  // namespace

// ---- page base -----------------------------------------------------------------------------

CResponsibleGamingDialogPage::CResponsibleGamingDialogPage(cc::CPlayerLimits& limits,
                                                           gui::IZevazDialog& owner,
                                                           const CStringUtf8& layoutPath)
    : CWidgetZevazPanel(owner.dataModel(), owner.pump(), nullptr, false),
      m_limits(limits),
      m_layoutPath(layoutPath),
      m_infoLabel(scl::IStatic::create(kind())),
      m_notesLabel(scl::IStatic::create(kind())) {
    // The window deletes its pages itself.
    setDeleteWhenFinished(false);
}

CResponsibleGamingDialogPage::~CResponsibleGamingDialogPage() = default;

// The key starts with the derived page's prefix. The result also serves as the title of the page's
// message boxes.
CStringUtf8 CResponsibleGamingDialogPage::getCaption() const {
    return getString(textKeyPrefix() + "caption");
}

// The order matters: the controls must exist before updateData(false) fills them, and refresh()
// then enables or hides them by the same fields. If loading throws, the exception's text is used
// as a string key for the message and the page is closed.
void CResponsibleGamingDialogPage::loadLayout() {
    try {
        CWidgetZevazPanel::loadLayout();
        updateData(false);
        refresh();
    } catch (const std::exception& e) {
        box(EResponsibleGamingBox::error, getString(e.what()));
        closeForm(0);
    }
}

void CResponsibleGamingDialogPage::createControls() {
    CWidgetZevazPanel::createControls();
    createLabels("/lbl-info", "lbl-info.", m_infoLabel, m_infoLabels);
    createLabels("/lbl-notes", "lbl-note.", m_notesLabel, m_notesLabels);
}

// Supports two kinds of layout: one label at the given path for all the texts, or a series of
// labels with 1, 2, 3 and so on added to the path. The texts are numbered in the same way, so
// "lbl-info." leads to "lbl-info.1", then "lbl-info.2".
void CResponsibleGamingDialogPage::createLabels(
    const char* path, const char* keyPart, std::unique_ptr<scl::IStatic>& one,
    std::vector<std::unique_ptr<scl::IStatic>>& numbered) {
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 keyPrefix = textKeyPrefix() + keyPart;
    if (loader.hasNode(nodePath(path))) {
        loader.createStatic(this, -1, nodePath(path), 0, {}, one.get());
        // One label: the consecutive texts, a line each.
        CStringUtf8 text;
        for (int n = 1; n <= 99; ++n) {
            const CStringUtf8 key = keyPrefix + CStringUtf8::fromInt32(n);
            // The first missing number ends the text: with 1, 2 and 4 defined, only 1 and 2 are
            // shown.
            if (!hasString(key))
                break;
            text = text + getString(key) + "\n";
        }
        one->window().setText(text);
        return;
    }
    // A rebuild runs this again, so the labels of the previous pass are dropped before new ones
    // are made.
    numbered.clear();
    for (int n = 1;; ++n) {
        const CStringUtf8 labelPath = nodePath(CStringUtf8(path) + CStringUtf8::fromInt32(n));
        // In this form the layout decides how many labels there are. A missing node ends the loop,
        // while a missing text just leaves its label empty and the loop goes on.
        if (!loader.hasNode(labelPath))
            break;
        numbered.push_back(scl::IStatic::create(kind()));
        loader.createStatic(this, -1, labelPath, 0, {}, numbered.back().get());
        const CStringUtf8 key = keyPrefix + CStringUtf8::fromInt32(n);
        if (hasString(key))
            numbered.back()->window().setText(getString(key));
    }
}

// Reads the controls into the page's fields and sends nothing itself, hence 0 requests on success.
// A derived page calls this first and must stop on -1, as its fields may then not match what was
// typed.
int CResponsibleGamingDialogPage::apply() {
    return updateData(true) ? 0 : -1;
}

// Makes the window work out again whether Send is enabled. Pages call it after each change the
// player makes.
void CResponsibleGamingDialogPage::refreshParentDialog() {
    if (m_owner && m_owner->isCreated())
        m_owner->refresh();
}

// A callback set through setBoxes() replaces the boxes below completely, including the answer.
// Without one, only a question can return true. controlId matters for a bad value, where it names
// the control concerned.
bool CResponsibleGamingDialogPage::box(EResponsibleGamingBox kind, const CStringUtf8& text,
                                       int controlId) {
    const CStringUtf8 title = getCaption();
    if (m_boxes)
        return m_boxes(kind, text, title, controlId);
    switch (kind) {
        case EResponsibleGamingBox::info:
            infoBox(text, title);
            return false;
        case EResponsibleGamingBox::warning:
            warningBox(text, title);
            return false;
        case EResponsibleGamingBox::error:
            errorBoxAsync(text, "Vostra Zevaz", {});
            return false;
        case EResponsibleGamingBox::question:
            return questionBox(text, title);
        case EResponsibleGamingBox::badValue:
            reportBadValue(controlId);
            return false;
    }
    return false;
}

// ---- window --------------------------------------------------------------------------------

CResponsibleGamingDialog::CResponsibleGamingDialog(cdm::CClientDataModel* model,
                                                   cc::CNotificationPump* pump,
                                                   cc::CAppDialogs& dialogs,
                                                   cc::CPlayerLimits& limits)
    : CWidgetZevazDialog(model, pump, &dialogs, false),
      m_dialogs(dialogs),
      m_limits(limits),
      m_tabBarBackground(scl::IStatic::create(kind())),
      m_send(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    // Its owner runs it modally and deletes it afterwards.
    setDeleteWhenFinished(false);
    // The button objects live as long as the window, while createControls() gives them their
    // controls, possibly more than once.
    for (auto& tab : m_tabs)
        tab = scl::IButton::create(kind(), this);
}

// Pages hold a reference to this window as their owner, so they are deleted here, while its
// members still exist.
CResponsibleGamingDialog::~CResponsibleGamingDialog() {
    deletePages();
}

// Reaches the pages that exist already; addPage() passes the callback on to those made later.
void CResponsibleGamingDialog::setBoxes(ResponsibleGamingBoxes boxes) {
    m_boxes = std::move(boxes);
    for (auto& entry : m_pages.entries())
        entry.page->setBoxes(m_boxes);
}

void CResponsibleGamingDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeForm(0);
    }
}

// Runs for the first build and again for each rebuild. The first time there are no pages yet, so
// the loop below has nothing to do.
void CResponsibleGamingDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.responsible-gaming.capion"));
    gui::CResLoader& loader = getResLoader();
    // A rebuild places the pages again; one that can no longer be made goes.
    auto& pages = m_pages.entries();
    // erase() returns the next entry, so the iterator moves on only when the page is kept.
    for (auto it = pages.begin(); it != pages.end();) {
        loader.createPanel(this, -1, 0, it->page.get());
        if (it->page->isCreated())
            ++it;
        else
            it = pages.erase(it);
    }
    try {
        loader.createStatic(this, -1, nodePath("/tabbar-bg"), 0, {}, m_tabBarBackground.get());
    } catch (const std::exception&) {
        // The tab bar's background is optional.
    }
    // Entry i of the table goes with m_tabs[i]; buttonById() relies on the same pairing.
    for (int i = 0; i < kTabCount; ++i)
        loader.createButton(this, kResponsibleGamingTabs[i].id,
                            nodePath(kResponsibleGamingTabs[i].button), kTabStyle,
                            getString(kResponsibleGamingTabs[i].textKey),
                            m_tabs[static_cast<std::size_t>(i)].get());
    // The group is filled on the first build only, as a rebuild keeps the same button objects.
    // Simulating a click on the first tab then opens its page. The refresh() at the end of that
    // click returns early, because Send gets its control further down.
    if (m_tabGroup.isEmpty()) {
        std::vector<scl::IButton*> buttons;
        for (auto& tab : m_tabs)
            buttons.push_back(tab.get());
        // addButtons() is given a bare pointer without a count, so the null entry marks the end of
        // the list.
        buttons.push_back(nullptr);
        m_tabGroup.addButtons(buttons.data());
        onButtonClicked(m_tabs[0].get());
    }
    loader.createButton(this, 0, nodePath("/btn-cancel"), kButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    loader.createButton(this, kSend, nodePath("/btn-send"), kButtonStyle,
                        getString("common-string.button.send"), m_send.get());
    // The state line depends on the layout having a node for it. Its text is set again from
    // m_stateText, so a message shown before a rebuild is still there afterwards.
    if (loader.hasNode(nodePath("/lbl-state"))) {
        if (!m_state)
            m_state = scl::IStatic::create(kind());
        loader.createStatic(this, -1, nodePath("/lbl-state"), 0, {}, m_state.get());
        // The room's refusal is shown as it stands, never as mark-up.
        if (auto* label = qobject_cast<QLabel*>(m_state->window().qtWidget()))
            label->setTextFormat(Qt::PlainText);
        m_state->window().setText(m_stateText);
    }
}

// The text is stored first, so it isn't lost when the label doesn't exist yet; createControls()
// shows it later.
void CResponsibleGamingDialog::showState(const CStringUtf8& text) {
    m_stateText = text;
    if (m_state && m_state->window().isCreated())
        m_state->window().setText(text);
}

// Every change held by the room: the window goes and the player is told that it holds, over
// the lobby, so that a limit is never taken for held while the room has not said so.
void CResponsibleGamingDialog::confirmed() {
    const CStringUtf8 text = getString("dlg.responsible-gaming.state.confirmed");
    const CStringUtf8 caption = getString("dlg.responsible-gaming.capion");
    // Taken first: the window may be gone once it is closed.
    const ResponsibleGamingBoxes boxes = m_boxes;
    cc::CAppDialogs& dialogs = m_dialogs;
    closeDialog(kDone);
    if (boxes)
        boxes(EResponsibleGamingBox::info, text, caption, 0);
    else
        // In the program's own box over the lobby, as its other notices, not the toolkit's.
        dialogs.showInfoBox(text, caption, true);
}

// The checked tab is noted before the rebuild and checked again after it. A negative index means
// that none was checked.
void CResponsibleGamingDialog::rebuildLayout(bool applyScaling) {
    const int checked = m_tabGroup.checkedIndex();
    CWidgetZevazDialog::rebuildLayout(applyScaling);
    if (checked >= 0)
        m_tabGroup.checkByIndex(checked);
}

// Send needs two things: no reply outstanding and at least one created page with a change. With
// two replies pending it stays disabled even if a page differs, so a second round can't start
// before the first is answered. The -1 that send() leaves after refused input counts as nothing
// outstanding.
void CResponsibleGamingDialog::refresh() {
    CWidgetZevazDialog::refresh();
    if (!m_send->window().isCreated())
        return;
    bool changed = false;
    for (const auto& entry : m_pages.entries())
        if (entry.page->isCreated() && entry.page->isChanged()) {
            changed = true;
            break;
        }
    m_send->window().setEnabled(m_pendingReplies <= 0 && changed);
}

// Id 0 is the cancel button, as createControls() gives it that id. Unknown ids give null.
scl::IButton* CResponsibleGamingDialog::buttonById(int id) {
    for (int i = 0; i < kTabCount; ++i)
        if (kResponsibleGamingTabs[i].id == id)
            return m_tabs[static_cast<std::size_t>(i)].get();
    if (id == kSend)
        return m_send.get();
    if (id == 0)
        return m_cancel.get();
    return nullptr;
}

CResponsibleGamingDialogPage* CResponsibleGamingDialog::page(int tabId) const {
    return m_pages.find(tabId);
}

// Tells the buttons apart by control id: Send, cancel (0) or a tab. Other ids are ignored.
void CResponsibleGamingDialog::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const int id = button->window().controlId();
    if (id == kSend)
        send();
    else if (id == 0)
        closeDialog(0);
    else if (tabDef(id))
        switchTab(id);
}

// Pages of other tabs are hidden, not deleted, so their edits remain and send() can apply changes
// from several tabs at once.
void CResponsibleGamingDialog::switchTab(int id) {
    const CTabDef* tab = tabDef(id);
    if (!tab)
        return;
    m_tabGroup.checkById(id);
    // A page is built the first time its tab is chosen; later visits find it in m_pages. Scaling
    // is applied first if the loader isn't scaled, so that the page is laid out at the same scale
    // as the window.
    if (!page(id) && isCreated()) {
        gui::CResLoader& loader = getResLoader();
        gui::CScalingStateGuard guard(loader);
        if (!loader.isScaled())
            applyScaling();
        addPage(id, tab->make(m_limits, *this, getLayoutPath() + tab->pageSuffix));
    }
    for (auto& entry : m_pages.entries())
        entry.page->show(entry.tabId == id);
    refresh();
}

// The owner and the callback are set before the page is handed to m_pages, so a message raised
// while it is being added already goes the right way. Ownership passes to m_pages with the move.
void CResponsibleGamingDialog::addPage(int tabId,
                                       std::unique_ptr<CResponsibleGamingDialogPage> page) {
    if (!page)
        return;
    page->setOwnerWindow(this);
    if (m_boxes)
        page->setBoxes(m_boxes);
    m_pages.add(getResLoader(), this, tabId, std::move(page));
}

void CResponsibleGamingDialog::deletePages() {
    m_pages.clear();
}

// Adds up the requests of the changed pages: one from the cash-table page and two from the
// tournament page make m_pendingReplies 3. A total of 0 means there is no answer to wait for, so
// the window closes at once; a positive one keeps it open with the pending text.
void CResponsibleGamingDialog::send() {
    m_pendingReplies = 0;
    m_requestFailed = false;
    // While this is set, onReply() doesn't confirm, since pages later in the loop may still send
    // requests.
    m_applying = true;
    for (auto& entry : m_pages.entries()) {
        // A page whose tab was never opened isn't in the list, and an unchanged one is passed
        // over, so its limits are not sent again.
        if (!entry.page->isCreated() || !entry.page->isChanged())
            continue;
        const int sent = entry.page->apply();
        if (sent < 0) {
            // The pages behind a refusal are not applied; the requests before it stay sent.
            m_pendingReplies = -1;
            break;
        }
        m_pendingReplies += sent;
    }
    m_applying = false;
    if (m_pendingReplies == 0) {
        closeDialog(kDone);
        return;
    }
    // After refused input the count is -1: the pending text is not shown, and refresh() can enable
    // Send for another try.
    if (m_pendingReplies > 0)
        showState(getString("dlg.responsible-gaming.state.pending"));
    refresh();
}

// Several parts of the program may change limits, so replies are matched to the pages that asked.
// A null requester matches none.
bool CResponsibleGamingDialog::isOwnRequester(const void* requester) const {
    for (const auto& entry : m_pages.entries())
        if (requester && requester == entry.page->requesterId())
            return true;
    return false;
}

void CResponsibleGamingDialog::onReply(const cdm::CNotification& notification) {
    const CMessage* request = notification.request();
    const CMessage* reply = notification.reply();
    // The null tests come before the type tests because those use the pointers. A reply counts
    // only if it is the result of a limit change that one of the window's pages requested while
    // replies are outstanding.
    if (notification.kind() != cdm::ntResponse || !request || !reply ||
        reply->typeId() != cdm::mtResult || request->typeId() != kChangePlayerLimits ||
        m_pendingReplies <= 0 || !isOwnRequester(notification.requester()))
        return;
    // Counted before the result is examined, so a refusal also uses up its place and Send can
    // become available again.
    --m_pendingReplies;
    if (reply->get(keys::Result::resultCode) != 0) {
        // Stays set until the next send(). With three requests and the second refused, the count
        // still runs 2, 1, 0, but the last success doesn't confirm, and the refusal stays on the
        // state line.
        m_requestFailed = true;
        // The server's own text is shown as it stands, never as mark-up.
        const CStringUtf8 text = reply->get(keys::Result::text);
        // An empty server text is replaced by a general message, so the state line doesn't end
        // without a reason.
        const CStringUtf8 shown =
            text.isEmpty() ? getString("error-message.operation-failed") : text;
        // The refusal's own box comes from the notification sink, as for every refused
        // request; the window keeps it on its state line.
        // On a line of its own below the words that say whose refusal it is.
        showState(getString("dlg.responsible-gaming.state.refused") + "\n" + shown);
        return;
    }
    // Reached only for a successful result; it confirms when that was the last one outstanding and
    // none of the round was refused.
    if (!m_requestFailed && m_pendingReplies <= 0 && !m_applying)
        confirmed();
}

// The reply is counted first, so that refresh() sets Send by the new number of outstanding
// replies.
void CResponsibleGamingDialog::onNotification(const cdm::CNotification* notification) {
    if (notification)
        onReply(*notification);
    CWidgetZevazDialog::onNotification(notification);
    if (isCreated())
        refresh();
}

// The pages decide together whether the window may close; it adds no condition of its own.
bool CResponsibleGamingDialog::canClose(int code) {
    return m_pages.canClose(code);
}

// The pages are closed before the window's own closing runs, while their parent is still in place.
void CResponsibleGamingDialog::onClose(int code) {
    m_pages.close(code);
    CWidgetZevazDialog::onClose(code);
}

}  // namespace Zevaz::forms
