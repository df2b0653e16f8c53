/*
 * Lets the user switch the interface language through a button that opens a list of check boxes,
 * built from the same templates for widget and Quick windows. The button panel keeps the open list
 * in m_openList, which is empty while no list is open. A click on a box closes the list with
 * result 1; once the list has disappeared, onViewDidDisappear reads the ticked box and leaves
 * applyLanguage to a zero timer. applyLanguage sets the locale and, for a logged-in player,
 * requests the same language for notifications.
 */
#include "settings/language/LanguagePanels.h"

#include <QTimer>

#include <utility>

#include "config/strings/GlobalStrings.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kButtonPanelPath = "/language_button_panel";
constexpr const char* kSelectionPanelPath = "/language_selection_panel";
constexpr std::uint32_t kButtonStyle = 9;
constexpr std::uint32_t kLanguageBoxStyle = 3;
constexpr std::uint32_t kRowStyle = 64;

// Empty for English, like the code in languageNameKeys, so the two are compared as they are.
// pathCode is applied where a layout path or a server request is built.
CStringUtf8 currentLocale() {
    return globalStrings().currentQualifier();
}

// English has the empty code; paths and the server need "en".
CStringUtf8 pathCode(const CStringUtf8& code) {
    return code.isEmpty() ? CStringUtf8("en") : code;
}

}  // namespace

// ---- the button ----

ILanguageButtonPanel* ILanguageButtonPanel::create(int kind, cdm::CClientDataModel* model,
                                                   cc::CNotificationPump* pump,
                                                   const cdm::CPlayerAccountStore* account,
                                                   cdm::CAccountRequests* requests,
                                                   LocaleSetter setLocale,
                                                   const CStringUtf8& layoutPath) {
    if (kind == scl::IWindow::Widget)
        return new CLanguageButtonPanelImpl<gui::CWidgetZevazPanel>(
            model, pump, account, requests, std::move(setLocale), layoutPath);
    if (kind == scl::IWindow::Quick)
        return new CLanguageButtonPanelImpl<gui::CQuickZevazPanel>(
            model, pump, account, requests, std::move(setLocale), layoutPath);
    return nullptr;
}

ILanguageButtonPanel::~ILanguageButtonPanel() = default;

// Swaps the last step of the path: "/lobby/language_button_panel" gives
// "/lobby/language_selection_panel". If the last slash is the first character, or there is none,
// the list's name is appended to the whole path instead. An empty path stays empty, and the list
// panel then uses its default.
CStringUtf8 ILanguageButtonPanel::selectionPathFor(const CStringUtf8& buttonPath) {
    if (buttonPath.isEmpty())
        return {};
    const std::string path = buttonPath.c_str();
    const std::size_t slash = path.rfind('/');
    const std::string stem = slash != std::string::npos && slash > 0 ? path.substr(0, slash) : path;
    return CStringUtf8(stem.c_str()) + kSelectionPanelPath;
}

// Tells whether there was a list to close. Result 0 is not the 1 of a pick, so no language is
// applied. m_openList is not cleared here but in unregisterZevazDialog.
bool ILanguageButtonPanel::closeSelectionPanel() {
    if (!m_openList)
        return false;
    m_openList->hidePanel(0);
    return true;
}

void ILanguageButtonPanel::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                                 std::int32_t result) {
    // Other dialogs can arrive here too, so the list is recognised by identity. The cast brings
    // both pointers to the same interface, since two bases of one object can have different
    // addresses. Once onResized has emptied m_openList, this part is skipped.
    if (m_openList && dynamic_cast<gui::IZevazDialog*>(m_openList.get()) == dialog) {
        m_openList = nullptr;
        m_button->setChecked(false);
        updateLanguageButton();
    }
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

template <class Base>
CLanguageButtonPanelImpl<Base>::CLanguageButtonPanelImpl(cdm::CClientDataModel* model,
                                                         cc::CNotificationPump* pump,
                                                         const cdm::CPlayerAccountStore* account,
                                                         cdm::CAccountRequests* requests,
                                                         LocaleSetter setLocale,
                                                         const CStringUtf8& layoutPath)
    : Base(model, pump, nullptr, false),
      ILanguageButtonPanel(account, requests, std::move(setLocale), layoutPath) {
    this->setDeleteWhenFinished(false);  // its owner deletes it
    m_label = scl::IStatic::create(this->kind());
    m_button = scl::IButton::create(this->kind(), this);
}

template <class Base>
CLanguageButtonPanelImpl<Base>::~CLanguageButtonPanelImpl() {
    // The list was given this panel as its owner, so it has to go while the panel still exists.
    Base::deletePanel(m_openList);
}

template <class Base>
CStringUtf8 CLanguageButtonPanelImpl<Base>::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? CStringUtf8(kButtonPanelPath) : m_layoutPath;
}

