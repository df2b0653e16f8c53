/*
 * Turns a request to open a table into either an already open window brought forward, a refusal,
 * or a request to the data model. The checks run from open windows through the tag rule to the
 * table limit, and a private table then asks for its password in a nested event loop. What passes
 * ends in one step that sends a play-now or a subscribe request. The windows themselves are not
 * created here.
 */
#include "app/manager/TableOpener.h"

#include <QEventLoop>
#include <QPointer>

#include <string>

#include "app/manager/AppWindows.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tables/TableRequests.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/rules/GameParameters.h"
#include "services/notifications/QueuedNotificationSink.h"
#include "services/system/AppFolders.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;

// Applies only where tour is 0 and the table requires a tag. Both tags are trimmed and lowercased,
// so " VIP " matches "vip"; a blank table tag admits everyone, while a missing model counts as an
// empty player tag and fails against a real one.
bool CTableOpener::passesTagRule(const CTableInfoPermanent& table) const {
    if (table.tour != 0 || !table.requirePlayerTag)
        return true;
    const CStringUtf8 tableTag = table.tag.trimmed().toLower();
    if (tableTag.isEmpty())
        return true;
    const cdm::CClientDataModel* model = m_host.dataModel();
    const CStringUtf8 playerTag =
        model ? model->account().details().tag.trimmed().toLower() : CStringUtf8();
    return tableTag == playerTag;
}

// True means that a request was handed on, not that a window is open. False also covers the case
// where an existing window was brought forward.
bool CTableOpener::openTable(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                             gui::IZevazDialog* parent, bool goToTable) {
    cdm::CClientDataModel* model = m_host.dataModel();
    if (!model)
        return false;
    const bool fastFold = isFastFoldTable(table);
    if (m_host.bringForward(makeTableDialogKey(fastFold, table.tableId, false, entryIndex)))
        return false;
    // One window per fast-fold table is enough, whatever its entry: with ffMaxEntries 4 and
    // entryIndex 1, entries 0, 2 and 3 are tried as well.
    if (fastFold) {
        for (std::uint32_t i = 0; i < table.ffMaxEntries; ++i) {
            if (i != entryIndex &&
                m_host.bringForward(makeTableDialogKey(true, table.tableId, false, i)))
                return false;
        }
    }
    if (!parent)
        parent = m_host.mainWindow();
    if (!passesTagRule(table)) {
        m_host.showErrorBox(globalStrings().text("dlg.mainlobby.error.tags-mismatch"),
                            globalStrings().text("common-string.server"));
        return false;
    }
    const std::int32_t limit = m_tableWindows.openTableLimit();
    // Reaching the limit already refuses: with a limit of 4 and 4 windows counted, a fifth is not
    // requested. This comes after the bring-forward checks, so an open table can still be reached
    // at the limit.
    if (m_tableWindows.countCashTableWindows() >= limit) {
        if (scl::IForm* form = gui::toForm(parent))
            form->warningBox(translateWithArgs("error-message.too-many-open-tables",
                                               {CStringUtf8(std::to_string(limit).c_str())}),
                             kProductName);
        return false;
    }
    if ((table.tableFlags & table_flags::kPrivate) == 0) {
        openTableStep(table, entryIndex, parent, goToTable, CStringUtf8());
        return true;
    }
    IAppWindows* windows = m_host.windows();
    // One prompt at a time: a second open while the player types is refused.
    if (m_waitingForTablePassword || !windows)
        return false;
    m_waitingForTablePassword = true;
    // The prompt runs an event loop of its own, in which the caller's list may be read again
    // or closed: the table is the one asked for, kept here.
    const CTableInfoPermanent asked = table;
    // Becomes null when the window's object is destroyed, which the raw pointer cannot show;
    // hadParent tells that case from having had no parent at all.
    QPointer<QObject> parentObject = parent ? parent->windowObject() : nullptr;
    const bool hadParent = parent != nullptr;
    QEventLoop wait;
    bool answered = false;
    bool accepted = false;
    CStringUtf8 password;
    // The callback writes to locals of this call by reference, so the call must not return before
    // the answer.
    windows->askTablePassword(model, m_host.notificationPump(), asked, parent,
                              [&](bool ok, const CStringUtf8& text) {
                                  answered = true;
                                  accepted = ok;
                                  password = text;
                                  wait.quit();
                              });
    // The answer may come before askTablePassword returns. A quit() before exec() has no effect,
    // so entering the loop then would wait for an answer already given.
    if (!answered)
        wait.exec();
    m_waitingForTablePassword = false;
    if (!accepted)
        return false;
    // The parent may have gone while the player typed.
    if (hadParent && !parentObject)
        parent = m_host.mainWindow();
    openTableStep(asked, entryIndex, parent, goToTable, password);
    return true;
}

// Needs a data model, which it dereferences unchecked.
void CTableOpener::openTableStep(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                                 gui::IZevazDialog* parent, bool goToTable,
                                 const CStringUtf8& password) {
    cdm::CClientDataModel& model = *m_host.dataModel();
    // This branch uses neither the password, the entry index nor goToTable.
    if (table.balancedMode == 'P') {
        model.lobbyRequests().requestPlayNow(
            table.GT, '_',
            model.lobbyRequests().playNowTemplate(table.tableId, static_cast<char>(table.MT),
                                                  "seated4-bankroll"),
            isRummyGameType(table.GT), m_host.requester());
        return;
    }
    // The parent is converted to its sink base before it becomes a void pointer: a void pointer
    // keeps only an address, and a base may lie at another one than the whole object.
    model.tableRequests().requestSubscribeTable(
        table.tableId, entryIndex, password,
        parent ? static_cast<const void*>(static_cast<IQueuedNotificationSink*>(parent))
               : m_host.requester());
    // Private and fast-fold tables are subscribed without this local notification; it carries the
    // entry index in its unsigned parameter.
    if (goToTable && (table.tableFlags & (table_flags::kPrivate | table_flags::kFastFold)) == 0) {
        CNotification goTo(cdm::ntTableGoto, table.tableId);
        goTo.setIntParam(kLocalGoToSeat);
        goTo.setUintParam(entryIndex);
        m_host.goToTable(goTo);
    }
}

}  // namespace cc
}  // namespace Zevaz
