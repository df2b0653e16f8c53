#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "controls/control/Control.h"

class QUrl;
class QWebEngineView;

namespace Zevaz::scl {

class IBanner;
class QtWebViewEventWatcher;

// What the owner of a banner hears from its page; never owned by the banner.
class IBannerEvents {
public:
    virtual ~IBannerEvents() = default;
    // The page asked to close its window.
    virtual void onBannerClose(IBanner* /*banner*/) {}
    // A page command ("zevaz://" link); true when handled.
    virtual bool onBannerEvent(IBanner* /*banner*/, const CStringUtf8& /*command*/) {
        return false;
    }
};

// The scheme of an address: the letters before the first "://", lower case; else empty.
CStringUtf8 urlScheme(const CStringUtf8& url);

// What a script of a page answered, as text; the empty text when it gave no answer.
using ScriptResult = std::function<void(const CStringUtf8&)>;

// One script's answer: handed on once, on the GUI thread, as the page's text or the empty
// text at the time-out, whichever comes first; dropped unheard once its banner is gone.
class CScriptAnswer {
public:
    // Arms the time-out at once.
    static std::shared_ptr<CScriptAnswer> start(ScriptResult done, std::shared_ptr<bool> alive,
                                                int timeoutMs);
    void answer(const CStringUtf8& text);
    bool isAnswered() const { return m_answered; }

private:
    ScriptResult m_done;
    std::shared_ptr<bool> m_bannerAlive;
    bool m_answered = false;
};

// An embedded web page inside a form.
class IBanner {
public:
    static constexpr int kScrollBarsFlag = 0x400;
    static constexpr int kUrlTimer = 10;
    static constexpr int kScriptTimeoutMs = 5000;

    // Kind 0 a widget banner, kind 1 a QML one; null for any other kind.
    static std::unique_ptr<IBanner> create(int kind);

    virtual ~IBanner() { *m_bannerAlive = false; }
    virtual void createControl(IWindow* parent, const CPosition& position, int flags, int id) = 0;
    virtual void setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) = 0;
    // Runs a script and hands its result to done later (see CScriptAnswer): the empty text
    // when the page is not loaded, gives no value or does not answer within the script
    // time-out. Nothing waits for the page: a banner has no waiting form.
    virtual void runJavaScriptAsync(const CStringUtf8& script, ScriptResult done) = 0;
    void setScriptTimeout(int ms) { m_scriptTimeoutMs = ms; }
    int scriptTimeout() const { return m_scriptTimeoutMs; }
    virtual void navigate(const CStringUtf8& url) = 0;
    virtual void grabImage(CImage& image) = 0;
    // Runs a script without waiting for its result (the clipboard answers); while the page
    // still loads, once it has loaded.
    virtual void postJavaScript(const CStringUtf8& script) = 0;

    void setStartPage(const CStringUtf8& path);
    void loadStartPage();
    void scheduleUrl();
    // False (and the built-in "not found" page shown) for a local file that does not exist.
    bool checkLocalFile(const CStringUtf8& url);
    virtual void freeze(bool on) = 0;
    virtual bool isFrozen() const = 0;

    // True for every "zevaz" address, handled or not; false for any other, which the page
    // navigates to as usual. The clipboard is read for the page only when the caller has
    // seen the player act on a trusted page.
    static bool handleCustomUrl(IBanner* banner, const CStringUtf8& url, IBannerEvents* sink,
                                bool mayReadClipboard = false);
    bool handleUrl(const CStringUtf8& url, bool mayReadClipboard = false) {
        return handleCustomUrl(this, url, m_events, mayReadClipboard);
    }
    static void setFallbackEvents(IBannerEvents* sink);
    // The room's own hosts: besides local pages, only their pages may send commands.
    static void setRoomHosts(std::vector<CStringUtf8> hosts);
    static bool isTrustedCommandSource(const QUrl& pageUrl);

