/*
 * Runs three windows whose content is a web page: a panel listing casino games, a dialog for one
 * game, and a mini games dialog that stands beside its owner. The base layer builds the banner and
 * initializes it; the classes here then add their own query items to its source address and call
 * gui::initBanner again so that the banner is set up with them. Commands from the games list page
 * arrive in onBannerEvent, are parsed by the free functions at the top and are carried out in
 * posted tasks. The mini games dialog borrows skin and strings from its owner, and registers
 * itself there as an attached window until it closes.
 */
#include "dialogs/web/CasinoDialogs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <cmath>

#include "config/strings/GlobalStrings.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "services/common/QtText.h"

using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

namespace Zevaz::forms {

namespace {

// The notification kind on which the mini games window checks whether the player has logged out.
constexpr std::int32_t kAuthorizationStateUpdated = 15;
constexpr int kFrameHintsMask = 0x1E000;  // system menu, minimize, maximize, context help
constexpr int kResizeEdges = 10;

}  // namespace

// Gives nothing when the command has no query or no id; a missing title is accepted and stays
// empty. Demo is the default: id=12 alone yields demo true, while isDemo=1 yields false, since the
// exact text "true" is needed once the item is present.
std::optional<CCasinoGameChoice> parseCasinoGameChoice(const CStringUtf8& command) {
    bool hasQuery = false;
    const CStringUtf8 query = gui::commandQuery(command, &hasQuery);
    if (!hasQuery)
        return std::nullopt;
    CCasinoGameChoice choice;
    choice.id = gui::queryItem(query, "id");
    if (choice.id.isEmpty())
        return std::nullopt;
    choice.title = gui::queryItem(query, "title");
    bool present = false;
    const CStringUtf8 demo = gui::queryItem(query, "isDemo", &present);
    choice.demo = !present || demo == "true";
    return choice;
}

// Decodes the whole command, then takes all that follows the first '=', so a later '=' inside a
// name survives. Without any '=' the payload is empty, the wrapped text is not valid JSON and the
// result is nullopt. An empty array is valid and yields just the "all" entry.
std::optional<CCasinoCategories> parseCasinoCategories(const CStringUtf8& command) {
    const QString decoded = QUrl::fromPercentEncoding(QByteArray(command.c_str()));
    const int eq = decoded.indexOf(QLatin1Char('='));
    QString payload = eq < 0 ? QString() : decoded.mid(eq + 1).trimmed();
    // A bare array is wrapped so that one lookup of "a" serves both shapes:
    // [{"key":"slots","name":"Slots"}] becomes {"a":[{"key":"slots","name":"Slots"}]}.
    if (!payload.startsWith(QLatin1Char('{')))
        payload = QStringLiteral("{\"a\":%1}").arg(payload);
    const QJsonDocument document = QJsonDocument::fromJson(payload.toUtf8());
    if (!document.isObject() || !document.object().value(QStringLiteral("a")).isArray())
        return std::nullopt;
    CCasinoCategories categories;
    bool hasAll = false;
    for (const QJsonValue& element : document.object().value(QStringLiteral("a")).toArray()) {
        // Elements that are not objects are skipped without failing the list; an object lacking
        // key or name is kept with empty text there.
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        CStringUtf8 key = fromQString(object.value(QStringLiteral("key")).toString());
        hasAll = hasAll || key == "all";
        categories.emplace_back(std::move(key),
                                fromQString(object.value(QStringLiteral("name")).toString()));
    }
    // The result is guaranteed to hold an "all" category. One sent by the page keeps its place and
    // name; otherwise it is put in front, so "slots" alone becomes "all", "slots".
    if (!hasAll) {
        // Named in the player's language: the page named only its own categories.
        CGlobalStrings& strings = globalStrings();
        const CStringUtf8 nameKey("common-string.casino-category.all");
        categories.insert(categories.begin(),
                          {CStringUtf8("all"),
                           strings.contains(nameKey) ? strings.text(nameKey) : CStringUtf8("All")});
    }
    return categories;
}

// Money types travel as character codes. '_', zero and negative values fall back to 'R', so 0
// gives 82, while 'P' passes through as 80.
std::int32_t casinoMoneyTypeNumber(std::int32_t moneyTypeLetter) {
    return moneyTypeLetter == '_' || moneyTypeLetter <= 0 ? 'R' : moneyTypeLetter;
}

// ---- the games list ----

CCasinoGamesListHTMLPanel::CCasinoGamesListHTMLPanel(cdm::CClientDataModel* dataModel,
                                                     cc::CNotificationPump* pump,
                                                     const CStringUtf8& layoutPath,
                                                     CategoriesCallback onCategories)
    : CWidgetBanneredPanel(
          dataModel, pump,
          layoutPath.isEmpty() ? gui::layoutVariant("/casino_game_list_panel") : layoutPath, true,
          nullptr, {}, nullptr, "casino-game-list"),
      m_onCategories(std::move(onCategories)) {}

// With a skin background the banner is not built along with the controls; show() makes it when the
// panel is first shown.
bool CCasinoGamesListHTMLPanel::isBannerWanted() {
    return !hasSkinBackground();
}

// Announces hiding as well as showing, ahead of the change itself. The banner is made after the
// base call, and just when none exists, so a repeated show keeps the loaded page.
void CCasinoGamesListHTMLPanel::show(bool on) {
    PostWillShowHide(on);
    CWidgetBanneredPanel::show(on);
    if (on && isCreated() && !bannerWindowExists())
        createBanner();
}

// Also applies a category chosen before the banner existed. The window test must come first: the
// base call can return without a banner window after a layout error.
void CCasinoGamesListHTMLPanel::createBanner() {
    CWidgetBanneredPanel::createBanner();
    if (bannerWindowExists() && hasPageAddress())
        updatePageAddress();
}

// An unchanged key returns early, which spares the page a new initialization. Without a banner
// window the key is merely stored, and createBanner() picks it up later.
void CCasinoGamesListHTMLPanel::setCategory(const CStringUtf8& key) {
    if (key == m_category)
        return;
    m_category = key;
    if (bannerWindowExists())
        updatePageAddress();
}

// The page expects "-1" for all categories; other keys go out as they are. The base has already
// initialized the banner with the address lacking this item, hence the second call.
void CCasinoGamesListHTMLPanel::updatePageAddress() {
    setSourceQueryItem("casinoCategories", m_category == "all" ? CStringUtf8("-1") : m_category);
    gui::initBanner(*banner(), modelBasics());
}

// Both commands are matched by prefix because their data follows in the same text. The tasks hold
// copies, since the command reference need not outlive this call. A selection that does not parse
// is still reported as handled; anything else, such as "on-close" or "select-file", goes to the
// base.
bool CCasinoGamesListHTMLPanel::onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) {
    if (command.startsWith("on-casino-game-selected")) {
        if (const auto choice = parseCasinoGameChoice(command)) {
            postTask([this, game = *choice] { onGameSelected(game.id, game.title, game.demo); },
                     true);
        }
        return true;
    }
    if (command.startsWith("on-casino-categories-changed")) {
        postTask([this, command] { onCategoriesChanged(command); }, true);
        return true;
    }
    return CWidgetBanneredPanel::onBannerEvent(banner, command);
}

