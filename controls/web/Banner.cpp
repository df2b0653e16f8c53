#include "controls/web/Banner.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

#include "base/logging/Logger.h"
#include "controls/images/Image.h"
#include "controls/qml/QuickBanner.h"
#include "controls/text/QtText.h"
#include "controls/web/QtWebPage.h"

namespace Zevaz::scl {

namespace {

kel::base::logging::CLogger s_log("SCL.Banner");

IBannerEvents* g_fallback = nullptr;

std::vector<CStringUtf8>& roomHosts() {
    static std::vector<CStringUtf8> hosts;
    return hosts;
}

const char kNotFoundHead[] =
    "<html><head><meta charset=\"utf-8\"></head><body style=\"background: #000; color: #fff; "
    "margin: 0px; width: 100%; height: 100%; font-family: arial; font-size: 12px;\">"
    "<table width=\"100%\" height=\"100%\"><tr><td align=\"center\" valign=\"middle\">"
    "404 Not found. Press ESC to close this window";
const char kNotFoundTail[] = "</td></tr></table></body></html>";

// Runs a script in a banner on the next turn of the event loop, when it still exists. The
// refused command navigation may have counted as a load start, so no load state is awaited.
void runLater(IBanner* banner, const QString& script) {
    QPointer<QObject> object = banner->bannerWindow()->qtObject();
    QTimer::singleShot(0, [object, script] {
        if (auto* b = dynamic_cast<IBanner*>(IWindow::fromQObject(object))) {
            b->postJavaScript(fromQString(script));
        }
    });
}

bool startsWithNoCase(const QString& text, const char* prefix) {
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

}  // namespace

CStringUtf8 urlScheme(const CStringUtf8& url) {
    const QString text = toQString(url);
    const int end = text.indexOf(QLatin1String("://"));
    if (end <= 0) {
        return {};
    }
    const QString scheme = text.left(end);
    for (const QChar c : scheme) {
        if (!c.isLetter()) {
            return {};
        }
    }
    return fromQString(scheme.toLower());
}

std::unique_ptr<IBanner> IBanner::create(int kind) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetBanner>();
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickBanner>();
    }
    return nullptr;
}

IBanner::IBanner() : m_notFoundHead(kNotFoundHead), m_notFoundTail(kNotFoundTail) {}

void IBanner::setFallbackEvents(IBannerEvents* sink) {
    g_fallback = sink;
}

void IBanner::setRoomHosts(std::vector<CStringUtf8> hosts) {
    roomHosts() = std::move(hosts);
}

bool IBanner::isTrustedCommandSource(const QUrl& pageUrl) {
    const QString scheme = pageUrl.scheme().toLower();
    if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc")) {
        return true;  // the skin's own pages
    }
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        return false;
    }
    const QString host = pageUrl.host().toLower();
    for (const CStringUtf8& room : roomHosts()) {
        if (!host.isEmpty() && host == toQString(room).toLower()) {
            return true;
        }
    }
    return false;
}

void IBanner::setStartPage(const CStringUtf8& path) {
    m_startPage = path;
    loadStartPage();
}

void IBanner::loadStartPage() {
    m_startPagePending = true;
    IWindow* w = bannerWindow();
    if (!m_url.isEmpty()) {
        w->setTimer(kUrlTimer, 60000, false);
    }
    if (m_startPage.isEmpty()) {
        return;
    }
    if (!urlScheme(m_startPage).isEmpty()) {
        navigate(m_startPage);
        return;
    }
    CStringUtf8 address("file://");
    if (toQString(m_startPage).startsWith(QLatin1Char('/')) == false) {
        address.append("/");
    }
    address.append(m_startPage);
    navigate(address);
}

void IBanner::scheduleUrl() {
    if (urlScheme(m_url).isEmpty()) {
        return;
    }
    QString url = toQString(m_url);
    if (!url.contains(QLatin1String("webview=true"))) {
        url += url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
        url += QLatin1String("webview=true");
        m_url = fromQString(url);
    }
    bannerWindow()->setTimer(kUrlTimer, m_startPagePending ? 500 : 100, false);
}