    IBannerEvents* events() const { return m_events; }
    void setEvents(IBannerEvents* sink) { m_events = sink; }
    const CStringUtf8& startPage() const { return m_startPage; }
    const CStringUtf8& url() const { return m_url; }
    void setUrl(const CStringUtf8& url) { m_url = url; }
    const CStringUtf8& baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const CStringUtf8& url) { m_baseUrl = url; }
    const CStringUtf8& configuredUrl() const { return m_configuredUrl; }
    void setConfiguredUrl(const CStringUtf8& url) { m_configuredUrl = url; }
    std::vector<std::pair<CStringUtf8, CStringUtf8>>& urlParameters() { return m_urlParameters; }
    const CStringUtf8& urlOptionsKey() const { return m_urlOptionsKey; }
    void setUrlOptionsKey(const CStringUtf8& key) { m_urlOptionsKey = key; }
    bool isStartPagePending() const { return m_startPagePending; }
    // The message page a banner shows in place of a page: its beginning and its end.
    const CStringUtf8& messagePageHead() const { return m_notFoundHead; }
    const CStringUtf8& messagePageTail() const { return m_notFoundTail; }
    bool showsScrollBars() const { return m_showScrollBars; }
    bool isNavigationEnabled() const { return m_enableNavigation; }
    void setNavigationEnabled(bool on) { m_enableNavigation = on; }

    virtual IWindow* bannerWindow() = 0;
    // Expires when the banner goes: a caller that ran a nested event loop checks it before it
    // uses the banner again.
    std::weak_ptr<bool> aliveFlag() const { return m_bannerAlive; }

protected:
    IBanner();

    CStringUtf8 m_startPage;
    CStringUtf8 m_url;
    CStringUtf8 m_baseUrl;
    CStringUtf8 m_configuredUrl;
    std::vector<std::pair<CStringUtf8, CStringUtf8>> m_urlParameters;
    CStringUtf8 m_urlOptionsKey;
    CStringUtf8 m_notFoundHead;
    CStringUtf8 m_notFoundTail;
    bool m_startPagePending = false;
    bool m_showScrollBars = false;
    bool m_enableNavigation = false;
    int m_scriptTimeoutMs = kScriptTimeoutMs;
    IBannerEvents* m_events = nullptr;
    // Cleared when the banner goes (first thing in each kind's destructor), so that no
    // script's answer is handed on after it.
    std::shared_ptr<bool> m_bannerAlive = std::make_shared<bool>(true);
};

// The shared part of the banner over a control base.
template <typename Base>
class CBannerImpl : public IBanner, public Base {
public:
    IWindow* bannerWindow() override { return this; }
    void setFont(const CFontInfo& /*font*/) override {}
    void setText(const CStringUtf8& /*text*/) override {}
    void getText(CStringUtf8& text) const override { text = CStringUtf8(); }
    bool preferredSize(CSize& size) override {
        size = CSize(Base::position().w, Base::position().h);
        return true;
    }
    void onTimer(CTimer* timer) override {
        if (timer->id() != kUrlTimer) {
            Base::onTimer(timer);
            return;
        }
        m_startPagePending = false;
        Base::killTimer(kUrlTimer);
        navigate(m_url);
    }
    void recreate(QObject* object, int id, CControlState& state) override {
        Base::recreate(object, id, state);
        if (m_startPagePending) {
            loadStartPage();
        }
    }
    void destroyWindow() override {
        Base::killTimer(kUrlTimer);
        Base::destroyWindow();
    }
};

// The widget banner over a web view.
class CWidgetBanner : public CBannerImpl<CWidgetControl> {
public:
    CWidgetBanner();
    ~CWidgetBanner() override;

    void createControl(IWindow* parent, const CPosition& position, int flags, int id) override;
    void setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) override;
    void runJavaScriptAsync(const CStringUtf8& script, ScriptResult done) override;
    void navigate(const CStringUtf8& url) override;
    void grabImage(CImage& image) override;
    void postJavaScript(const CStringUtf8& script) override;
    void freeze(bool on) override;
    bool isFrozen() const override;
    void destroyWindow() override;
    QString updateStyle() override { return {}; }

    QWebEngineView* view() const;
    QtWebViewEventWatcher* watcher() const { return m_watcher.get(); }

private:
    std::unique_ptr<QtWebViewEventWatcher> m_watcher;
    std::unique_ptr<CWidgetControl> m_picture;
};

}  // namespace Zevaz::scl
