/*
 * Connects the banner interface to a QML web view. Calls go down from CQuickBanner to the item
 * through its properties and invokable functions; the item calls back into QtQuickWebEngineView to
 * ask about navigation, dialogs and certificate errors and to deliver script results. Two pieces
 * of state link separate callbacks: m_pending holds the answers still owed to started scripts,
 * oldest first, and m_newWindow carries a new-window request over to the next navigation question.
 */
#include "controls/qml/QuickBanner.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QTimer>

#include "base/logging/Logger.h"
#include "controls/form/QuickForm.h"
#include "controls/text/QtText.h"
#include "controls/web/ExternalLinkHook.h"
#include "controls/web/QtWebPage.h"

namespace Zevaz::scl {

namespace {
kel::base::logging::CLogger s_log("SCL.QuickBanner");
}  // namespace

QtQuickWebEngineView* CQuickBanner::view() const {
    // The unchecked cast relies on createControl, which makes the host as a QtQuickWebEngineView.
    // Without a host the result is null.
    return static_cast<QtQuickWebEngineView*>(m_host.get());
}

void CQuickBanner::createControl(IWindow* parent, const CPosition& position, int flags, int id) {
    m_showScrollBars = (flags & kScrollBarsFlag) != 0;
    // The scroll bar call and the position need the item, so nothing more is done when it could
    // not be made.
    if (!createHostedItem(parent, flags, id, std::make_unique<QtQuickWebEngineView>(this))) {
        return;
    }
    QMetaObject::invokeMethod(item(), "setShowScrollBar", Qt::DirectConnection,
                              Q_ARG(QVariant, QVariant(m_showScrollBars)));
    setPosition(position);
}

void CQuickBanner::setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) {
    if (QQuickItem* i = item()) {
        QMetaObject::invokeMethod(i, "loadHtml", Qt::DirectConnection,
                                  Q_ARG(QString, toQString(html)),
                                  Q_ARG(QUrl, QUrl(toQString(baseUrl))));
    }
}

void CQuickBanner::runJavaScriptAsync(const CStringUtf8& script, ScriptResult done) {
    const std::shared_ptr<CScriptAnswer> answer =
        CScriptAnswer::start(std::move(done), m_bannerAlive, m_scriptTimeoutMs);
    if (isCreated()) {
        view()->runJavaScript(script, answer);
    } else {
        // The empty answer goes through the event loop, so it does not arrive inside this call.
        // The application object is the timer's context and the lambda shares the answer, so
        // delivery does not depend on the banner still being there.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [answer] { answer->answer(CStringUtf8()); });
    }
}

void CQuickBanner::postJavaScript(const CStringUtf8& script) {
    if (QQuickItem* i = item()) {
        QMetaObject::invokeMethod(i, "performJavaScript", Qt::DirectConnection,
                                  Q_ARG(QVariant, toQString(script)));
    }
}

void CQuickBanner::navigate(const CStringUtf8& url) {
    QQuickItem* i = item();
    // The url reaches the item only after checkLocalFile has accepted it; otherwise the current
    // page stays.
    if (i != nullptr && checkLocalFile(url)) {
        i->setProperty("url", QUrl(toQString(url), QUrl::TolerantMode));
    }
}

void CQuickBanner::grabImage(CImage& image) {
    renderTo(image, CPoint(0, 0));
}

QtQuickWebEngineView::~QtQuickWebEngineView() = default;

void QtQuickWebEngineView::runJavaScript(const CStringUtf8& script,
                                         const std::shared_ptr<CScriptAnswer>& answer) {
    QQuickItem* i = m_item.data();
    const bool invoked = i != nullptr && !i->property("loading").toBool() &&
                         QMetaObject::invokeMethod(i, "performJavaScript", Qt::DirectConnection,
                                                   Q_ARG(QVariant, toQString(script)));
    if (!invoked) {
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [answer] { answer->answer(CStringUtf8()); });
        return;
    }
    // Queued only once the item has taken the script. An entry for a script that never started
    // would stay at the front and shift later results onto the wrong answers.
    m_pending.push_back(answer);
}

