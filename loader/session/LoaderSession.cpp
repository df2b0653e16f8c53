/*
 * Runs an update on a worker thread and carries its reports to the GUI thread, where they are
 * shown and decided on. A report is first stored in m_holder and then announced by a numbered
 * call, so onMarshalledCall reads the data from the holder and the call carries at most a few
 * small integers. Progress calls are queued, while the ping verdict and the retry question block
 * the update thread until the GUI thread has answered. The worker's last queued call leads to its
 * join, the start of the client if one is due, and the exit code.
 */
#include "loader/session/LoaderSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <system_error>

#include "base/text/Exceptions.h"
#include "services/common/QtText.h"
#include "services/crypto/LaunchToken.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

namespace {

// Marshalled call kinds; arguments travel as value + 1.
enum ECallKind : int {
    // The kind travels apart from the argument list, so 0 is usable here although a zero argument
    // would end the list.
    callPassFinished = 0,
    callProgress = 1,
    callRetry = 2,
    callDownloadsBegin = 3,
    callFileDownloaded = 4,
    callPingVerdict = 5,
    callThreadEnded = 6,
};

}  // namespace

bool startDetached(const CStringUtf8& program, const std::vector<CStringUtf8>& arguments) {
    QStringList list;
    for (const CStringUtf8& argument : arguments)
        list << toQString(argument);
    return QProcess::startDetached(toQString(program), list);
}

// Folder and program name are joined as they stand, with no separator put between them. An empty
// start falls back to startDetached.
bool launchClient(const CStringUtf8& applicationFolder, const ClientStarter& start) {
    const CStringUtf8 program = applicationFolder + kClientProgramName;
    const CStringUtf8 token = CStringUtf8(kLaunchTokenPrefix) + makeLaunchToken();
    return start ? start(program, {token}) : startDetached(program, {token});
}

bool isClientInstalled(const CStringUtf8& applicationFolder) {
    const QFileInfo program(toQString(applicationFolder + kClientProgramName));
    return program.isFile() && program.isExecutable();
}

// The walker's callbacks reach m_hooks and m_thread through this. Both are declared before
// m_walker, so they are built before it and destroyed after it; keep that order.
CLoaderSession::CLoaderSession(CNetworkClient& client, const CInstallFolders& folders, CHooks hooks)
    : m_hooks(std::move(hooks)),
      m_folders(folders),
      m_marshaller(this),
      m_thread(this, client, folders),
      m_walker(
          m_hooks.loadServers,
          [this](const CUpdateServer& server) {
              m_thread.setServer(server.serverUrl, server.pingUrl);
          },
          [this] {
              // Without an ask hook the answer counts as No, which ends the retries.
              return m_hooks.ask && m_hooks.ask(m_hooks.translate("dlg.loader-main.retry"));
          }) {
    if (m_hooks.startRestart)
        m_thread.setRestartStarter(m_hooks.startRestart);
}

CLoaderSession::~CLoaderSession() {
    cancel();
    // The worker may be waiting in a blocking call that needs this thread, so a plain join here
    // could deadlock. Events are processed until run() has returned; callThreadEnded may be among
    // them, in which case the worker is already joined when the loop ends.
    while (m_thread.isRunning() || (m_worker.joinable() && !m_ended))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (m_worker.joinable())
        m_worker.join();
}

void CLoaderSession::start() {
    // The server has to be set before the worker starts to run. The session must not be started
    // again while m_worker is joinable, as assigning to a joinable std::thread terminates the
    // program.
    m_walker.start();
    try {
        m_worker = std::thread([this] {
            m_thread.run();
            m_ended = true;
            m_marshaller.callNoArgs(callThreadEnded, false);
        });
    } catch (const std::system_error& e) {
        throw kel::base::EOSError(CStringUtf8("create thread: ") + e.what());
    }
}

void CLoaderSession::cancel() {
    m_thread.requestCancel();
}

void CLoaderSession::onProgress(std::int32_t state, const CStringUtf8& text, std::int32_t index,
                                std::int32_t count, std::int32_t value, std::int32_t maximum) {
    // Stored before the call is queued, since the GUI side looks the step up by index. When
    // reports come faster than they are shown, a queued call displays the newest step at that
    // index. Index 0 and count 0 travel as 1 and 1, because a zero word would end the list.
    m_holder.setStep({state, text, maximum, value, CStringUtf8()}, static_cast<std::size_t>(index));
    m_marshaller.call(callProgress, false, {index + 1, count + 1});
}