// When the player is not logged in, the selection is kept in a handler that calls this method
// again with copied values. The login state is therefore checked afresh on the second run, and the
// game opens only if it then holds.
void CCasinoGamesListHTMLPanel::onGameSelected(const CStringUtf8& id, const CStringUtf8& title,
                                               bool demo) {
    gui::IWebFormHost* host = gui::webFormHost();
    if (host == nullptr)
        return;
    if (gui::isLoggedIn(modelBasics())) {
        host->openCasinoGame(id, title, demo);
        return;
    }
    if (host->showLoginDialog(this))
        setHandler([this, id, title, demo] { onGameSelected(id, title, demo); });
}

// A command that does not parse leaves the receiver's present categories untouched, as the
// callback is not called.
void CCasinoGamesListHTMLPanel::onCategoriesChanged(const CStringUtf8& command) {
    if (!m_onCategories)
        return;
    if (const auto categories = parseCasinoCategories(command))
        m_onCategories(*categories, true);
}

// ---- the casino game window ----

CCasinoGameHTMLDialog::CCasinoGameHTMLDialog(cdm::CClientDataModel* dataModel,
                                             cc::CNotificationPump* pump,
                                             gui::CZevazDialogsHolder* parent,
                                             const cdm::CPlayerAccountStore& account,
                                             const cdm::CCurrenciesStore& currencies,
                                             CStringUtf8 gameId, CStringUtf8 title, bool demo)
    : CWidgetBanneredDialog(dataModel, pump, gui::layoutVariant("/casino-game"), {}, nullptr,
                            "casino-game", parent),
      m_account(account),
      m_currencies(currencies),
      m_gameId(std::move(gameId)),
      m_title(std::move(title)),
      m_demo(demo),
      m_lobbyButton(scl::IButton::create(kind(), this)),
      m_leaveButton(scl::IButton::create(kind(), this)) {}

CCasinoGameHTMLDialog::~CCasinoGameHTMLDialog() = default;

