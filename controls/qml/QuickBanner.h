#pragma once

#include <deque>
#include <memory>

#include "controls/qml/QuickControl.h"
#include "controls/web/Banner.h"

namespace Zevaz::scl {

class QtQuickWebEngineView;

// The QML banner: a WebEngineView item with the widget banner's rules for pages.
class CQuickBanner : public CBannerImpl<CQuickControl> {
public:
    CQuickBanner() = default;
    ~CQuickBanner() override { *m_bannerAlive = false; }
    void createControl(IWindow* parent, const CPosition& position, int flags, int id) override;
    void setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) override;
    void runJavaScriptAsync(const CStringUtf8& script, ScriptResult done) override;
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
    // Runs a script; its answer (see CScriptAnswer) is empty while the page loads. The item
    // answers its scripts in order.
    void runJavaScript(const CStringUtf8& script, const std::shared_ptr<CScriptAnswer>& answer);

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
    std::deque<std::shared_ptr<CScriptAnswer>> m_pending;
};

}  // namespace Zevaz::scl
