#pragma once

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "controls/form/WidgetForm.h"
#include "controls/progress/ProgressBar.h"
#include "controls/static/Static.h"
#include "dialogs/texts/SkinLS.h"
#include "loader/session/LoaderSession.h"

class QEventLoop;

namespace Zevaz::forms {

// What the loader program hands its window: the network client, the folders, the server list,
// how the client and the restart helper start, and the single-instance guard around the
// client's start. Tests replace the starters and the guard.
struct CLoaderEnvironment {
    cc::CNetworkClient* client = nullptr;
    cc::CInstallFolders folders;
    // Default: the manifest's server, then the enciphered "InfoData" list.
    std::function<std::vector<cc::CUpdateServer>()> loadServers;
    cc::ClientStarter startClient;                 // default: detached, with an argument array
    cc::CLoadThread::RestartStarter startRestart;  // default: none (the client applies the list)
    // Let the single-instance guard go just before the client starts, and take it back for
    // the window (its native id) when the start failed.
    std::function<void()> releaseInstance;
    std::function<void(quintptr windowId)> retakeInstance;
    // The room's web site, offered after the version error.
    kel::base::CStringUtf8 webSiteUrl;
    // The download poll interval of the update thread (ms).
    std::int32_t pollInterval = 100;
    // How long the failure of the last pass stays shown before the loader starts the installed
    // client, or ends without one (ms).
    std::int32_t failureShowMs = 4000;
};

// The loader's only window: a borderless form from the client skin's "/loader" with a logo,
// a status label over the progress bar, an optional bar background and Cancel. Once its Qt
// window exists it lays itself out, loads the server list and starts the update thread, then
// follows the pass; after a success it starts the client and closes, which quits the event
// loop. When the passes have ended in failure it shows so a while, then starts the installed
// client (the update waits for the next start) or, without one, closes. GUI thread only.
class CLoaderMainWindow : public scl::CWidgetForm, public gui::CSkinLS, public scl::IButtonEvents {
public:
    static constexpr int kCancelButtonId = 7;
    static constexpr int kProgressBarId = 11801;
    static constexpr int kClosingTimer = 1000;
    static constexpr const char* kLayoutPath = "/loader";

    // quitLoop: the loop closing ends; null ends the application's.
    explicit CLoaderMainWindow(CLoaderEnvironment environment, QEventLoop* quitLoop = nullptr);
    // Keeps serving the thread's calls until it has left its body.
    ~CLoaderMainWindow() override;

    void setObject(QObject* object, int id) override;
    // Layout, server list, thread start, first status. A layout error shows the warning box
    // and closes the window (the thread never starts).
    void setupAndStart();
    void createControls();
    // The label and the bar for the step at index (count running downloads).
    void stateText(std::size_t index, std::int32_t count);
    // Starts the client with a fresh token; raises ELogicError "error-message.operation-failed"
    // (the guard taken back) when it does not start.
    void launchClient();

    bool canClose(int code) override;
    void onClose(int code) override;
    void onTimer(scl::CTimer* timer) override;
    void onButtonClicked(scl::IButton* button) override;
    CGlobalStrings* skinStrings() const override;

    cc::CLoaderSession& session() { return m_session; }
    bool isThreadStarted() const { return m_threadStarted; }
    scl::CWidgetStatic& statusLabel() { return m_statusLabel; }
    scl::CWidgetProgressBar& progressBar() { return m_progressBar; }
    scl::CWidgetButton& cancelButton() { return m_cancelButton; }
    scl::CWidgetStatic& logo() { return m_logo; }
    scl::CWidgetStatic& progressBackground() { return m_progressBackground; }

protected:
    // Puts a display on the label and the bar (GUI thread).
    virtual void showProgress(const cc::CProgressDisplay& display);

private:
    scl::IWindow& barWindow() { return *m_progressBar.control().controlWindow(); }
    cc::CLoaderSession::CHooks makeHooks();
    bool ask(const kel::base::CStringUtf8& text);
    void onPassFinished(const cc::CProgressStep& step);
    // The update thread has ended (GUI thread).
    void onThreadEnded();

    CLoaderEnvironment m_environment;
    QEventLoop* m_quitLoop;
    bool m_setUp = false;
    bool m_threadStarted = false;
    bool m_launchDone = false;       // the closing timer's launch step has run
    bool m_endAfterFailure = false;  // the last pass failed: the installed client starts
    scl::CWidgetStatic m_logo;
    scl::CWidgetButton m_cancelButton;
    scl::CWidgetStatic m_progressBackground;
    scl::CWidgetProgressBar m_progressBar;
    scl::CWidgetStatic m_statusLabel;
    // Last: it waits for the thread while the controls still exist.
    cc::CLoaderSession m_session;
};

}  // namespace Zevaz::forms
