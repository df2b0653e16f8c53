#include "loader/window/LoaderMainWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QWidget>

#include <exception>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "controls/static/QtCustomLabel.h"
#include "controls/timers/Timers.h"
#include "services/common/QtText.h"
#include "services/common/WaitCursor.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Forms.LoaderMainWindow");

// Captions and question titles are the product's name, not translated.
constexpr const char* kCaption = "Vostra Zevaz";
constexpr const char* kOperationFailed = "error-message.operation-failed";
constexpr int kClosingInterval = 100;

gui::CResLoader& skinLoader() {
    return gui::CClientSkinsManager::instance().resLoader();
}

}  // namespace

CLoaderMainWindow::CLoaderMainWindow(CLoaderEnvironment environment, QEventLoop* quitLoop)
    : m_environment(std::move(environment)),
      m_quitLoop(quitLoop),
      m_cancelButton(this, false, false),
      m_progressBar(1),  // horizontal
      m_session(*m_environment.client, m_environment.folders, makeHooks()) {
    m_session.thread().setPollInterval(m_environment.pollInterval);
}

CLoaderMainWindow::~CLoaderMainWindow() {
    // Calls the thread makes from now on find no window: reports are dropped and decisions
    // answered 0, so the thread ends; the session keeps serving them until it has.
    m_session.cancel();
    destroyWindow();
}

cc::CLoaderSession::CHooks CLoaderMainWindow::makeHooks() {
    cc::CLoaderSession::CHooks hooks;
    hooks.ask = [this](const CStringUtf8& text) { return ask(text); };
    hooks.show = [this](const cc::CProgressDisplay& display) { showProgress(display); };
    hooks.translate = [this](const CStringUtf8& key) { return getString(key); };
    hooks.loadServers = m_environment.loadServers;
    if (!hooks.loadServers) {
        const CStringUtf8 manifest = m_environment.folders.contentFolder + cc::kManifestName;
        hooks.loadServers = [manifest] {
            return cc::loadServerList(manifest, cc::CAppSettings().getByteArray(cc::kInfoDataKey));
        };
    }
    hooks.startRestart = m_environment.startRestart;
    hooks.passFinished = [this](const cc::CProgressStep& step) { onPassFinished(step); };
    hooks.alive = [this] { return isCreated(); };
    hooks.finished = [this](int /*exitCode*/) { onThreadEnded(); };
    hooks.launchAtEnd = false;  // the closing timer starts the client
    return hooks;
}

CGlobalStrings* CLoaderMainWindow::skinStrings() const {
    return &gui::CClientSkinsManager::instance().strings();
}

void CLoaderMainWindow::setObject(QObject* object, int id) {
    scl::CWidgetForm::setObject(object, id);
    if (object != nullptr && !m_setUp) {
        m_setUp = true;
        setupAndStart();
    }
}

void CLoaderMainWindow::setupAndStart() {
    try {
        setBorderless();
        createControls();
        if (!isDialog()) {
            if (auto* main = qobject_cast<QMainWindow*>(qtObject()))
                if (QWidget* central = main->centralWidget())
                    central->lower();
        }
        placeOnScreen();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "The loader window could not be laid out: ", e.what());
        warningBox(getString(e.what()), kCaption);
        closeForm(-1);
        return;
    }
    m_session.start();
    m_threadStarted = true;
    stateText(0, 0);
}

void CLoaderMainWindow::createControls() {
    gui::CResLoader& loader = skinLoader();
    const CStringUtf8 layout = kLayoutPath;
    loader.loadFormBackground(layout, this);
    scl::CPosition frame;
    if (loader.loadRect(layout, frame))
        setClientSize(frame.w, frame.h);
    try {
        loader.createStatic(this, -1, layout + "/bg-logo", 0, CStringUtf8(), &m_logo);
    } catch (const kel::base::xml::EXmlException&) {
        // The logo is optional.
    }
    setText(kCaption);
    loader.createStatic(this, -1, layout + "/label", 0, getString("dlg.loader-main.initializing"),
                        &m_statusLabel);
    // A failure text can carry what a server sent: never read as markup.
    if (QLabel* label = m_statusLabel.label())
        label->setTextFormat(Qt::PlainText);
    try {
        loader.createStatic(this, -1, layout + "/progressbar-bg", 0, CStringUtf8(),
                            &m_progressBackground);
    } catch (const kel::base::xml::EXmlException&) {
        // The bar's background is optional.
    }
    loader.createProgressBar(this, kProgressBarId, layout + "/progressbar", 0, &m_progressBar);
    barWindow().stackUnder(&m_statusLabel.window());
    if (m_progressBackground.window().isCreated())
        m_progressBackground.window().stackUnder(&barWindow());
    loader.createButton(this, kCancelButtonId, layout + "/button", 3,
                        getString("common-string.button.cancel"), &m_cancelButton, CStringUtf8(),
                        true);
}