// Game id "42" gives "casino_42_t".
CStringUtf8 CCasinoGameHTMLDialog::dialogKey(const CStringUtf8& gameId) {
    return CStringUtf8("casino_") + gameId + "_t";
}

// Prefers the host's table loader, so the game window takes its layout from the same skin as the
// tables.
gui::CResLoader& CCasinoGameHTMLDialog::getResLoader() const {
    if (const gui::IWebFormHost* host = gui::webFormHost())
        if (gui::CResLoader* loader = host->tableResLoader())
            return *loader;
    return CWidgetBanneredDialog::getResLoader();
}

// Tests the loader, not the strings, so that layout and texts switch to the table skin together.
CGlobalStrings* CCasinoGameHTMLDialog::skinStrings() const {
    if (const gui::IWebFormHost* host = gui::webFormHost())
        if (host->tableResLoader() != nullptr)
            return host->tableStrings();
    return CWidgetBanneredDialog::skinStrings();
}

void CCasinoGameHTMLDialog::loadLayout() {
    layOutOrClose([this] { CWidgetBanneredDialog::loadLayout(); }, -1);
}

// The base call comes first because it builds the banner whose address is extended below.
void CCasinoGameHTMLDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createButton(this, kLobbyButtonId, nodePath("/btngoto"), 0,
                        getString("dlg.table.btn-view-lobby"), m_lobbyButton.get());
    loader.createButton(this, kLeaveButtonId, nodePath("/btnleave"), 0,
                        getString("dlg.table.btn-leave-table"), m_leaveButton.get());
    // The menu is made once and kept; when the controls are built again it is just bound anew. The
    // second test covers a menu that could not be made.
    if (!m_layoutMenu)
        m_layoutMenu = gui::makeTableLayoutMenu(*this);
    if (m_layoutMenu)
        m_layoutMenu->bindToOwner();
    if (!hasPageAddress())
        return;
    // The money type follows from the account's preferred currency and is sent as a number: 'R'
    // goes out as "82".
    const std::int32_t letter = m_currencies.getMoneyTypeOfCurrency(
        static_cast<std::int32_t>(m_account.details().preferedCurrencyId));
    setSourceQueryItem("casinoGameId", m_gameId);
    setSourceQueryItem("casinoMoneyType", CStringUtf8::fromInt32(casinoMoneyTypeNumber(letter)));
    setSourceQueryItem("casinoIsDemoGame", m_demo ? "true" : "false");
    // Called once after all three items are set, so the page is not initialized with a partial
    // address.
    gui::initBanner(*banner(), modelBasics());
}

// Fills the translated pattern: "%1 - %2" with title "Roulette" and window title "Lobby" gives
// "Roulette - Lobby".
void CCasinoGameHTMLDialog::refresh() {
    CWidgetBanneredDialog::refresh();
    const gui::IWebFormHost* host = gui::webFormHost();
    CStringUtf8 windowTitle = host != nullptr ? host->windowTitle() : CStringUtf8();
    if (windowTitle.isEmpty())
        windowTitle = "Vostra Zevaz";
    CStringUtf8 caption = getString("dlg.table.window-caption.base");
    caption = fromQString(toQString(caption)
                              .replace(QLatin1String("%1"), toQString(m_title))
                              .replace(QLatin1String("%2"), toQString(windowTitle)));
    // Refresh can run often, so the caption is set only when it differs from the one shown.
    CStringUtf8 shown;
    getText(shown);
    if (shown != caption)
        setText(caption);
}

// The lobby button leaves the game open and just raises the main window; if there is no host or
// main window, nothing happens.
void CCasinoGameHTMLDialog::onButtonClicked(scl::IButton* button) {
    if (button == m_leaveButton.get()) {
        closeDialog(0);
    } else if (button == m_lobbyButton.get()) {
        if (const gui::IWebFormHost* host = gui::webFormHost())
            if (gui::IZevazDialog* main = host->mainWindow())
                if (auto* form = dynamic_cast<scl::IForm*>(main))
                    form->bringToForeground(true);
    }
}

// Closing the last game window returns the player to the main window, but not if another window is
// active, as that would steal the focus. The limit of 2 lets this window itself still be counted.
// A null main window passes through the cast as null.
void CCasinoGameHTMLDialog::onClose(int code) {
    const gui::IWebFormHost* host = gui::webFormHost();
    if (host != nullptr && isActiveWindow() && host->countGameWindows(false) < 2) {
        if (auto* form = dynamic_cast<scl::IForm*>(host->mainWindow()))
            form->bringToForeground(true);
    }
    CWidgetBanneredDialog::onClose(code);
}

// ---- the mini games window ----

