#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWebEnginePage>

class QWidget;

namespace Zevaz::forms {

// A game report is the server's HTML: it is shown without scripts, without the client's web
// channel or "zevaz" commands, and it cannot navigate; only http and https links leave, to the
// system's browser.
bool openReportLinkExternally(const QUrl& url);

// The web engine's page for reports.
class CReportWebPage : public QWebEnginePage {
    Q_OBJECT

public:
    explicit CReportWebPage(QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType /*type*/) override { return nullptr; }
};

// The text-browser form of the view: no resource is fetched, links go through the same rule.
class CReportTextBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit CReportTextBrowser(QWidget* parent);
    QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return {}; }
};

// The view widget in parent: the web engine unless the text browser was chosen (tests).
QWidget* createReportView(QWidget* parent);
void setReportViewHtml(QWidget* view, const QString& html);
void setReportViewUsesWebEngine(bool on);

}  // namespace Zevaz::forms
