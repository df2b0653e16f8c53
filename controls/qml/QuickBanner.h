#pragma once

#include <memory>

#include "controls/qml/QuickControl.h"
#include "controls/web/Banner.h"

namespace Zevaz::scl {

class QtQuickWebEngineView;

// The QML banner: a WebEngineView item with the widget banner's rules for pages.
class CQuickBanner : public CBannerImpl<CQuickControl> {
public:
    void createControl(IWindow* parent, const CPosition& position, int flags, int id) override;
    void setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) override;
    CStringUtf8 runJavaScript(const CStringUtf8& script) override;
    void navigate(const CStringUtf8& url) override;
    void grabImage(CImage& image) override;
    void postJavaScript(const CStringUtf8& script) override;
    // A QML banner keeps showing its page: there is no picture to stand in for it.
    void freeze(bool /*on*/) override {}
    bool isFrozen() const override { return false; }

    QtQuickWebEngineView* view() const;
};

// The host of QML banners: the QML type QtQuickWebEngineView.
class QtQuickWebEngineView : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickWebEngineView(CQuickBanner* owner) : QtQuickControl(owner), m_banner(owner) {}
    ~QtQuickWebEngineView() override;

    bool createItem(QObject* parent) override { return createKindItem(parent); }
    void updateImage() override {}
    // Runs a script and waits (in passes of event processing) for its result; empty when
    // none came, when the page loads, or when a wait of this host is already running.
    CStringUtf8 runJavaScriptAndWait(const CStringUtf8& script);

    Q_INVOKABLE bool shouldNavigate(const QUrl& url, int type, bool isMainFrame);
    Q_INVOKABLE void closeBanner();
    Q_INVOKABLE void onNewWindow() { m_newWindow = true; }
    Q_INVOKABLE void onJavaScriptFinished(const QString& result);
    Q_INVOKABLE bool onJavaScriptDialog(const QString& message, const QString& title,
                                        bool confirmation);
    // Certificate errors stop the page.
    Q_INVOKABLE bool onCertificateError(const QString& description);

private:
    CQuickBanner* m_banner;
    bool m_newWindow = false;
    bool m_waiting = false;
    CStringUtf8 m_result;
    // Cleared on destruction, so that a wait knows to stop.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Zevaz::scl