// Returning true lets the view load the url itself. The order of the checks matters: the scheme
// test stands before both openExternalLink calls, so a url that is not of a page scheme is never
// handed to them. With navigation disabled, a main-frame load is opened outside if
// leavesForBrowser says so for its type and otherwise goes on in the view; a subframe load is not
// held back by that setting.
bool QtQuickWebEngineView::shouldNavigate(const QUrl& url, int type, bool isMainFrame) {
    const bool newWindow = m_newWindow;
    // The request counts for one navigation. It is cleared before the first return, so a refused
    // url cannot turn the next one into a new window.
    m_newWindow = false;
    const CStringUtf8 text = fromQString(url.toString());
    if (urlScheme(text) == CStringUtf8("zevaz")) {
        // Commands come from the main frame of the skin's or the room's own pages only.
        const QUrl pageUrl = m_item.isNull() ? QUrl() : m_item->property("url").toUrl();
        // The source judged here is the page now in the view, not the url asked for. Whether or
        // not the command is carried out, it is never loaded as a page.
        if (isMainFrame && IBanner::isTrustedCommandSource(pageUrl)) {
            m_banner->handleUrl(text);
        } else {
            KEL_LOG_DEBUG(s_log, "QtQuickWebEngineView::shouldNavigate: page command refused");
        }
        return false;
    }
    if (!isPageScheme(url.scheme())) {
        return false;  // no other program is started from a page
    }
    if (newWindow) {
        openExternalLink(url);
        return false;
    }
    if (!isMainFrame || m_banner->isNavigationEnabled()) {
        return true;
    }
    if (leavesForBrowser(type)) {
        openExternalLink(url);
        return false;
    }
    return true;
}

void QtQuickWebEngineView::closeBanner() {
    if (IBannerEvents* sink = m_banner->events()) {
        sink->onBannerClose(m_banner);
    }
}

void QtQuickWebEngineView::onJavaScriptFinished(const QString& result) {
    // Answers come in the order the scripts ran; one whose time-out passed is dropped here.
    if (m_pending.empty()) {
        return;
    }
    const std::shared_ptr<CScriptAnswer> answer = m_pending.front();
    // Taken off the queue before it is answered, so code run by the answer already finds the next
    // entry at the front.
    m_pending.pop_front();
    answer->answer(fromQString(result));
}

bool QtQuickWebEngineView::onJavaScriptDialog(const QString& message, const QString& title,
                                              bool confirmation) {
    // The box belongs to the nearest form: the parent if it is one, else the top-level window.
    // Failing both, a temporary form is made, declared outside the branch so that it lives until
    // the box has returned.
    IForm* form = dynamic_cast<IForm*>(m_banner->getParent(true));
    if (form == nullptr) {
        form = dynamic_cast<IForm*>(m_banner->topLevelWindow(true));
    }
    std::unique_ptr<CQuickForm> temporary;
    if (form == nullptr) {
        temporary = std::make_unique<CQuickForm>();
        form = temporary.get();
    }
    // The page's own words: the boxes show their text as plain text, so a page can neither
    // format the client's box nor see its markup turned into entities.
    const CStringUtf8 text = fromQString(message);
    const CStringUtf8 caption = fromQString(title);
    if (confirmation) {
        return form->questionBox(text, caption);
    }
    form->infoBox(text, caption);
    return true;
}

// The description goes to the log and has no say in the result: the error is refused each time.
bool QtQuickWebEngineView::onCertificateError(const QString& description) {
    KEL_LOG_DEBUG(s_log, "WebEngineView::certificateError: ", description.toStdString(),
                  " rejected");
    return false;
}

}  // namespace Zevaz::scl