bool IBanner::checkLocalFile(const CStringUtf8& url) {
    const QUrl address(toQString(url));
    if (!address.isLocalFile() || QFileInfo::exists(address.toLocalFile())) {
        return true;
    }
    CStringUtf8 page = m_notFoundHead;
    page.append(m_notFoundTail);
    setHtml(page, CStringUtf8());
    return false;
}

bool IBanner::handleCustomUrl(IBanner* banner, const CStringUtf8& url, IBannerEvents* sink,
                              bool mayReadClipboard) {
    if (urlScheme(url) != CStringUtf8("zevaz")) {
        return false;
    }
    const QString text = toQString(url);
    const QUrl parsed(text);
    QString command = (parsed.isValid() ? parsed.toDisplayString() : text).mid(8);
    while (command.endsWith(QLatin1Char('/'))) {
        command.chop(1);
    }
    // The command's name only: its arguments and query may be private (clipboard text,
    // tokens, a new account's password).
    KEL_LOG_DEBUG(
        s_log, "IBanner::handleCustomUrl: ",
        command.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('?'), 0, 0).toStdString());
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (startsWithNoCase(command, "copy-to-clipboard")) {
        const int slash = command.indexOf(QLatin1Char('/'));
        const QString copied = slash < 0 ? QString() : command.mid(slash + 1);
        if (!copied.isEmpty()) {
            clipboard->setText(copied);
        }
    } else if (startsWithNoCase(command, "paste-from-clipboard")) {
        if (banner != nullptr && !clipboard->text().isEmpty()) {
            runLater(banner, QStringLiteral("document.execCommand( \"paste\" );"));
        }
    } else if (startsWithNoCase(command, "get-clipboard-text")) {
        if (!mayReadClipboard) {
            KEL_LOG_DEBUG(s_log, "IBanner::handleCustomUrl: clipboard request refused");
        } else if (banner != nullptr && !clipboard->text().isEmpty()) {
            // JSON, so that no clipboard text can end the string and run as script.
            const QJsonObject data{{QStringLiteral("text"), clipboard->text()}};
            const QString json =
                QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
            runLater(banner,
                     QStringLiteral("zevazWidgets.send( 'clipboard-text', %1 );").arg(json));
        }
    } else {
        const CStringUtf8 word = fromQString(command);
        const bool handled = sink != nullptr && sink->onBannerEvent(banner, word);
        if (!handled && g_fallback != nullptr) {
            g_fallback->onBannerEvent(banner, word);
        }
    }
    return true;
}

std::shared_ptr<CScriptAnswer> CScriptAnswer::start(ScriptResult done, std::shared_ptr<bool> alive,
                                                    int timeoutMs) {
    auto answer = std::make_shared<CScriptAnswer>();
    answer->m_done = std::move(done);
    answer->m_bannerAlive = std::move(alive);
    QTimer::singleShot(std::max(0, timeoutMs), QCoreApplication::instance(),
                       [answer] { answer->answer(CStringUtf8()); });
    return answer;
}

void CScriptAnswer::answer(const CStringUtf8& text) {
    if (m_answered) {
        return;
    }
    m_answered = true;
    const ScriptResult done = std::move(m_done);
    m_done = nullptr;
    if (done && m_bannerAlive && *m_bannerAlive) {
        done(text);
    }
}

CWidgetBanner::CWidgetBanner() = default;

CWidgetBanner::~CWidgetBanner() {
    *m_bannerAlive = false;
    m_events = nullptr;
    CWidgetBanner::destroyWindow();
}

QWebEngineView* CWidgetBanner::view() const {
    return qobject_cast<QWebEngineView*>(qtObject());
}

