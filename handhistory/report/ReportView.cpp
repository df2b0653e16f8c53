/*
 * Builds the widget that shows a report's HTML and decides where its links lead. createReportView
 * makes a web engine view or a plain text browser, depending on a switch, and setReportViewHtml
 * finds out which of the two it was given. In both, a clicked link goes to
 * openReportLinkExternally and the view keeps its page.
 */
#include "handhistory/report/ReportView.h"

#include <QWebEngineSettings>
#include <QWebEngineView>

#include "controls/hyperlink/ExternalUrl.h"

namespace Zevaz::forms {

namespace {

// Read when a view is created, so a change leaves open views as they are.
bool g_useWebEngine = true;

}  // namespace

bool openReportLinkExternally(const QUrl& url) {
    return scl::openExternalUrl(url);
}

CReportWebPage::CReportWebPage(QObject* parent) : QWebEnginePage(parent) {
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

bool CReportWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                             bool isMainFrame) {
    if (type == NavigationTypeLinkClicked) {
        openReportLinkExternally(url);
        return false;
    }
    // Only the document the client set itself is loaded.
    const QString scheme = url.scheme().toLower();
    // setHtml loads its text as a data URL, so that scheme must pass or the report itself would
    // not appear. Frames inside the page are refused whatever their scheme.
    return isMainFrame && (type == NavigationTypeTyped || type == NavigationTypeOther) &&
           (scheme == QLatin1String("data") || scheme == QLatin1String("about"));
}

CReportTextBrowser::CReportTextBrowser(QWidget* parent) : QTextBrowser(parent) {
    // With this off the browser follows no link itself but still emits anchorClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [](const QUrl& url) { openReportLinkExternally(url); });
}

QWidget* createReportView(QWidget* parent) {
    if (!g_useWebEngine)
        return new CReportTextBrowser(parent);
    auto* view = new QWebEngineView(parent);
    view->setPage(new CReportWebPage(view));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    return view;
}

// Any other widget, or null, is ignored. The empty base URL gives relative addresses nothing to
// resolve against.
void setReportViewHtml(QWidget* view, const QString& html) {
    if (auto* browser = qobject_cast<QTextBrowser*>(view))
        browser->setHtml(html);
    else if (auto* web = qobject_cast<QWebEngineView*>(view))
        web->setHtml(html, QUrl());
}

void setReportViewUsesWebEngine(bool on) {
    g_useWebEngine = on;
}

}  // namespace Zevaz::forms
