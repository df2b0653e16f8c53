#pragma once

#include "base/text/StringUtf8.h"

class QObject;

namespace Zevaz {
namespace cc {

class IQueuedNotificationSink;

// What the notification sinks need of the application above them: windows, boxes, the busy
// cursor and the usage analytics. The application manager implements it and hands it to the
// sinks through the notification pump. GUI thread only; nothing here may throw.
class INotificationSinkHost {
public:
    virtual ~INotificationSinkHost() = default;
    // The Qt object of the receiver's window when the receiver is a window that exists, else
    // null; the sink watches it so that a window closed by its own handler gets no more calls.
    virtual QObject* windowObject(IQueuedNotificationSink* receiver) = 0;
    // A non-blocking error box: on the receiver when it is a form, else on the main window.
    virtual void showErrorBox(IQueuedNotificationSink* receiver, const kel::base::CStringUtf8& text,
                              const kel::base::CStringUtf8& caption) = 0;
    virtual void showInfoBox(const kel::base::CStringUtf8& text,
                             const kel::base::CStringUtf8& caption) = 0;
    // A non-fatal exception for the usage analytics.
    virtual void trackException(const kel::base::CStringUtf8& text) = 0;
    // The busy cursor on the receiver's window, or the application's when it has none.
    virtual void setBusyCursor(IQueuedNotificationSink* receiver, bool busy) = 0;
};

}  // namespace cc
}  // namespace Zevaz
