#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz {

namespace cdm {
class CClientDataModel;
class CNotification;
}  // namespace cdm

namespace gui {
class IZevazDialog;
}

namespace cc {

class CNotificationPump;
class CTableWindows;
class IAppWindows;

// The seat of a go-to-table the client makes itself on opening a table, not the server's.
constexpr std::int32_t kLocalGoToSeat = -666;

// What opening a table reaches of the application: the data model the subscription goes to,
// the open dialogs, the main window, the password prompt, the error box and the go-to-table
// handling of the table the open leads to. GUI thread only.
class ITableOpenerHost {
public:
    virtual ~ITableOpenerHost() = default;
    // Null before the data model is made.
    virtual cdm::CClientDataModel* dataModel() const = 0;
    virtual CNotificationPump* notificationPump() const = 0;
    // Null without a window factory.
    virtual IAppWindows* windows() const = 0;
    virtual gui::IZevazDialog* mainWindow() const = 0;
    // The manager's sink, the requester when no window asks.
    virtual const void* requester() const = 0;
    // True when a dialog is open under the key; it is brought to the front.
    virtual bool bringForward(const kel::base::CStringUtf8& key) = 0;
    virtual void showErrorBox(const kel::base::CStringUtf8& text,
                              const kel::base::CStringUtf8& caption) = 0;
    // The go-to-table handling, with a notification of the client's own.
    virtual void goToTable(const cdm::CNotification& goTo) = 0;
};

// The client-wide rules a table's opening passes before its subscription goes out: one window
// per table entry, the player-tag rule, the open-table limit and the password prompt, one prompt
// at a time. GUI thread only.
class CTableOpener {
public:
    CTableOpener(ITableOpenerHost& host, const CTableWindows& tableWindows)
        : m_host(host), m_tableWindows(tableWindows) {}

    // False when a window of that entry is open (brought forward), a rule refuses the table,
    // or the password prompt was cancelled; true when the open was started.
    bool openTable(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                   gui::IZevazDialog* parent, bool goToTable);
    // A cash table that asks for a player tag opens only for a player of that tag.
    bool passesTagRule(const CTableInfoPermanent& table) const;

private:
    void openTableStep(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                       gui::IZevazDialog* parent, bool goToTable,
                       const kel::base::CStringUtf8& password);

    ITableOpenerHost& m_host;
    const CTableWindows& m_tableWindows;
    bool m_waitingForTablePassword = false;
};

}  // namespace cc
}  // namespace Zevaz