void CLoaderMainWindow::showProgress(const cc::CProgressDisplay& display) {
    if (display.setLabel && m_statusLabel.window().isCreated())
        m_statusLabel.window().setText(display.label);
    if (display.setBar && barWindow().isCreated()) {
        m_progressBar.setMinimum(0);
        m_progressBar.setMaximum(display.maximum);
        m_progressBar.setValue(display.value);
    }
}

void CLoaderMainWindow::stateText(std::size_t index, std::int32_t count) {
    m_session.stateText(index, count);
}

bool CLoaderMainWindow::ask(const CStringUtf8& text) {
    return isCreated() && questionBox(text, kCaption);
}

void CLoaderMainWindow::onPassFinished(const cc::CProgressStep& step) {
    closeChildDialogs();
    if (step.state == cc::updateFailed)
        return;  // the retry decision follows; without a new pass the failure stays shown
    if (step.state == cc::updateCanceled && !step.message.isEmpty()) {
        // The version error: its text is the question, shown as it comes.
        if (questionBox(step.message, kCaption))
            scl::openExternalUrl(m_environment.webSiteUrl);
    }
    setTimer(kClosingTimer, kClosingInterval, true);
}

void CLoaderMainWindow::onThreadEnded() {
    if (!isCreated() || m_launchDone || m_session.holder().step(0).state != cc::updateFailed)
        return;
    // No pass is left to run: the player learns what went wrong and what happens now, and is
    // never left before a window that waits for nothing.
    m_endAfterFailure = true;
    cc::CProgressDisplay display = cc::progressDisplay(
        m_session.holder(), 0, 0, [this](const CStringUtf8& key) { return getString(key); });
    display.label =
        display.label + getString(cc::isClientInstalled(m_environment.folders.applicationFolder)
                                      ? "dlg.loader-main.starting-installed"
                                      : "dlg.loader-main.closing-without-client");
    display.setLabel = true;
    showProgress(display);
    closeChildDialogs();
    setTimer(kClosingTimer, m_environment.failureShowMs, true);
}

bool CLoaderMainWindow::canClose(int code) {
    if (code == -1)
        return true;
    questionBoxAsync(getString("dlg.loader-main.confirm-cancel"), kCaption,
                     [this](int answer, bool) {
                         if (answer != scl::kModalYes)
                             return;
                         m_endAfterFailure = false;  // the player ends it: no client
                         m_session.cancel();
                         setTimer(kClosingTimer, kClosingInterval, true);
                     });
    return false;
}

void CLoaderMainWindow::onClose(int code) {
    scl::CWidgetForm::onClose(code);
    if (m_quitLoop != nullptr)
        m_quitLoop->quit();
    else
        QCoreApplication::quit();
}

void CLoaderMainWindow::onButtonClicked(scl::IButton* button) {
    if (button != nullptr && button->window().controlId() == kCancelButtonId)
        closeForm(kCancelButtonId);
}

void CLoaderMainWindow::onTimer(scl::CTimer* timer) {
    if (timer->id() != kClosingTimer) {
        scl::CWidgetForm::onTimer(timer);
        return;
    }
    killTimer(kClosingTimer);
    const bool done = m_session.holder().step(0).state == cc::updateDone;
    if (m_launchDone || (!done && !m_endAfterFailure)) {
        closeForm(-1);
        return;
    }
    // The launch runs once; the next tick closes. A flag of the window's own marks it, so
    // that the update thread, which may still read step 0, never sees a changed state.
    m_launchDone = true;
    try {
        // A started restart helper starts the client itself once the files are in place; after
        // a failure the installed client starts, when there is one.
        if (done ? !m_session.thread().isRestartStarted()
                 : cc::isClientInstalled(m_environment.folders.applicationFolder))
            launchClient();
    } catch (const std::exception& e) {
        closeChildDialogs();
        warningBox(getString(e.what()), getString("dlg.messagebox-caption.error"));
    }
    setTimer(kClosingTimer, kClosingInterval, true);
}

void CLoaderMainWindow::launchClient() {
    if (m_environment.releaseInstance)
        m_environment.releaseInstance();
    cc::CWaitCursor cursor;
    if (cc::launchClient(m_environment.folders.applicationFolder, m_environment.startClient))
        return;
    if (m_environment.retakeInstance) {
        const QWidget* widget = qtWidget();
        m_environment.retakeInstance(widget != nullptr ? static_cast<quintptr>(widget->winId())
                                                       : 0);
    }
    throw kel::base::ELogicError(kOperationFailed);
}

}  // namespace Zevaz::forms