template <class Base>
void CLanguageButtonPanelImpl<Base>::createControls() {
    Base::createControls();
    gui::CResLoader& loader = this->getResLoader();
    loader.createButton(this, -1, this->nodePath("/btn-language"), kButtonStyle, {},
                        m_button.get());
    loader.createStatic(this, -1, this->nodePath("/lbl-language"), 0,
                        this->getString("common-string.language"), m_label.get());
    m_button->setCheckable(true);
}

template <class Base>
void CLanguageButtonPanelImpl<Base>::loadLayout() {
    Base::loadLayout();
    updateLanguageButton();
}

// Looks up the current locale among the known codes and shows the translated name as text and
// tooltip. A locale without an entry leaves the old text in place.
template <class Base>
void CLanguageButtonPanelImpl<Base>::updateLanguageButton() {
    const CStringUtf8 locale = currentLocale();
    for (const auto& [nameKey, code] : gui::languageNameKeys()) {
        if (code != locale)
            continue;
        if (m_button->window().isCreated()) {
            const CStringUtf8 name = this->getString(nameKey);
            m_button->window().setText(name);
            m_button->control().setToolTip(name);
        }
        break;
    }
    if (m_button->window().isCreated())
        m_button->window().refresh();
}

template <class Base>
void CLanguageButtonPanelImpl<Base>::onButtonClicked(scl::IButton* button) {
    // Posted, so that the list is not opened from inside the button's own click handling.
    if (button == m_button.get())
        this->postTask([this] { openSelectionPanel(); }, true);
}

template <class Base>
void CLanguageButtonPanelImpl<Base>::openSelectionPanel() {
    // A click while the list is open closes it, with result 0 and so without a change of language.
    if (m_openList) {
        m_openList->hidePanel(0);
        return;
    }
    const CStringUtf8 path = selectionPathFor(m_layoutPath);
    // The list hangs on the surrounding dialog if there is one. A null parent fails the cast as
    // well and is replaced by this panel.
    scl::IWindow* parent = this->getParent(true);
    if (!dynamic_cast<gui::IZevazDialog*>(parent))
        parent = this;
    const int windowKind = this->kind();
    m_openList = this->createPanel(
        parent,
        [this, windowKind, path]() -> gui::IZevazPanel* {
            if (windowKind == scl::IWindow::Widget)
                return new CLanguageSelectionPanelImpl<gui::CWidgetZevazPanel>(
                    this->dataModel(), this->pump(), m_account, m_requests, m_setLocale, this,
                    path);
            if (windowKind == scl::IWindow::Quick)
                return new CLanguageSelectionPanelImpl<gui::CQuickZevazPanel>(
                    this->dataModel(), this->pump(), m_account, m_requests, m_setLocale, this,
                    path);
            return nullptr;
        },
        true, true);
    // The click has already ticked the checkable button, so it is unticked again when no list came
    // up.
    if (m_openList)
        m_openList->panelForm().formWindow()->show(true);
    else
        m_button->setChecked(false);
}

template <class Base>
void CLanguageButtonPanelImpl<Base>::onResized(const scl::CSize& oldSize,
                                               const scl::CSize& newSize) {
    Base::onResized(oldSize, newSize);
    if (!m_openList)
        return;
    // m_openList is emptied before closeForm, so unregisterZevazDialog finds no match if the close
    // reports back; the button is therefore unticked here. The code -1 is not that of a pick, so
    // the language stays.
    gui::IZevazPanel* list = m_openList;
    m_openList = nullptr;
    list->panelForm().closeForm(-1);
    m_button->setChecked(false);
}

template <class Base>
void CLanguageButtonPanelImpl<Base>::onClose(int code) {
    Base::deletePanel(m_openList);
    Base::onClose(code);
}

// ---- the list ----

ILanguageSelectionPanel::~ILanguageSelectionPanel() = default;

