// The manager's handling of the notifications meant for the application as a whole.

#include <QApplication>
#include <QCoreApplication>
#include <QFile>

#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppManagerHelper.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/GameOptions.h"
#include "app/manager/GameOptionsHolder.h"
#include "app/manager/ManagerLog.h"
#include "app/manager/PlayerLimits.h"
#include "app/manager/PlayerNotesService.h"
#include "app/manager/ServerStoredOptions.h"
#include "app/manager/SpinPrizePools.h"
#include "app/manager/TableLayouts.h"
#include "app/manager/TableMessages.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "app/manager/TournamentNavigation.h"
#include "app/manager/WebCommands.h"
#include "base/logging/Logger.h"
#include "base/net/SSLContext.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "controls/images/Image.h"
#include "controls/window/Window.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/DialogForm.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LobbyRecords.h"
#include "services/account/SavedCredentials.h"
#include "services/avatars/AvatarDownloader.h"
#include "services/common/QtText.h"
#include "services/files/LocalFileStore.h"
#include "services/notifications/NotificationPump.h"
#include "services/session/SessionDurationManager.h"
#include "services/system/AppFolders.h"
#include "services/system/RoomWebSite.h"
#include "services/system/Version.h"
#include "skins/services/Sounds.h"

namespace Zevaz {
namespace cc {

using cdm::CNotification;
using kel::base::CStringUtf8;

namespace {

// The form of the modal window that takes the player's clicks now (the login window, say), or
// null.
scl::IForm* modalForm() {
    // The null test comes before the window wrappers, so they are asked only about a real widget.
    // A null result tells showBoxOver to keep the owner it already has.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? scl::IForm::fromWindow(scl::IWindow::fromQObject(modal)) : nullptr;
}

// The program's own box, over the main window when there is one (as every other box of the
// program): the companion's plain box, for a run without any window, stands in the system's
// light style inside the dark program. While a modal window is shown the box belongs to it:
// owned by the main window it would stand under the modal one, out of the player's reach.
void showBoxOver(gui::IZevazDialog* mainWindow, IAppWindows& windows, IAppWindows::EBox kind,
                 const CStringUtf8& caption, const CStringUtf8& text, bool modal) {
    scl::IForm* form = mainWindow ? gui::toForm(mainWindow) : nullptr;
    // A modal form can only take the place of a main window that exists and is already created.
    // Without one the modal window is not looked up at all, and the box goes through the companion
    // below.
    if (form && form->formWindow() && form->formWindow()->isCreated())
        if (scl::IForm* over = modalForm())
            form = over;
    // The same test runs a second time because form may now be the modal one, whose own window
    // must be created as well before it can own a box.
    if (!form || !form->formWindow() || !form->formWindow()->isCreated()) {
        windows.showBox(kind, caption, text, modal);
        return;
    }
    using EBox = IAppWindows::EBox;
    // The flag decides how the caller goes on: onBadCertificate passes true because its next
    // statement closes the main window, while checkSystemTime passes false and returns to the
    // event loop at once.
    if (modal) {
        if (kind == EBox::Error)
            form->errorBox(text, caption);
        else if (kind == EBox::Warning)
            form->warningBox(text, caption);
        else
            form->infoBox(text, caption);
    } else if (kind == EBox::Error) {
        // The empty callback means nobody hears when the box is closed. onServerDown needs to hear
        // it, so it shows its own box instead of calling this function.
        form->errorBoxAsync(text, caption, {});
    } else if (kind == EBox::Warning) {
        form->warningBoxAsync(text, caption, {});
    } else {
        form->infoBoxAsync(text, caption, {});
    }
}

// Message type ids, compared with typeId() of a request or a reply in the inner switches of
// onNotification and in onAccountResponse. The enum is unscoped over int so that its names can
// stand as case labels beside cdm::mtLogin and be compared with the plain int of requestType and
// replyType.
enum : int {
    mtConfigureClient = 7,
    mtNotifyFromServer = 32,
    mtRegister = 36,
    mtChangePassword = 39,
    mtChangeMailingAddress = 40,
    mtChangeEMail = 41,
    mtRegisterInTournament = 45,
    mtUnregisterInTournament = 46,
    mtServerDown = 89,
    mtCustomOptionsQuery = 385,
    mtGetFullPlayerOptionsList = 387,
    mtClientChangePlayerLimits = 412,
    mtGetPlayerLimits = 413,
    mtGetPlayerTournaments = 246,
    mtPlayerLimits = 414,
    mtClientPlayNowRequest = 267,
    mtTournamentResultAfterLateRegistrationFinished = 273,
    mtGameReport = 53,
    mtCountries = 475,
    mtTfaLoginDetails = 484,
    mtSpinTournamentExtendedInfo = 384,
};

// Notification kinds, compared with n->kind() in the outer switch and not with a message's
// typeId(). The two sets of numbers must not be mixed.
constexpr std::int32_t kPlayerFoundTablesUpdated = 50;
constexpr std::int32_t kSeatTaken = 51;
constexpr std::int32_t kSoundSettingsChanged = 76;
constexpr std::int32_t kReplayReady = 80;

// Player commands of the seat's table options.
constexpr std::int32_t kMuckLosingHandOn = 12;
constexpr std::int32_t kMuckLosingHandOff = 13;
constexpr std::int32_t kMuckOn = 3;
constexpr std::int32_t kMuckOff = 4;
constexpr std::int32_t kRunItTwiceOn = 17;
constexpr std::int32_t kRunItTwiceOff = 18;
constexpr std::int32_t kSeatReservedAnswer = 62;

// Another notification kind. It shares the outer switch with the cdm::nt values, so its number has
// to differ from each of them: a repeated case label does not compile.
constexpr std::int32_t kVersionRejected = 48;

CStringUtf8 tr(const char* key) {
    return globalStrings().text(key);
}

// The -1 matches none of the ids above, so a response without a request takes the default branch
// to onAccountResponse, which returns on the null request.
int requestType(const CNotification* n) {
    return n->request() ? n->request()->typeId() : -1;
}

// A message without a reply yields -1 and is dropped by the default branch. The handlers chosen by
// reply type therefore run only when there is a reply, and onNotifyFromServer relies on this when
// it dereferences it untested.
int replyType(const CNotification* n) {
    return n->reply() ? n->reply()->typeId() : -1;
}

}  // namespace

// Control is split in two stages: first by the notification's kind, then by the request's type for
// a response or the reply's type for a server message. A kind or message type without a case is
// ignored, but a response without a case still goes to onAccountResponse.
void CAppManager::onNotification(const CNotification* n) {
    // Nothing a handler throws may reach the event loop.
    try {
        switch (n->kind()) {
            case cdm::ntReady:
                return m_session->onReady(n);
            case cdm::ntAuthorizationStateUpdated:
                return m_session->onNTAuthorizationStateUpdated(n);
            case cdm::ntAccountUpdated:
                return m_session->onNTAccountUpdated(n);
            case cdm::ntCurrenciesUpdate:
                return m_session->onNTCurrenciesUpdate(n);
            case kVersionRejected:
                return onVersionRejected(n);
            case cdm::ntBadCertificate:
                return onBadCertificate(n);
            case cdm::ntDisconnected:
                return onNTDisconnected(n);
            case cdm::CClientDataModel::kAddressResolutionKind:
                return m_webServices->queryServerAddress(n);
            case cdm::ntTableGoto:
                return onNTGoToTable(n);
            case cdm::ntTournamentSitDown:
                return m_tournaments->onNTTournamentSitDown(n);
            case cdm::ntTournamentUpdated:
                return m_tournaments->onNTTournamentUpdated(n);
            case cdm::ntTournamentClosed:
                return m_spinPrizePools->forgetPrizePools(n->objectId());
            case cdm::ntTournamentInvite:
                return m_tournaments->onNTTournamentInvite(n);
            case kPlayerFoundTablesUpdated:
                return onNTPlayerFoundTablesUpdated(n);
            case cdm::ntTablesListUpdated:
                return onNTTablesListUpdated(n);
            case cdm::ntTableSeatReserved:
                return onNTTableSeatReserved(n);
            case kSeatReservedAnswer:
                return onWaitListAnswer(n);
            case cdm::ntTournamentPlayersUpdated:
                return m_tournaments->promptTournamentStart(n->objectId());
            case kSeatTaken:
                return onSeatTaken(n);
            case kAvatarNotAvailable:
                return dropOwnAvatar(n);
            case kReplayReady:
                return onReplayReady(n);
            case kSoundSettingsChanged:
                return reloadSoundSettings();
            case cdm::ntResponse:
                // Chosen by the request and not by the reply, since a reply may be absent or be a
                // bare result that does not say what it answers.
                switch (requestType(n)) {
                    case mtClientPlayNowRequest:
                        // Others may send the same type of request, so only an answer to the
                        // manager's own is handled. The return stands outside the test: a foreign
                        // answer ends here too and does not reach onAccountResponse.
                        if (n->requester() == requester())
                            onPlayNowResponse(n);
                        return;
                    case mtCustomOptionsQuery:
                    case mtGetFullPlayerOptionsList:
                        if (n->requester() == requester())
                            m_storedOptions->onPlayerOptionsResponse(n);
                        return;
                    case mtGetPlayerLimits:
                        if (n->requester() == requester())
                            m_limits->onPlayerLimitsResponse(n);
                        return;
                    case mtGetPlayerTournaments:
                        // The awaits() test keeps out a tournament list that no read-back is
                        // waiting for. The waiting starts with expect() in onAccountResponse, just
                        // before the request is sent.
                        if (n->requester() == requester() && m_registrationReadBack.awaits())
                            onRegistrationsReadBack(n);
                        return;
                    case cdm::mtLogin:
                        // A login without a requester counts as the automatic one, and the session
                        // hears of its end first. Either kind then goes on to onAccountResponse,
                        // which has no branch of its own for logins.
                        if (!n->requester())
                            m_session->onAutomaticLoginEnded(n);
                        return onAccountResponse(n);
                    default:
                        return onAccountResponse(n);
                }
            case cdm::ntMessage:
                switch (replyType(n)) {
                    case mtNotifyFromServer:
                        return onNotifyFromServer(n);
                    case mtServerDown:
                        return onServerDown(n);
                    case mtConfigureClient:
                        m_webCommands->updateRoomHosts();
                        return checkSystemTime();
                    case mtTfaLoginDetails:
                        return m_session->onTfaLoginDetails(n);
                    case mtCountries:
                        return onCountries(n);
                    case mtTournamentResultAfterLateRegistrationFinished:
                        return m_tournaments->onTournamentResult(n);
                    case mtSpinTournamentExtendedInfo:
                        return m_spinPrizePools->onSpinTournamentExtendedInfo(n);
                    case mtGameReport:
                        // m_windows is null in a run without windows, and the report then has
                        // nowhere to be shown.
                        if (m_windows && n->reply())
                            m_windows->showGameReport(*n->reply());
                        return;
                    default:
                        return;
                }
            default:
                return;
        }
    } catch (const std::exception& e) {
        // The handler was left at the point of the throw, so whatever it had changed by then stays
        // changed. The kind's name in the log is what tells which handler it was.
        KEL_LOG_ERROR(managerLog(), "Handling ", cdm::notificationKindName(n->kind()),
                      " failed: ", e.what());
    }
}

// ---- seats, replays, pictures and sounds ----

void CAppManager::onSeatTaken(const CNotification* n) {
    // Tells the server how the table's window is set for mucking and running it twice, once the
    // player has the seat. Without a data model there is neither a table to look up nor a way to
    // send.
    if (!m_dataModel)
        return;
    const std::uint32_t tableId = n->objectId();
    // The permanent info is read first because the dialog's key depends on whether the table is a
    // fast-fold one. A key made with the wrong answer would miss the window.
    const CTableInfoPermanent table = m_dataModel->tablesStore().getTablePermanentInfo(tableId);
    gui::IZevazDialog* dialog = m_dialogs->findZevazDialog(
        makeTableDialogKey(isFastFoldTable(table), tableId, false, 0), false);
    ITableWindow* window = asTableWindow(dialog);
    // The cast gives null both for a missing dialog and for one that holds no game options, so the
    // single test below covers both. Replays and rummy tables are left without commands.
    const auto* options = dynamic_cast<const gui::CGameOptionsHolder*>(dialog);
    if (!window || window->isReplay() || window->isRummy() || !options)
        return;
    const std::uint32_t entry = n->uintParam();
    const bool muck = options->option(gui::goMuckLosingHand);
    const bool twice = options->option(gui::goRunItTwice);
    // Both states are sent outright, so the server is told of an option that is off as well.
    // Mucking drives two commands and running it twice one: with mucking on and twice off the
    // commands are 12, 3 and 18; the other way round they are 13, 4 and 17.
    for (const std::int32_t command :
         {muck ? kMuckLosingHandOn : kMuckLosingHandOff, muck ? kMuckOn : kMuckOff,
          twice ? kRunItTwiceOn : kRunItTwiceOff})
        m_dataModel->tableRequests().requestPlayerGameCommand(tableId, entry, command, requester());
}

void CAppManager::onReplayReady(const CNotification* n) {
    if (!m_dataModel)
        return;
    // The table id arrives as text in the tag here, because objectId carries the number handed to
    // openReplay. In onSeatTaken objectId is the table itself.
    const CTableInfoPermanent table =
        m_dataModel->tablesStore().getTablePermanentInfo(n->tag().toUInt32());
    // openReplay's result may turn out not to be a table window, and then there is no rotation to
    // set.
    if (ITableWindow* window = asTableWindow(openReplay(table, 0, n->objectId())))
        window->setSeatRotation(0);
}

void CAppManager::dropOwnAvatar(const CNotification* n) {
    if (!m_session->isLoggedIn() || !m_avatarsFolder)
        return;
    // Pictures go by avatar id: only the player's own avatar's stale copy is dropped.
    const std::uint32_t avatar = n->objectId();
    // Zero is turned away before the comparison, since a player whose own avatar id is 0 would
    // match a notification that carries 0. With an own id of 17, a notification for 17 goes on and
    // one for 18 stops here.
    if (avatar == 0 || avatar != m_dataModel->account().details().avatar)
        return;
    const CStringUtf8 path = m_avatarsFolder->makeLocalFilePath(avatarFileName(avatar), false);
    // The file and the cached images under its path go together: with only one of them dropped,
    // the old picture could still come from the other. The result of remove is not looked at, so a
    // file that is already gone does no harm.
    QFile::remove(toQString(path));
    scl::evictImageCaches(toQString(path));
}

void CAppManager::reloadSoundSettings() {
    CSoundProvider::instance().loadCustomSettings();
}

// ---- server, connection and version ----

void CAppManager::onNTDisconnected(const CNotification* n) {
    // Only a disconnect marked as the first is reported, so repeated ones do not swell the
    // statistics.
    if (n->intParamNamed("firstDisconnect") == 0)
        return;
    // The loss of the lobby is reported whatever the reference count. For any other server the
    // count must be at least 1, so a connection with a count of 0 ends without a report.
    if (n->tag() == "lobby")
        m_analytics->trackException("Lobby server disconnected", false);
    else if (n->intParamNamed("referenceCount") >= 1)
        m_analytics->trackException("Game server disconnected", false);
}

void CAppManager::onVersionRejected(const CNotification* n) {
    // The notification's tag becomes the first line of the box, and the question about installing
    // a new version stands under it.
    const CStringUtf8 message =
        n->tag() + "\n" +
        translateWithArgs("common-string.ask-install-new-version", {kProductName});
    // With no windows there is nobody to ask, so the message goes to the log and the program ends
    // without an answer.
    if (!m_windows) {
        KEL_LOG_ERROR(managerLog(), message);
        QCoreApplication::quit();
        return;
    }
    // A Yes opens the room's web site; either answer ends the program, which cannot play
    // with a refused version.
    IAppWindows* factory = m_windows;
    // All that the answer needs is worked out now and captured by value, and the manager itself is
    // not captured. The factory is held as a plain pointer, so it has to outlive the question.
    const bool hasMainWindow = factory->hasMainWindow();
    const CStringUtf8 webSite = roomWebSiteAddress(clientIniPath());
    factory->askYesNo(kProductName, message, [factory, hasMainWindow, webSite](bool yes) {
        if (yes)
            factory->openInBrowser(webSite);
        // With a main window the program ends by closing it, with code 0. Without one there is
        // nothing to close, and the application is told to quit directly.
        if (hasMainWindow)
            factory->closeMainWindow(0);
        else
            QCoreApplication::quit();
    });
}

namespace {

// The player's words for the check that refused a server's certificate; the general text for
// any other.
CStringUtf8 certificateRefusalText(const CStringUtf8& check) {
    using kel::base::net::certificateCheckName;
    using kel::base::net::ECertificateCheck;
    // Each row ties a check to its text. The notification brings the check as a name, so the rows
    // hold the enum values and are compared through certificateCheckName, which keeps the spelling
    // of the names in one place. A new check with words of its own needs only a new row.
    static const struct {
        ECertificateCheck check;
        const char* key;
    } kTexts[] = {
        {ECertificateCheck::kAuthority, "common-string.connection-state.certificate-untrusted"},
        {ECertificateCheck::kHostName, "common-string.connection-state.certificate-other-server"},
        {ECertificateCheck::kExpiry, "common-string.connection-state.certificate-expired"},
    };
    for (const auto& text : kTexts) {
        if (check == certificateCheckName(text.check))
            return tr(text.key);
    }
    // Reached when the name matches no row, so an unknown check still gives the player a reason
    // for the program's end.
    return tr("common-string.connection-state.disconnected-on-bad-sert");
}

}  // namespace

void CAppManager::onBadCertificate(const CNotification* n) {
    if (!m_windows || m_badCertificateTold)
        return;
    // Set before the box and not after it: the modal box runs an event loop, and another refusal
    // delivered meanwhile must return above instead of opening a second box.
    m_badCertificateTold = true;
    // The program cannot go on with a server it cannot trust: the box, then the end.
    showBoxOver(m_dialogs->mainWindow(), *m_windows, IAppWindows::EBox::Error, kProductName,
                certificateRefusalText(n->param("check")), true);
    // Runs once the modal box has been dismissed, so the player has read the reason first. The
    // code is -1 here, where the refused version closes with 0.
    m_windows->closeMainWindow(-1);
}

void CAppManager::onServerDown(const CNotification* n) {
    if (!m_windows)
        return;
    // Not modal: a box's own event loop inside this handler would let the next notifications,
    // a second shutdown among them, run under it.
    if (*m_serverDownBoxOpen) {
        // The second announcement is only logged. It is not kept for later, so the player sees the
        // box of the first one alone.
        KEL_LOG_DEBUG(managerLog(),
                      "A server announced its shutdown while the box of another stands");
        return;
    }
    *m_serverDownBoxOpen = true;
    // The box may be closed after the owner of the flag is gone. Held weakly, the flag is then
    // simply not found and nothing is written.
    std::weak_ptr<bool> open = m_serverDownBoxOpen;
    // Both ways of showing the box below must end in this call. If one did not, the flag would
    // stay true and later shutdowns would only reach the log.
    const auto closed = [open] {
        if (const std::shared_ptr<bool> flag = open.lock())
            *flag = false;
    };
    // One test picks the caption and the text together, so they cannot name different servers. Any
    // tag other than "lobby" counts as a game server.
    const bool lobby = n->tag() == "lobby";
    const CStringUtf8 caption = tr(lobby ? "common-string.server" : "common-string.gameserver");
    const CStringUtf8 text =
        tr(lobby ? "info-message.lobby-server.stopped" : "info-message.game-server.stopped");
    scl::IForm* form = m_dialogs->mainWindow() ? gui::toForm(m_dialogs->mainWindow()) : nullptr;
    if (form && form->formWindow() && form->formWindow()->isCreated()) {
        form->bringToForeground(true);
        // The form passes its callback two values about the answer. Neither matters here, only
        // that the box was closed.
        form->warningBoxAsync(text, caption, [closed](int, bool) { closed(); });
    } else {
        m_windows->showBoxThen(IAppWindows::EBox::Warning, caption, text, closed);
    }
}

void CAppManager::checkSystemTime() {
    // Compared on both sides: the absolute value of the most negative offset does not exist.
    const std::int32_t offset = m_dataModel->serverTimeOffset();
    // The limits themselves are still accepted: 900 and -900 give no warning, 901 and -901 do. The
    // box is not modal, so the configuration message that led here is finished without waiting for
    // the player.
    if ((offset > 900 || offset < -900) && m_windows && m_windows->hasMainWindow())
        showBoxOver(m_dialogs->mainWindow(), *m_windows, IAppWindows::EBox::Warning,
                    tr("common-string.server"), tr("error-message.wrong-system-time"), false);
}

void CAppManager::onNotifyFromServer(const CNotification* n) {
    const CMessage& m = *n->reply();
    // An empty text ends the handling before the result code is read, so a message with code 4 and
    // no text does not mark the prompt as shown either.
    const CStringUtf8 text = m.get(keys::NotifyFromServer::message);
    if (text.isEmpty())
        return;
    // Only code 4 marks the session's authorization prompt as shown and puts the text off. A
    // message with any other code is shown at once in the info box.
    if (m.get(keys::NotifyFromServer::resultCode) == 4) {
        m_dataModel->session().authorizationPromptShown = true;
        showServerMessageLater(text, 1000);
        return;
    }
    m_dialogs->showInfoBox(text, tr("common-string.server"));
}

// ---- account replies and limits ----

void CAppManager::onAccountResponse(const CNotification* n) {
    const CMessage* reply = n->reply();
    const CMessage* request = n->request();
    if (!reply || !request || reply->typeId() != cdm::mtResult)
        return;
    // From here to the return is the handling of failures. The confirmations further down run only
    // for a result code of 0.
    if (reply->get(keys::Result::resultCode) != 0) {
        // A table the server would not subscribe to, or the one the player asked for whose
        // answer could not be read, leaves no empty window behind (he is told why over the
        // window he asked from). A subscription lost with its connection, or left unanswered,
        // is no refusal: the window subscribes again on the next connection.
        const bool unreadable = n->intParamNamed(cdm::kResponseAnswerUnreadable) != 0;
        // Two ways lead to closing: the player asked and the answer was unreadable, or the failure
        // was not made by the client, which means the server itself refused. A timeout is made by
        // the client and is not unreadable, so the window stays open.
        if (request->typeId() == mtSelectTable && m_dataModel &&
            ((unreadable && cdm::isAskedByPlayer(*n)) || !cdm::isClientMadeFailure(*n))) {
            const std::uint32_t tableId = request->get(keys::SelectTable::tableId);
            CTableInfoPermanent table = m_dataModel->tablesStore().getTablePermanentInfo(tableId);
            // For a table it does not know the store gives a record with another id. A blank
            // record with the right id replaces it, so that the search below is still made for the
            // table that was refused.
            if (table.tableId != tableId) {
                table = CTableInfoPermanent();
                table.tableId = tableId;
            }
            if (ITableWindow* window =
                    findTableWindow(table, request->get(keys::SelectTable::playerEntryIdx), false))
                if (scl::IForm* form = gui::toForm(window->tableDialog())) {
                    // The reason is noted before the form is closed, so that it is already in
                    // place while the closing runs.
                    window->noteCloseReason(unreadable
                                                ? "the answer to its subscription could not be read"
                                                : "the room refused its subscription");
                    form->closeForm(-1);
                }
        }
        // The room may have taken a registration whose answer was lost: what it holds is read
        // back and told.
        const bool registering = request->typeId() == mtRegisterInTournament;
        // Only a lost answer is read back. A refusal that arrived whole, neither unreadable nor
        // timed out, has told the outcome already and is passed over here.
        if ((registering || request->typeId() == mtUnregisterInTournament) && m_dataModel &&
            cdm::isAskedByPlayer(*n) &&
            (unreadable || n->intParamNamed(cdm::kResponseTimedOut) != 0)) {
            const std::uint32_t tournamentId =
                registering ? request->get(keys::RegisterInTournament::tournamentId)
                            : request->get(keys::UnregisterInTournament::tournamentId);
            KEL_LOG_WARN(managerLog(), "The answer to the player's ", request->typeName(),
                         " of the tournament ", tournamentId, " was lost: read back from the room");
            // The client's own read, asked again when its answer is lost too.
            const cdm::CInitiativeScope reading(cdm::EInitiative::Client);
            // The tournament is noted before the request goes out, together with whether the
            // player was entering or leaving. Otherwise onNotification would find nothing awaited
            // and drop the list when it comes.
            if (m_registrationReadBack.expect(tournamentId, registering))
                m_dataModel->tournamentRequests().requestPlayerTournaments(
                    m_dataModel->currentPlayerId(), requester());
        }
        return;
    }
    // Used by the plain confirmations below. In a run without windows the change still stands and
    // is just not announced.
    const auto box = [this](const char* key) {
        if (m_windows)
            m_windows->showBox(IAppWindows::EBox::Information, tr("common-string.server"), tr(key),
                               true);
    };
    switch (request->typeId()) {
        case mtRegister:
            m_session->noteNewAccount();
            break;
        case mtChangePassword: {
            // A saved password follows the change.
            CSavedCredentials saved;
            // Loaded before anything is set, because save writes the record back and the other
            // fields must keep their values. When the player does not keep a password, nothing is
            // written.
            saved.load();
            if (saved.savePassword) {
                // The new password is taken from the request: the reply is a bare result and does
                // not repeat it.
                saved.password = request->get(keys::ChangePassword::newPassword);
                saved.save();
            }
            box("info-message.pwd-changed");
            break;
        }
        case mtChangeMailingAddress:
            box("info-message.mailing-address-changed");
            break;
        case mtChangeEMail:
            box("info-message.email-address-changed");
            break;
        case mtClientChangePlayerLimits:
            // As with the password, the accepted values are in the request, and the result only
            // confirms them.
            m_limits->applyLimitChange(*request);
            break;
        case mtRegisterInTournament:
        case mtUnregisterInTournament: {
            // The tournament's lobby comes forward and shows the new entry count.
            const std::uint32_t tournamentId =
                request->typeId() == mtRegisterInTournament
                    ? request->get(keys::RegisterInTournament::tournamentId)
                    : request->get(keys::UnregisterInTournament::tournamentId);
            // The lobby's dialog is found by the tournament's id written as text. The info is
            // requested even if no such dialog is open, since the result of the search is not
            // used.
            m_dialogs->findZevazDialog(gui::intToText(tournamentId), true);
            m_tournaments->requestTournamentInfo(tournamentId, requester());
            break;
        }
        default:
            break;
    }
}

void CAppManager::onRegistrationsReadBack(const CNotification* n) {
    const CMessage* reply = n->reply();
    // Two cases must stay apart: an empty optional means that no list could be read, while an
    // empty vector means the room answered and listed no tournament.
    std::optional<std::vector<std::uint32_t>> listed;
    if (reply && reply->typeId() == keys::PlayerTournaments::tournaments.typeId) {
        // Filled before the loop, so a list without elements still counts as an answer.
        listed.emplace();
        for (const auto& element : reply->get(keys::PlayerTournaments::tournaments))
            listed->push_back(static_cast<std::uint32_t>(element.second));
    }
    // One list can settle several lost answers, so each outcome is told to the player on its own.
    for (const CRegistrationReadBack::COutcome& outcome : m_registrationReadBack.settle(listed)) {
        const CTournamentInfoEx tournament =
            m_dataModel->tournamentsStore().getTournamentInfo(outcome.tournamentId);
        // The name is used only if the store's record is really this tournament and has a name.
        // Otherwise the number stands in its place, so tournament 7012, when unknown to the store,
        // is announced as 7012.
        const CStringUtf8 text = tournament.id == outcome.tournamentId && !tournament.name.isEmpty()
                                     ? translateWithArgs(outcome.key, {tournament.name})
                                     : translateWithArgs(outcome.key, {outcome.tournamentId});
        KEL_LOG_INFO(managerLog(), "Read back the tournament ", outcome.tournamentId, ": ", text);
        // The two kinds of outcome part here. Without asked the player gets an error box and the
        // loop moves on, so no lobby is brought forward and no fresh info is requested for that
        // tournament.
        if (!outcome.asked) {
            m_dialogs->showErrorBox(text, tr("common-string.server"), true);
            continue;
        }
        m_dialogs->showInfoBox(text, tr("common-string.server"), true);
        // As its answer would have: the tournament's lobby comes forward with the new count.
        m_dialogs->findZevazDialog(gui::intToText(outcome.tournamentId), true);
        m_tournaments->requestTournamentInfo(outcome.tournamentId, requester());
    }
}

}  // namespace cc
}  // namespace Zevaz