CCasinoMiniGamesDialog::CCasinoMiniGamesDialog(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               gui::CZevazDialogsHolder* owner,
                                               std::int32_t moneyType)
    : CWidgetBanneredDialog(dataModel, pump, gui::layoutVariant("/casino-mini-games"), {}, nullptr,
                            "mini-games", owner),
      m_moneyType(moneyType) {}

// Covers destruction without a preceding onClose(): the owner's property must not keep pointing at
// a destroyed object. Clearing it twice does no harm.
CCasinoMiniGamesDialog::~CCasinoMiniGamesDialog() {
    setOwnerAttachment(nullptr);
}

// Null when there is no owner or when it is no dialog; the callers then fall back to the base or
// do nothing.
gui::IZevazDialog* CCasinoMiniGamesDialog::ownerDialog() const {
    return dynamic_cast<gui::IZevazDialog*>(ownerHolder());
}

gui::CResLoader& CCasinoMiniGamesDialog::getResLoader() const {
    if (const gui::IZevazDialog* owner = ownerDialog())
        return owner->getResLoader();
    return CWidgetBanneredDialog::getResLoader();
}

CGlobalStrings* CCasinoMiniGamesDialog::skinStrings() const {
    if (const gui::IZevazDialog* owner = ownerDialog())
        return owner->skinStrings();
    return CWidgetBanneredDialog::skinStrings();
}

CStringUtf8 CCasinoMiniGamesDialog::getCaption() const {
    return getString("dlg.casino-mini-games.title");
}

// A null child writes an invalid QVariant, which in Qt removes a dynamic property rather than
// storing a null pointer.
void CCasinoMiniGamesDialog::setOwnerAttachment(QObject* child) {
    const gui::IZevazDialog* owner = ownerDialog();
    QObject* ownerWindow = owner != nullptr ? owner->windowObject() : nullptr;
    if (ownerWindow != nullptr)
        ownerWindow->setProperty("AttachedChildWindow",
                                 child != nullptr ? QVariant::fromValue(child) : QVariant());
}

// The base reports a layout error and closes the form instead of throwing, so the window may not
// exist afterwards.
void CCasinoMiniGamesDialog::loadLayout() {
    CWidgetBanneredDialog::loadLayout();
    if (!isCreated())
        return;
    // Changing window flags in Qt hides a visible widget, so this belongs here, before
    // placeAndShow() shows the window.
    if (QWidget* widget = qtWidget())
        widget->setWindowFlags(widget->windowFlags() & ~Qt::WindowFlags(kFrameHintsMask));
    qtObject()->setProperty("IsAttachedWindow", true);
    setOwnerAttachment(qtObject());
}

// Set after the base call, which may have taken a title from the layout node; this caption
// replaces it.
void CCasinoMiniGamesDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    setText(getCaption());
}

// The item is added here rather than in createControls(), so a banner created later by another
// route gets it too. %5B and %5D are the encoded square brackets of the item's name.
void CCasinoMiniGamesDialog::createBanner() {
    CWidgetBanneredDialog::createBanner();
    if (m_moneyType == kNoMoneyType || !bannerWindowExists())
        return;
    setSourceQueryItem("widget-mini-games%5BmoneyType%5D", CStringUtf8::fromInt32(m_moneyType));
    gui::initBanner(*banner(), modelBasics());
}

// An empty login name is required as well: a session that is not logged in but still has its name
// leaves the window open.
void CCasinoMiniGamesDialog::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() == kAuthorizationStateUpdated && modelBasics() != nullptr &&
        !gui::isLoggedIn(modelBasics()) && modelBasics()->session().getLoginName().isEmpty()) {
        hideAndClose();
    }
    // hideAndClose() above may already have taken the window down.
    if (isCreated())
        CWidgetBanneredDialog::onNotification(notification);
}

// Refuses while a view transition runs. A visible window is hidden first and closed through
// closeDialog(), so the present request is answered with false; once hidden, a close request is
// allowed.
bool CCasinoMiniGamesDialog::canClose(int /*code*/) {
    if (m_stackAnimating)
        return false;
    if (!isCreated() || isHidden())
        return true;
    show(false);
    closeDialog(0);
    return false;
}

void CCasinoMiniGamesDialog::onClose(int code) {
    setOwnerAttachment(nullptr);
    CWidgetBanneredDialog::onClose(code);
}

// followOwner() works the size out from the owner, and the base must not adjust it.
bool CCasinoMiniGamesDialog::onResizing(const scl::CPosition& /*oldRect*/,
                                        scl::CPosition& /*newRect*/, int /*edges*/) {
    return false;  // every size as it is
}

