#pragma once

#include <QObject>

#include <functional>
#include <utility>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// What every table window shares about leaving the program while seated: the main window asks
// for the exit (exitRequested), each table's leave question counts itself while it is open,
// and the last Yes ends the main window with result 7 through the hook the main window set.
// GUI thread only.
struct CTableLeaving {
    bool exitRequested = false;
    int openQuestions = 0;
    std::function<void(int result)> closeMainWindow;
};

CTableLeaving& tableLeaving();

// Whether one table window may close: the program's exit (7) and a forced close (-1) never ask;
// a seated player is asked first, over the table brought forward, with the leave button off
// while the question is open. While the program's exit is pending the table stays unasked (the
// exit closes it); an exit asked for while its question is open is called off by No, and the
// last Yes ends the main window with 7. Shared by the poker and rummy windows; GUI thread only.
class CTableLeaveQuestion {
public:
    static constexpr int kExitResult = 7;
    static constexpr int kForcedResult = -1;

    // What it needs of its window.
    struct Host {
        // The note being typed is kept, whether the window closes or stays.
        std::function<void()> savePlayerNote;
        std::function<bool()> isClientSeated;
        // The window's answer when nothing is asked.
        std::function<bool(int code)> closesUnasked;
        std::function<void()> bringForward;
        // The question's text (the poker and rummy windows have their own).
        std::function<kel::base::CStringUtf8()> question;
        std::function<void(bool on)> enableLeaveButton;
        // Asks Yes or No over the window; the box's answer.
        std::function<int(const kel::base::CStringUtf8& text)> ask;
        // The window's object: it may be gone once the question returns.
        std::function<QObject*()> windowObject;
    };

    explicit CTableLeaveQuestion(Host host) : m_host(std::move(host)) {}

    bool canClose(int code);

private:
    Host m_host;
};

}  // namespace Zevaz::forms
