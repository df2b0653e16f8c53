#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "base/text/StringUtf8.h"
#include "loader/progress/GuiCallMarshaller.h"
#include "loader/progress/ProgressState.h"
#include "loader/servers/UpdateServers.h"
#include "loader/update/LoadThread.h"

namespace Zevaz {
namespace cc {

// Starts the client detached; true when it started (a seam for tests).
using ClientStarter = std::function<bool(const kel::base::CStringUtf8& program,
                                         const std::vector<kel::base::CStringUtf8>& arguments)>;
// The client's path in folder and its one argument, "-s=" with a fresh launch token.
bool launchClient(const kel::base::CStringUtf8& applicationFolder, const ClientStarter& start);
// Whether the folder holds a client that can be started.
bool isClientInstalled(const kel::base::CStringUtf8& applicationFolder);
bool startDetached(const kel::base::CStringUtf8& program,
                   const std::vector<kel::base::CStringUtf8>& arguments);

// The loader's side of an update run on the GUI thread: it receives the update thread's
// reports (through the GUI call marshaller), hands them to its display hooks, walks the server
// list, answers the thread's questions and, after a successful pass, starts the client unless
// its owner (the loader window) does that itself. Built, started and destroyed on the GUI
// thread, whose event loop must run.
class CLoaderSession : public IUpdateProgressNotifier, public IGuiCallMarshaller {
public:
    struct CHooks {
        // A question with a Yes/No answer (retry, the newer version).
        std::function<bool(const kel::base::CStringUtf8& text)> ask;
        // The label and the bar whenever they change.
        std::function<void(const CProgressDisplay& display)> show;
        // Called once, on the GUI thread, when the update thread has ended: the exit code.
        std::function<void(int exitCode)> finished;
        TranslateFunction translate;
        std::function<std::vector<CUpdateServer>()> loadServers;
        ClientStarter startClient;
        CLoadThread::RestartStarter startRestart;
        // The pass's end with its final step (after its display); without it a canceled
        // pass's message (the version error) is asked as a question.
        std::function<void(const CProgressStep& step)> passFinished;
        // False once the display has gone: every report is then dropped and every decision
        // answered 0, without a hook being called.
        std::function<bool()> alive;
        // Whether the client is started when the thread ends after a successful pass.
        bool launchAtEnd = true;
    };

    CLoaderSession(CNetworkClient& client, const CInstallFolders& folders, CHooks hooks);
    // Waits for the update thread, letting its pending calls run.
    ~CLoaderSession() override;

    // Starts the update thread; raises EOSError when it cannot be created.
    void start();
    void cancel();
    CLoadThread& thread() { return m_thread; }
    const CServerWalker& walker() const { return m_walker; }
    CProgressStateHolder& holder() { return m_holder; }
    // Shows the step at index (count running downloads, 0 for step reports).
    void stateText(std::size_t index, std::int32_t count);

    // IUpdateProgressNotifier, on the update thread (download reports on the GUI thread).
    void onProgress(std::int32_t state, const kel::base::CStringUtf8& text, std::int32_t index,
                    std::int32_t count, std::int32_t value, std::int32_t maximum) override;
    void onFinished(std::int32_t state, const kel::base::CStringUtf8& message) override;
    bool askRetry() override;
    void onDownloadStarted(std::int32_t fileCount) override;
    void onFileDownloaded(const kel::base::CStringUtf8& name, std::int32_t filesDone,
                          std::int32_t fileCount) override;

    // IGuiCallMarshaller, on the GUI thread.
    int onMarshalledCall(int number, const std::vector<std::intptr_t>& arguments) override;

private:
    void showBar(std::int32_t maximum, std::int32_t value);
    void onThreadEnded();

    CHooks m_hooks;
    const CInstallFolders m_folders;
    CProgressStateHolder m_holder;
    CGuiCallMarshaller m_marshaller;
    CLoadThread m_thread;
    CServerWalker m_walker;
    std::thread m_worker;
    std::atomic<bool> m_ended{false};
};

}  // namespace cc
}  // namespace Zevaz