void CWidgetBanner::createControl(IWindow* parent, const CPosition& position, int flags, int id) {
    m_showScrollBars = (flags & kScrollBarsFlag) != 0;
    CControlState state = saveState(flags);
    m_watcher.reset();
    auto* webView = new QWebEngineView(parent != nullptr ? parent->qtWidget() : nullptr);
    webView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    recreate(webView, id, state);
    if (!isCreated()) {
        return;
    }
    m_watcher = std::make_unique<QtWebViewEventWatcher>(this);
    QWebEngineSettings* s = webView->page()->settings();
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // Local pages reach neither other files nor the network; plug-ins stay off.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, true);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    s->setAttribute(QWebEngineSettings::WebGLEnabled, true);
    s->setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, true);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, m_showScrollBars);
    webView->page()->setBackgroundColor(Qt::transparent);
    webView->setContextMenuPolicy(Qt::NoContextMenu);
    webView->setAcceptDrops(false);
    setPosition(position);
}

void CWidgetBanner::destroyWindow() {
    m_watcher.reset();
    CBannerImpl<CWidgetControl>::destroyWindow();
}

void CWidgetBanner::setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) {
    if (QWebEngineView* v = view()) {
        v->setHtml(toQString(html), QUrl(toQString(baseUrl)));
    }
}

void CWidgetBanner::runJavaScriptAsync(const CStringUtf8& script, ScriptResult done) {
    const std::shared_ptr<CScriptAnswer> answer =
        CScriptAnswer::start(std::move(done), m_bannerAlive, m_scriptTimeoutMs);
    QWebEngineView* v = view();
    if (v == nullptr || v->page() == nullptr || !m_watcher || !m_watcher->isLoaded()) {
        // Never answered from inside the call: the caller may still be setting up.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [answer] { answer->answer(CStringUtf8()); });
        return;
    }
    v->page()->runJavaScript(toQString(script), [answer](const QVariant& value) {
        answer->answer(value.isValid() && !value.isNull() ? fromQString(value.toString())
                                                          : CStringUtf8());
    });
}

void CWidgetBanner::postJavaScript(const CStringUtf8& script) {
    QWebEngineView* v = view();
    if (m_watcher) {
        m_watcher->runWhenLoaded(toQString(script));
    } else if (v != nullptr && v->page() != nullptr) {
        v->page()->runJavaScript(toQString(script));
    }
}

void CWidgetBanner::navigate(const CStringUtf8& url) {
    QWebEngineView* v = view();
    if (v == nullptr || !checkLocalFile(url)) {
        return;
    }
    const QUrl address(toQString(url));
    if (v->url().isEmpty()) {
        v->setUrl(address);
    } else {
        v->load(address);
    }
}

void CWidgetBanner::grabImage(CImage& image) {
    QWebEngineView* v = view();
    QWidget* render = v != nullptr ? v->focusProxy() : nullptr;
    if (render == nullptr) {
        return;
    }
    QImage picture = render->grab().toImage();
    if (picture.format() != QImage::Format_ARGB32) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        // Pure black is what the engine leaves where the page drew nothing.
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if ((line[x] & 0x00FFFFFF) == 0) {
                    line[x] = 0;
                }
            }
        }
    }
    image.setPixmap(QPixmap::fromImage(picture));
}

void CWidgetBanner::freeze(bool on) {
    if (!on) {
        if (isHidden()) {
            show(true);
        }
        m_picture.reset();
        return;
    }
    if (!isFrozen()) {
        CImage picture;
        grabImage(picture);
        QWidget* parentWidget = qtWidget() != nullptr ? qtWidget()->parentWidget() : nullptr;
        if (!picture.isNull() && parentWidget != nullptr) {
            auto* label = new QLabel(parentWidget);
            label->setPixmap(picture.pixmap());
            m_picture = std::make_unique<CWidgetControl>();
            CControlState state = m_picture->saveState(0);
            m_picture->recreate(label, -777, state);
            m_picture->setScaling(m_scaling);
            m_picture->setScalingAlt(m_scalingAlt);
            m_picture->setPosition(position());
            m_picture->stackUnder(this);
        }
    }
    show(false);
}

bool CWidgetBanner::isFrozen() const {
    return m_picture != nullptr && m_picture->isCreated();
}

}  // namespace Zevaz::scl
