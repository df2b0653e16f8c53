/*
 * Decides what an embedded page may do in its banner. Navigations pass acceptNavigationRequest,
 * which turns page commands into calls on the banner, refuses some addresses, sends others to the
 * external opener and leaves the rest to the engine. A page keeps the banner's Qt object and looks
 * the banner up from it at each use, so a late callback finds null instead of a banner that is no
 * longer created. The watcher installs the first page, times the player's key and pointer presses,
 * and holds scripts back until a load ends; the filter asks it for a recent gesture before a
 * foreign scheme may leave.
 */
#include "controls/web/QtWebPage.h"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <QApplication>
#include <QEvent>
#include <QHostAddress>
#include <QKeyEvent>
#include <QPointer>
#include <QSslCertificate>
#include <QTextDocument>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdint>
#include <memory>

#include "base/logging/Logger.h"
#include "controls/form/WidgetForm.h"
#include "controls/text/QtText.h"
#include "controls/web/Banner.h"
#include "controls/web/ExternalLinkHook.h"

namespace Zevaz::scl {

namespace {

kel::base::logging::CLogger s_log("SCL.WebPage");

std::string logText(const QString& value) {
    return value.toStdString();
}

std::uintptr_t address(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

// Null for no window, for another kind of control and for a banner not yet or no longer created,
// so callers need one test only.
CWidgetBanner* createdBannerOf(QObject* view) {
    auto* b = dynamic_cast<CWidgetBanner*>(IWindow::fromQObject(view));
    return b != nullptr && b->isCreated() ? b : nullptr;
}

// Empty until setTestTrustedAuthorities fills it; while it is empty no certificate error is
// accepted.
QList<QSslCertificate>& testAuthorities() {
    static QList<QSslCertificate> authorities;
    return authorities;
}

struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Null when the DER bytes do not parse. d2i_X509 moves the pointer it is given, hence the separate
// variable.
X509Ptr toX509(const QSslCertificate& certificate) {
    const QByteArray der = certificate.toDer();
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    return X509Ptr(d2i_X509(nullptr, &bytes, der.size()));
}

// Whether the chain the server sent verifies against the test authorities for this host.
bool verifiesAgainstTestAuthorities(const QList<QSslCertificate>& chain, const QString& host) {
    // Without a host there would be no name to hold the certificate to, so an empty one fails like
    // an empty chain.
    if (testAuthorities().isEmpty() || chain.isEmpty() || host.isEmpty()) {
        return false;
    }
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(),
                                                                  &X509_STORE_free);
    for (const QSslCertificate& authority : testAuthorities()) {
        X509Ptr x = toX509(authority);
        if (x) {
            // The store takes a reference of its own, so x may free its one at the end of each
            // turn.
            X509_STORE_add_cert(store.get(), x.get());
        }
    }
    // The first certificate is the server's own. The others only help to build the path: with
    // leaf, intermediate and root sent, two go into rest, and the root counts only if the store
    // holds it too.
    X509Ptr leaf = toX509(chain.first());
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> rest(
        sk_X509_new_null(), [](STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); });
    for (int i = 1; i < chain.size(); ++i) {
        if (X509Ptr x = toX509(chain.at(i))) {
            // The stack's deleter frees its elements, so ownership moves to it here; keeping it in
            // x as well would free the certificate twice.
            sk_X509_push(rest.get(), x.release());
        }
    }
    // Declared after the store, the leaf and the rest, so it is destroyed before them; it points
    // to all three without owning them.
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(),
                                                                            &X509_STORE_CTX_free);
    if (!leaf || !context ||
        X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), rest.get()) != 1) {
        return false;
    }
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
    const QByteArray name = host.toUtf8();
    // A DNS name gives a null QHostAddress and is matched against the certificate's names; a
    // literal IP address is matched against its IP entries.
    if (QHostAddress(host).isNull()) {
        X509_VERIFY_PARAM_set1_host(param, name.constData(), name.size());
    } else {
        X509_VERIFY_PARAM_set1_ip_asc(param, name.constData());
    }
    // The call can also return a negative value on an internal error, so only exactly 1 passes.
    return X509_verify_cert(context.get()) == 1;
}

IForm* asForm(IWindow* w) {
    return dynamic_cast<IForm*>(w);
}