// Makes the boxes work like radio buttons and closes the list on either kind of click. Clicking
// the ticked box unticks it; no box is ticked then, onViewDidDisappear finds nothing to apply, and
// the language stays.
void ILanguageSelectionPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    if (box->isChecked())
        for (auto& other : m_boxes)
            if (other.get() != box)
                other->setChecked(false, false);
    closeList(1);
}

// Works from its arguments alone, because the list may be gone when the timer calls it. The locale
// is set with or without a login. The server is asked if the player is logged in and the stored
// language differs: for English the code "" becomes "en", so a stored "en" sends nothing. The two
// notification flags go back with their present values.
void ILanguageSelectionPanel::applyLanguage(const LocaleSetter& setLocale,
                                            const cdm::IDataModelBasics* model,
                                            const cdm::CPlayerAccountStore* account,
                                            cdm::CAccountRequests* requests,
                                            const CStringUtf8& code, const void* requester) {
    if (setLocale)
        setLocale(code);
    if (!model || !account || !requests || !model->session().loggedIn)
        return;
    const CStringUtf8 language = pathCode(code);
    const cdm::CUserDetails details = account->details();
    if (details.notificationLang != language)
        requests->requestChangeNotificationDetails(language, details.sendInfoNotifications,
                                                   details.sendSystemNotifications, requester);
}

template <class Base>
CLanguageSelectionPanelImpl<Base>::CLanguageSelectionPanelImpl(
    cdm::CClientDataModel* model, cc::CNotificationPump* pump,
    const cdm::CPlayerAccountStore* account, cdm::CAccountRequests* requests,
    LocaleSetter setLocale, gui::CZevazDialogsHolder* owner, const CStringUtf8& layoutPath)
    : Base(model, pump, owner, false),
      m_account(account),
      m_requests(requests),
      m_setLocale(std::move(setLocale)) {
    m_layoutPath = layoutPath;
    const int windowKind = this->kind();
    m_background = scl::IStatic::create(windowKind);
    m_slidingFillet = scl::IStatic::create(windowKind);
    m_fixedFillet = scl::IStatic::create(windowKind);
    m_row = scl::IStatic::create(windowKind);
}

template <class Base>
CStringUtf8 CLanguageSelectionPanelImpl<Base>::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? CStringUtf8(kSelectionPanelPath) : m_layoutPath;
}

template <class Base>
void CLanguageSelectionPanelImpl<Base>::createControls() {
    Base::createControls();
    gui::CResLoader& loader = this->getResLoader();
    // The background is optional in the skin. The fillets and the row are tried once it exists,
    // and each of them may be absent too.
    if (this->controlExists("/st_checkboxes_bg", m_background->window())) {
        loader.createStatic(this, -1, this->nodePath("/st_checkboxes_bg"), 0, {},
                            m_background.get());
        if (m_background->window().isCreated()) {
            const std::pair<const char*, scl::IStatic*> pieces[] = {
                {"/st_checkboxes_bg_sliding_fillet", m_slidingFillet.get()},
                {"/st_checkboxes_bg_not_sliding_fillet", m_fixedFillet.get()},
                {"/st_row", m_row.get()}};
            for (const auto& [name, control] : pieces)
                if (this->controlExists(name, control->window()))
                    loader.createStatic(this, -1, this->nodePath(name),
                                        control == m_row.get() ? kRowStyle : 0, {}, control);
        }
    }
    m_boxes.clear();
    const CStringUtf8 locale = currentLocale();
    // The skin decides which languages are offered: without a node such as
    // "/languages/chk-lang[lang=en]" a language gets no box.
    for (const auto& [nameKey, code] : gui::languageNameKeys()) {
        const CStringUtf8 path =
            this->nodePath(CStringUtf8("/languages/chk-lang[lang=") + pathCode(code) + "]");
        if (!loader.hasNode(path))
            continue;
        m_boxes.push_back(scl::ICheckBox::create(this->kind(), this));
        scl::ICheckBox& box = *m_boxes.back();
        const CStringUtf8 name = this->getString(nameKey);
        loader.createCheckBox(this, -1, path, kLanguageBoxStyle, m_showNames ? name : CStringUtf8(),
                              &box);
        // The tag keeps the raw code, empty for English, so that onViewDidDisappear can compare it
        // with currentLocale() directly.
        box.window().setControlTag(code);
        box.control().setToolTip(name);
        box.setChecked(locale == code, false);
    }
    // Comes after the loop, because the height depends on how many boxes were made.
    stretchBackground();
}

