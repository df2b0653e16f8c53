#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QWebEnginePage>

namespace Zevaz::scl {

class CWidgetBanner;

// A navigation of this type (link, back or forward, other) leaves a banner that does
// not navigate for the system's browser.
bool leavesForBrowser(int type);
// Schemes the engine shows itself; any other leaves the client for another program.
bool isPageScheme(const QString& scheme);

// The page of a widget banner: filters navigation, keeps "zevaz://" commands to the main
// frame of trusted pages, makes pop-up pages, shows alerts as the client's boxes and
// refuses pages whose certificate does not verify.
class QtWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    QtWebPage(CWidgetBanner* banner, QObject* parent, bool newWindow);
    ~QtWebPage() override;

    // Tests only: PEM certificates of authorities trusted besides the system's; empty (the
    // default) trusts none.
    static void setTestTrustedAuthorities(const QByteArray& pem);

public slots:
    void onWindowCloseRequested();

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool certificateError(const QWebEngineCertificateError& error) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    CWidgetBanner* banner() const;
    int showBox(const QUrl& securityOrigin, const QString& message, bool question);

    QPointer<QObject> m_view;
    bool m_newWindow;
};

// Installs the first page of a banner's view, follows its loads and notes when the player
// last acted on it (clicks and keys), which some page commands require.
class QtWebViewEventWatcher : public QObject {
    Q_OBJECT
public:
    // Scripts kept for a page that loads; past it the oldest is dropped.
    static constexpr int kMaxPendingScripts = 64;

    explicit QtWebViewEventWatcher(CWidgetBanner* banner);
    ~QtWebViewEventWatcher() override;

    bool isLoaded() const { return m_loaded; }
    bool hasRecentUserGesture() const;
    // A page command's navigation never loads: the page stays as loaded as it was, so that
    // the scripts that answer the command can run.
    void onCommandNavigation() { m_loaded = m_loadedBeforeStart; }
    // A script that answers the page waits for the page's load to end: the page's own load
    // start can arrive after the command it sent, and a script run meanwhile would be lost.
    void runWhenLoaded(const QString& script);

public slots:
    void onLoadStart();
    void onLoadFinish(bool ok);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWidgetBanner* m_banner;
    bool m_loaded = false;
    bool m_loadedBeforeStart = false;
    QElapsedTimer m_lastGesture;
    QStringList m_pending;
    bool m_droppedLogged = false;
};

}  // namespace Zevaz::scl