constexpr qint64 kGestureWindowMs = 5000;

}  // namespace

// Navigations the player makes by clicking or stepping, as opposed to typing or reloading.
bool leavesForBrowser(int type) {
    // Form submissions are not in the list either, so they stay in the view.
    return type == QWebEnginePage::NavigationTypeLinkClicked ||
           type == QWebEnginePage::NavigationTypeBackForward ||
           type == QWebEnginePage::NavigationTypeOther;
}

// Schemes the engine shows itself; any other leaves the client for another program.
bool isPageScheme(const QString& scheme) {
    static const char* const kSchemes[] = {"http", "https", "file", "qrc", "data", "about", "blob"};
    for (const char* known : kSchemes) {
        // Whole names are compared: "HTTPS" matches, while an empty scheme matches nothing and
        // counts as foreign.
        if (scheme.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The parent should be the web view, since onWindowCloseRequested finds the pages among the view's
// children. With newWindow set, the page's first address is meant for the external opener.
QtWebPage::QtWebPage(CWidgetBanner* banner, QObject* parent, bool newWindow)
    : QWebEnginePage(parent), m_view(banner->qtObject()), m_newWindow(newWindow) {
    // Every address of another scheme reaches the navigation filter, which catches the
    // page commands and lets the rest leave for their programs only on the player's action.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    connect(this, &QWebEnginePage::windowCloseRequested, this, &QtWebPage::onWindowCloseRequested);
}

QtWebPage::~QtWebPage() {
    KEL_LOG_DEBUG(s_log, "QtWebPage::~QtWebPage: ", address(this));
}

void QtWebPage::setTestTrustedAuthorities(const QByteArray& pem) {
    // Replaces the earlier list rather than adding to it; data without a certificate empties it.
    testAuthorities() = QSslCertificate::fromData(pem, QSsl::Pem);
}

CWidgetBanner* QtWebPage::banner() const {
    return createdBannerOf(m_view);
}

// True lets the engine load the address, false cancels it. The order of the tests matters:
// commands come first because their scheme is foreign too and would otherwise fall under the
// gesture rule. For example, a clicked https link in the main frame goes to the external opener
// when navigation is disabled, while the same link in a sub-frame loads in place.
bool QtWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    const bool newWindow = m_newWindow;
    // Spent on the first request, whatever its outcome, so later addresses of this page are
    // treated as ordinary ones.
    m_newWindow = false;
    CWidgetBanner* b = banner();
    if (b == nullptr) {
        return false;
    }
    auto* view = qobject_cast<QWebEngineView*>(m_view);
    const CStringUtf8 text = fromQString(url.toString());
    const bool gesture = b->watcher() != nullptr && b->watcher()->hasRecentUserGesture();
    if (urlScheme(text) == CStringUtf8("zevaz")) {
        // The watcher hears of a main-frame command even if it is refused just below.
        if (b->watcher() != nullptr && isMainFrame) {
            b->watcher()->onCommandNavigation();
        }
        // Commands come from the main frame of the skin's or the room's own pages only.
        if (!isMainFrame || !IBanner::isTrustedCommandSource(this->url())) {
            KEL_LOG_DEBUG(s_log, "QtWebPage::acceptNavigationRequest: page command refused from ",
                          isMainFrame ? logText(this->url().host()) : std::string("a sub-frame"));
        } else {
            // A command may open a box with an event loop of its own, in which the page's
            // window may close: it runs once the engine's call has returned, and only while
            // the banner's view is still there.
            QTimer::singleShot(0, m_view, [view = QPointer<QObject>(m_view), text, gesture] {
                if (CWidgetBanner* target = createdBannerOf(view.data()))
                    target->handleUrl(text, gesture);
            });
        }
        // A page opened only to carry the command is not shown by the view and has no further use.
        // The engine is still inside a call on it, so it is deleted later.
        if (newWindow || (view != nullptr && view->page() != this)) {
            deleteLater();
        }
        return false;
    }
    if (!isPageScheme(url.scheme()) && !gesture) {
        KEL_LOG_DEBUG(s_log, "QtWebPage::acceptNavigationRequest: refused scheme ",
                      logText(url.scheme()), " without the player's action");
        return false;
    }
    // Scheme and host only: queries may carry tokens.
    KEL_LOG_DEBUG(s_log, "QtWebPage::acceptNavigationRequest: page = ", address(this),
                  ", URL = ", logText(url.scheme()), " ", logText(url.host()));
    if (newWindow) {
        openExternalLink(url);
        deleteLater();
        return false;
    }
    if (isMainFrame && !b->isNavigationEnabled() && leavesForBrowser(type)) {
        openExternalLink(url);
        return false;
    }
    // A page made by createWindow with navigation enabled stays out of sight until its first
    // accepted address, and takes over the view here.
    if (b->isNavigationEnabled() && view != nullptr && view->page() != this) {
        KEL_LOG_DEBUG(s_log, "QtWebPage::acceptNavigationRequest: changing of the Web View page!");
        view->setPage(this);
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* QtWebPage::createWindow(WebWindowType /*type*/) {
    CWidgetBanner* b = banner();
    if (b == nullptr) {
        // The request then comes back to this page, whose filter refuses it for want of a banner.
        return this;
    }
    // With navigation disabled the new page is a mere carrier: its first ordinary address goes to
    // the external opener and the page deletes itself. With it enabled, the page replaces the
    // current one in the view.
    auto* page = new QtWebPage(b, parent(), !b->isNavigationEnabled());
    KEL_LOG_DEBUG(s_log, "QtWebPage::createWindow: curr = ", address(this),
                  ", new = ", address(page));
    return page;
}

// Gives 1 for a confirmed question or a shown message, 0 for a declined question or a missing
// banner, so a confirm without a banner reads as cancelled.
int QtWebPage::showBox(const QUrl& securityOrigin, const QString& message, bool question) {
    CWidgetBanner* b = banner();
    if (b == nullptr) {
        return 0;
    }
    IForm* form = asForm(b->getParent(true));
    if (form == nullptr) {
        form = asForm(b->topLevelWindow(true));
    }
    // Declared outside the branch so that a form made for lack of another lives until the box has
    // returned.
    std::unique_ptr<CWidgetForm> temporary;
    if (form == nullptr) {
        temporary = std::make_unique<CWidgetForm>();
        form = temporary.get();
    }
    // The page's text as it stands (both boxes show plain text), titled with the host it came
    // from, so that a page can neither format the box nor pass it off as the client's own.
    const QString host = securityOrigin.host().isEmpty() ? url().host() : securityOrigin.host();
    const CStringUtf8 text = fromQString(message);
    const CStringUtf8 caption = fromQString(host.isEmpty() ? title() : host);
    if (question) {
        return form->questionBox(text, caption) ? 1 : 0;
    }
    form->infoBox(text, caption);
    return 1;
}

void QtWebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& message) {
    showBox(securityOrigin, message, false);
}

bool QtWebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& message) {
    return showBox(securityOrigin, message, true) == 1;
}

bool QtWebPage::certificateError(const QWebEngineCertificateError& error) {
    // Only the unknown-authority error can be overruled; an error reported as an expired
    // certificate or a wrong name is rejected without a look at the chain.
    const bool accepted =
        error.error() == QWebEngineCertificateError::CertificateAuthorityInvalid &&
        verifiesAgainstTestAuthorities(error.certificateChain(), error.url().host());
    KEL_LOG_DEBUG(s_log, "QtWebPage::certificateError: ", logText(error.errorDescription()), " ",
                  logText(error.url().host()),
                  accepted ? " accepted by a test authority" : " rejected");
    return accepted;
}

void QtWebPage::onWindowCloseRequested() {
    CWidgetBanner* b = banner();
    auto* view = qobject_cast<QWebEngineView*>(m_view);
    if (b == nullptr || view == nullptr) {
        return;
    }
    QList<QtWebPage*> pages;
    for (QObject* child : view->children()) {
        if (auto* page = qobject_cast<QtWebPage*>(child)) {
            pages.append(page);
        }
    }
    // The last page stands for the whole banner, so its owner decides about closing. With two or
    // more, only this page goes.
    if (pages.size() < 2) {
        if (b->events() != nullptr) {
            b->events()->onBannerClose(b);
        }
        return;
    }
    if (view->page() == this) {
        // The view must leave this page before it is deleted. Index 1 exists because at least two
        // pages were counted.
        view->setPage(pages.first() == this ? pages.at(1) : pages.first());
    }
    // This runs inside a signal of the page itself, so an immediate delete would pull the object
    // from under its caller.
    deleteLater();
}

// The banner's view must already exist, as it is used unchecked. Children present now get the
// filter here, later ones through ChildAdded.
QtWebViewEventWatcher::QtWebViewEventWatcher(CWidgetBanner* banner) : m_banner(banner) {
    QWebEngineView* view = banner->view();
    auto* page = new QtWebPage(banner, view, false);
    view->setPage(page);
    connect(view, &QWebEngineView::loadStarted, this, &QtWebViewEventWatcher::onLoadStart);
    connect(view, &QWebEngineView::loadFinished, this, &QtWebViewEventWatcher::onLoadFinish);
    view->installEventFilter(this);
    for (QObject* child : view->children()) {
        child->installEventFilter(this);
    }
}

QtWebViewEventWatcher::~QtWebViewEventWatcher() {
    // The banner is asked for its view here, so the watcher must be destroyed while the banner can
    // still answer.
    if (QWebEngineView* view = m_banner->view()) {
        view->disconnect(this);
    }
}

void QtWebViewEventWatcher::onLoadStart() {
    // The former state is saved before it is cleared; from here on runWhenLoaded queues its
    // scripts.
    m_loadedBeforeStart = m_loaded;
    m_loaded = false;
}

// A failed load counts as an end too, so queued scripts run then as well.
void QtWebViewEventWatcher::onLoadFinish(bool /*ok*/) {
    m_loaded = true;
    m_droppedLogged = false;
    QStringList pending;
    // Emptied before the scripts run, so each queued script is run once at most; if the view is
    // gone they are dropped.
    pending.swap(m_pending);
    QWebEngineView* view = m_banner->view();
    if (view == nullptr || view->page() == nullptr)
        return;
    // The engine may have made its render widget before this watcher saw the view's children.
    if (QWidget* render = view->focusProxy())
        render->installEventFilter(this);
    for (const QString& script : pending)
        view->page()->runJavaScript(script);
}

void QtWebViewEventWatcher::runWhenLoaded(const QString& script) {
    QWebEngineView* view = m_banner->view();
    if (view == nullptr || view->page() == nullptr)
        return;
    if (m_loaded) {
        view->page()->runJavaScript(script);
        return;
    }
    // A page that never ends its load must not gather the answers of every command.
    if (m_pending.size() >= kMaxPendingScripts) {
        // Dropping from the front keeps the newest scripts in the order they came. The warning
        // appears once until a load finishes and resets its flag.
        m_pending.removeFirst();
        if (!m_droppedLogged) {
            m_droppedLogged = true;
            KEL_LOG_WARN(s_log, "QtWebViewEventWatcher::runWhenLoaded: page still loading, ",
                         kMaxPendingScripts, " scripts kept, the oldest dropped");
        }
    }
    m_pending.append(script);
}

bool QtWebViewEventWatcher::hasRecentUserGesture() const {
    // The timer is invalid until the first gesture. A press 4999 ms ago still counts, one 5000 ms
    // ago does not.
    return m_lastGesture.isValid() && m_lastGesture.elapsed() < kGestureWindowMs;
}

bool QtWebViewEventWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            // The engine's render widget arrives with the first page.
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
            break;
        case QEvent::KeyPress: {
            m_lastGesture.start();
            // The page's engine keeps Escape to itself: its window gets it first, so that a page
            // closes on Escape as every other window does.
            auto* key = static_cast<QKeyEvent*>(event);
            QWebEngineView* view = m_banner->view();
            // A key seen on the view itself is left to Qt's usual passing on to the parent; only
            // one caught on a widget inside the view is offered to the parent here.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
                view != nullptr && watched != view && view->parentWidget() != nullptr) {
                QKeyEvent copy(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Events start out accepted, so the mark is cleared first and only a widget that
                // accepts the copy explicitly stops Escape from reaching the engine.
                copy.setAccepted(false);
                QApplication::sendEvent(view->parentWidget(), &copy);
                if (copy.isAccepted())
                    return true;
            }
            break;
        }
        // Presses and touches that begin count as gestures; moves, wheel turns and releases do
        // not.
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            m_lastGesture.start();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace Zevaz::scl