void CLoaderSession::onFinished(std::int32_t state, const CStringUtf8& message) {
    CProgressStep step = m_holder.step(0);
    // While step 0 is still pinging, this report is the ping's result and not the end of the pass.
    // The call blocks because its result decides whether the pass is canceled.
    if (step.state == updatePinging) {
        if (state != updatePinging) {
            step.state = state;
            step.message = message;
            // The copy in step keeps the ping's text and bar range, while clear drops the other
            // steps and the counters.
            m_holder.clear();
            m_holder.setStep(step, 0);
        }
        if (m_marshaller.call(callPingVerdict, true, {state == updatePinging ? 2 : 1}) == 0)
            m_thread.requestCancel();
        return;
    }
    m_holder.clear();
    m_holder.setStep({state, CStringUtf8(), 0, 0, message}, 0);
    m_marshaller.callNoArgs(callPassFinished, false);
}

bool CLoaderSession::askRetry() {
    // A pass that was canceled or completed is not retried, so the user is asked nothing.
    if (m_holder.step(0).state != updateFailed)
        return false;
    return m_marshaller.callNoArgs(callRetry, true) != 0;
}

void CLoaderSession::onDownloadStarted(std::int32_t fileCount) {
    m_holder.fileCount = fileCount;
    m_marshaller.callNoArgs(callDownloadsBegin, false);
}

void CLoaderSession::onFileDownloaded(const CStringUtf8& /*name*/, std::int32_t filesDone,
                                      std::int32_t fileCount) {
    // Both counters are set before the call, as showBar reads them on the GUI thread.
    m_holder.filesDone = filesDone;
    m_holder.fileCount = fileCount;
    m_marshaller.callNoArgs(callFileDownloaded, false);
}

void CLoaderSession::showBar(std::int32_t maximum, std::int32_t value) {
    CProgressDisplay display;
    display.setBar = true;
    display.maximum = maximum;
    display.value = value;
    if (m_hooks.show)
        m_hooks.show(display);
}

void CLoaderSession::stateText(std::size_t index, std::int32_t count) {
    const CProgressDisplay display = progressDisplay(m_holder, index, count, m_hooks.translate);
    if (display.progressMade)
        m_walker.setProgressMade();
    if (m_hooks.show)
        m_hooks.show(display);
}

int CLoaderSession::onMarshalledCall(int number, const std::vector<std::intptr_t>& arguments) {
    // Undoes the + 1 of the sender; an argument that is absent reads as 0.
    const auto argument = [&arguments](std::size_t i) {
        return i < arguments.size() ? static_cast<std::int32_t>(arguments[i] - 1) : 0;
    };
    // With the display gone, blocking callers get 0, which means cancel or no retry.
    // callThreadEnded still passes, because the worker has to be joined and the exit code
    // reported.
    if (number != callThreadEnded && m_hooks.alive && !m_hooks.alive())
        return 0;
    switch (number) {
        case callPassFinished: {
            stateText(0, 0);
            const CProgressStep step = m_holder.step(0);
            if (m_hooks.passFinished)
                m_hooks.passFinished(step);
            // The version error: the question whose Yes would open the room's web site.
            else if (step.state == updateCanceled && !step.message.isEmpty() && m_hooks.ask)
                m_hooks.ask(step.message);
            return 0;
        }
        case callProgress:
            stateText(static_cast<std::size_t>(std::max(0, argument(0))), argument(1));
            return 0;
        case callRetry:
            return m_walker.retryDecision();
        case callDownloadsBegin:
            showBar(m_holder.fileCount, 0);
            return 0;
        case callFileDownloaded:
            showBar(m_holder.fileCount, m_holder.filesDone);
            return 0;
        case callPingVerdict: {
            // The sender passes 2 for an answered ping and 1 for a failed one; argument() takes
            // one off and the + 1 restores it.
            const bool answered = argument(0) + 1 == 2;
            // The failure is displayed first, because pingVerdict may stop at the retry question.
            if (!answered)
                stateText(0, 0);
            return m_walker.pingVerdict(answered);
        }
        case callThreadEnded:
            onThreadEnded();
            return 0;
        default:
            return 0;
    }
}

// Queuing this call is the last thing the worker does, so the join is short. The exit code is 0
// after a completed pass if the owner starts the client itself, the restart helper is running or
// the client was started here; otherwise it is 1.
void CLoaderSession::onThreadEnded() {
    if (m_worker.joinable())
        m_worker.join();
    int exitCode = 1;
    if (m_holder.step(0).state == updateDone && !m_hooks.launchAtEnd) {
        exitCode = 0;
    } else if (m_holder.step(0).state == updateDone) {
        // Files the install could not put in place are the restart helper's, which starts
        // the client itself; when none started, the client applies the pending list itself.
        exitCode = m_thread.isRestartStarted() ||
                           launchClient(m_folders.applicationFolder, m_hooks.startClient)
                       ? 0
                       : 1;
    }
    if (m_hooks.finished)
        m_hooks.finished(exitCode);
}

}  // namespace cc
}  // namespace Zevaz