template <class Base>
void CLanguageSelectionPanelImpl<Base>::stretchBackground() {
    if (m_boxes.empty() || !m_background->window().isCreated() || !m_row->window().isCreated())
        return;
    const gui::CResLoader& loader = this->getResLoader();
    scl::CPosition row;
    scl::CPosition background;
    if (!loader.loadRect(this->nodePath("/st_row"), row) ||
        !loader.loadRect(this->nodePath("/st_checkboxes_bg"), background))
        return;
    // Both heights come from the layout, not from the controls, so a background that is already
    // stretched does not add to the sum. With 5 boxes, a row of 20 and a background of 12, the new
    // height is 5 * 20 + 12 = 112.
    const int rowHeight = row.h;
    const int backgroundHeight = background.h;
    scl::CImageMatrix& images = m_background->images();
    if (images.isEmpty())
        return;
    const int height = static_cast<int>(m_boxes.size()) * rowHeight + backgroundHeight;
    images.scale(images.cellWidth(), height);
    m_background->updateImageCell();
    // The static shows the whole stretched picture.
    scl::CPosition stretched = m_background->control().position();
    stretched.h = height;
    m_background->control().setPosition(stretched);
    m_background->control().applyGeometry();
    if (!m_slidingFillet->window().isCreated())
        return;
    // Shifts the fillet by the height gained: with 12 in the layout and a frame of 112, y changes
    // by 12 - 112 = -100. The frame is read after applyGeometry, so the order matters. The shift
    // starts from the fillet's present position, so it belongs once to each build of the controls.
    scl::CPosition place = m_slidingFillet->control().position();
    place.y += backgroundHeight - m_background->window().getFrameRect().h;
    m_slidingFillet->control().setPosition(place);
    m_slidingFillet->control().applyGeometry();
}

template <class Base>
void CLanguageSelectionPanelImpl<Base>::onViewDidDisappear(scl::CViewStackController* controller,
                                                           scl::IWindow* view, bool animated) {
    if (view == this && this->modalResult() == 1) {
        for (auto& box : m_boxes) {
            if (!box->isChecked())
                continue;
            const CStringUtf8 code = box->window().controlTag();
            if (code != currentLocale()) {
                // The list is gone by then, so the dialog it sits in asks; the switch
                // rebuilds every window.
                const cdm::IDataModelBasics* model = this->modelBasics();
                scl::IWindow* parent = this->getParent(true);
                if (!dynamic_cast<gui::IZevazDialog*>(parent))
                    parent = this;
                // Cast to IWindow before the type is lost, so the address is that of this base;
                // whoever compares it must use the same base.
                const void* requester = static_cast<const scl::IWindow*>(parent);
                // Captures copies and not this, as the list may be deleted before the timer fires.
                // The model, account and requests pointers must stay valid until then.
                QTimer::singleShot(0, [setLocale = m_setLocale, model, account = m_account,
                                       requests = m_requests, code, requester] {
                    applyLanguage(setLocale, model, account, requests, code, requester);
                });
            }
            break;
        }
    }
    Base::onViewDidDisappear(controller, view, animated);
}

// A press outside the background hides the list. If the skin made no background, a press anywhere
// does.
template <class Base>
void CLanguageSelectionPanelImpl<Base>::onMousePress(const scl::CPoint& point, bool left,
                                                     bool right) {
    Base::onMousePress(point, left, right);
    if (m_background->window().isCreated() &&
        m_background->window().getFrameRect().toRect().contains(point.x, point.y))
        return;
    this->show(false);
}

// The member templates are defined here, so other units can link to just these instantiations. A
// further window kind needs a line for each panel, and a branch in both create and
// openSelectionPanel, which return null for kinds they do not know.
template class CLanguageButtonPanelImpl<gui::CWidgetZevazPanel>;
template class CLanguageButtonPanelImpl<gui::CQuickZevazPanel>;
template class CLanguageSelectionPanelImpl<gui::CWidgetZevazPanel>;
template class CLanguageSelectionPanelImpl<gui::CQuickZevazPanel>;

}  // namespace Zevaz::forms
