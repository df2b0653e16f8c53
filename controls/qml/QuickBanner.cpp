#include "controls/qml/QuickBanner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQuickItem>
#include <QTextDocument>
#include <QThread>

#include "controls/form/QuickForm.h"
#include "controls/text/QtText.h"
#include "controls/web/ExternalLinkHook.h"
#include "controls/web/QtWebPage.h"

namespace Zevaz::scl {

namespace {
constexpr int kScriptPasses = 250;
constexpr int kScriptPassMs = 20;
}  // namespace

QtQuickWebEngineView* CQuickBanner::view() const {
    return static_cast<QtQuickWebEngineView*>(m_host.get());
}

void CQuickBanner::createControl(IWindow* parent, const CPosition& position, int flags, int id) {
    m_showScrollBars = (flags & kScrollBarsFlag) != 0;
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

CStringUtf8 CQuickBanner::runJavaScript(const CStringUtf8& script) {
    return isCreated() ? view()->runJavaScriptAndWait(script) : CStringUtf8();
}

void CQuickBanner::postJavaScript(const CStringUtf8& script) {
    if (QQuickItem* i = item()) {
        QMetaObject::invokeMethod(i, "performJavaScript", Qt::DirectConnection,
                                  Q_ARG(QVariant, toQString(script)));
    }
}

void CQuickBanner::navigate(const CStringUtf8& url) {
    QQuickItem* i = item();
    if (i != nullptr && checkLocalFile(url)) {
        i->setProperty("url", QUrl(toQString(url), QUrl::TolerantMode));
    }
}

void CQuickBanner::grabImage(CImage& image) {
    renderTo(image, CPoint(0, 0));
}

QtQuickWebEngineView::~QtQuickWebEngineView() {
    *m_alive = false;
}

CStringUtf8 QtQuickWebEngineView::runJavaScriptAndWait(const CStringUtf8& script) {
    QQuickItem* i = m_item.data();
    if (i == nullptr || m_waiting || i->property("loading").toBool()) {
        return {};
    }
    m_waiting = true;
    m_result = CStringUtf8();
    const bool invoked = QMetaObject::invokeMethod(i, "performJavaScript", Qt::DirectConnection,
                                                   Q_ARG(QVariant, toQString(script)));
    // The banner or its item may go while events run: both are checked after each pass.
    const std::shared_ptr<bool> alive = m_alive;
    for (int pass = 0; invoked && pass < kScriptPasses; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!*alive) {
            return {};
        }
        if (!m_waiting || m_item.isNull()) {
            break;
        }
        QThread::msleep(kScriptPassMs);
    }
    const bool arrived = !m_waiting;
    m_waiting = false;
    return arrived ? m_result : CStringUtf8();
}

bool QtQuickWebEngineView::shouldNavigate(const QUrl& url, int type, bool isMainFrame) {
    const bool newWindow = m_newWindow;
    m_newWindow = false;
    const CStringUtf8 text = fromQString(url.toString());
    if (urlScheme(text) == CStringUtf8("zevaz")) {
        // Commands come from the main frame of the skin's or the room's own pages only.
        const QUrl pageUrl = m_item.isNull() ? QUrl() : m_item->property("url").toUrl();
        if (isMainFrame && IBanner::isTrustedCommandSource(pageUrl)) {
            m_banner->handleUrl(text);
        } else {
            qDebug() << "QtQuickWebEngineView::shouldNavigate: page command refused";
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
    if (m_waiting) {
        m_waiting = false;
        m_result = fromQString(result);
    }
}

bool QtQuickWebEngineView::onJavaScriptDialog(const QString& message, const QString& title,
                                              bool confirmation) {
    IForm* form = dynamic_cast<IForm*>(m_banner->getParent(true));
    if (form == nullptr) {
        form = dynamic_cast<IForm*>(m_banner->topLevelWindow(true));
    }
    std::unique_ptr<CQuickForm> temporary;
    if (form == nullptr) {
        temporary = std::make_unique<CQuickForm>();
        form = temporary.get();
    }
    // The page's text as plain text, so that a page cannot format the client's box.
    const CStringUtf8 text = fromQString(Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
    const CStringUtf8 caption = fromQString(title);
    if (confirmation) {
        return form->questionBox(text, caption);
    }
    form->infoBox(text, caption);
    return true;
}

bool QtQuickWebEngineView::onCertificateError(const QString& description) {
    qDebug() << "WebEngineView::certificateError:" << description << "rejected";
    return false;
}

}  // namespace Zevaz::scl