// Sets the present flags again instead of letting the base choose a frame, which keeps the hints
// removed in loadLayout() off.
void CCasinoMiniGamesDialog::applyWindowFrame(int /*mode*/) {
    if (isCreated() && !isEmbedded())
        setWindowFlags(windowFlags());
}

// The flag marks a running transition of this very window and makes canClose() refuse. A notice
// about another view clears it.
void CCasinoMiniGamesDialog::onViewWillAppear(scl::CViewStackController* controller,
                                              scl::IWindow* view, scl::ViewInfo* info,
                                              bool animated) {
    m_stackAnimating = view == this;
    CWidgetBanneredDialog::onViewWillAppear(controller, view, info, animated);
}

void CCasinoMiniGamesDialog::onViewWillDisappear(scl::CViewStackController* controller,
                                                 scl::IWindow* view, bool animated) {
    m_stackAnimating = view == this;
    CWidgetBanneredDialog::onViewWillDisappear(controller, view, animated);
}

void CCasinoMiniGamesDialog::onViewDidAppear(scl::CViewStackController* controller,
                                             scl::IWindow* view, scl::ViewInfo* info,
                                             bool animated) {
    if (view == this)
        m_stackAnimating = false;
    CWidgetBanneredDialog::onViewDidAppear(controller, view, info, animated);
}

void CCasinoMiniGamesDialog::onViewDidDisappear(scl::CViewStackController* controller,
                                                scl::IWindow* view, bool animated) {
    if (view == this) {
        // Must be cleared before closeDialog(), or canClose() would still refuse.
        m_stackAnimating = false;
        if (controller != nullptr)
            closeDialog(0);
    }
    CWidgetBanneredDialog::onViewDidDisappear(controller, view, animated);
}

// Hiding first lets canClose() take its hidden branch instead of starting a second close. A window
// never created is still closed as a dialog.
void CCasinoMiniGamesDialog::hideAndClose() {
    if (isCreated())
        show(false);
    closeDialog(0);
}

// Placed before it is shown, so that it does not appear elsewhere and then jump.
void CCasinoMiniGamesDialog::placeAndShow() {
    placeNextToOwner();
    show(true);
}

// Until Qt has created the native window its frame bounds are not final, so the placement is
// repeated in posted tasks until it has.
void CCasinoMiniGamesDialog::placeNextToOwner() {
    followOwner(false);
    QWidget* widget = qtWidget();
    if (widget != nullptr && !widget->testAttribute(Qt::WA_WState_Created))
        postTask([this] { placeNextToOwner(); }, true);
}

// Puts the window at the owner's right edge with the owner's top and height. The resizing argument
// decides whether a change of size is also announced through the resize callbacks.
void CCasinoMiniGamesDialog::followOwner(bool resizing) {
    const gui::IZevazDialog* ownerDlg = ownerDialog();
    const auto* owner = dynamic_cast<const scl::IWindow*>(ownerDlg);
    if (owner == nullptr || !owner->isCreated() || !isCreated())
        return;
    const scl::CPosition o = owner->getFrameRect();
    const scl::CPosition e = owner->getExtendedFrameBounds();
    const scl::CPosition f = getFrameRect();
    const scl::CPosition own = getExtendedFrameBounds();
    scl::CPosition n = f;
    n.y = o.y;
    n.h = o.h;
    // Aligns the visible edges, as a frame may be wider than what is seen. With the owner's bounds
    // at x 100 and width 800, and own frame at 293 with bounds at 300, x becomes 900 - 7 = 893, so
    // the visible edge lands on 900.
    n.x = e.x + e.w + (f.x - own.x);
    const auto* bannerControl = dynamic_cast<const scl::IControl*>(banner());
    // A scaling banner keeps its proportions: 300 by 600 beside an owner 800 high grows by 300 /
    // 600 * 200 = 100, to a width of 400. The height test prevents a division by zero.
    if (bannerControl != nullptr && bannerControl->scaling().wMode != 0 && f.h > 0) {
        n.w += static_cast<int>(std::lround(static_cast<double>(f.w) / f.h * (o.h - f.h)));
    }
    const bool relayout =
        bannerControl != nullptr && bannerWindowExists() && bannerControl->needsRelayout();
    // A banner needing a new layout counts as resized even at an unchanged size; setRect is then
    // skipped, but the start and finish calls still run.
    const bool sized = resizing && (n.w != f.w || n.h != f.h || relayout);
    if (sized) {
        onResizeStarted();
        onResizing(f, n, kResizeEdges);
    }
    if (n != f)
        setRect(n);
    if (sized)
        onResizeFinished(n, true);
}

}  // namespace Zevaz::forms
