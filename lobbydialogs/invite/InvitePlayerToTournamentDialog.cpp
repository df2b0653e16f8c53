#include "lobbydialogs/invite/InvitePlayerToTournamentDialog.h"

#include <QPointer>

#include <algorithm>

#include "base/text/HtmlText.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "lobby/lists/TournamentsListPresentation.h"
#include "lobbydialogs/common/ButtonStyles.h"
#include "lobbydialogs/common/WebFormPost.h"
#include "protocol/messages/Message.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/dialogs/GridCells.h"
#include "tournaments/tabs/TabHelpers.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kTournamentsRequest = 44;
// The caption keys are spelled so in the translations.
constexpr const char* kInviteCaptionKey = "dlg.invite-player-to-turnament.caption";

bool isOffered(const CTournamentInfo& t) {
    return t.state != 'D' && t.state != 'C' && t.TT != 'M' &&
           (t.tournamentFlags & (tournament_flags::kRegular | tournament_flags::kBa)) == 0 &&
           t.prizeDistribution != 'P';
}

}  // namespace

CInvitePlayerToTournamentDialog::CInvitePlayerToTournamentDialog(const CInvitationParts& parts,
                                                                 std::uint32_t playerId,
                                                                 const CStringUtf8& nick)
    : CWidgetZevazDialog(parts.model, parts.pump, nullptr, true),
      m_client(parts.client),
      m_playerId(playerId),
      m_nick(nick),
      m_info(scl::IStatic::create(kind())),
      m_grid(std::make_unique<scl::CGrid>(this)),
      m_commentCaption(scl::IStatic::create(kind())),
      m_comment(scl::IStatic::create(kind())),
      m_invite(scl::IButton::create(kind(), this)),
      m_refresh(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)),
      m_details(
          modelBasics(), dataModel() ? &dataModel()->tournamentsStore() : nullptr, parts.navigation,
          [this] { return self(); },
          [this] {
              const CTournamentInfo* record = rowRecord(selectedRow());
              return record ? record->id : 0u;
          }) {}

CInvitePlayerToTournamentDialog::~CInvitePlayerToTournamentDialog() {
    m_details.stop();
    cancelRequest();
}

void CInvitePlayerToTournamentDialog::destroyWindow() {
    m_details.stop();
    CWidgetZevazDialog::destroyWindow();
}

CStringUtf8 CInvitePlayerToTournamentDialog::getCaption() const {
    return getString("dlg.invite-player-to-turnament.st-caption");
}

void CInvitePlayerToTournamentDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString(kInviteCaptionKey));
    // The nick is the room's text: an ampersand in it is no mnemonic.
    loader.createStatic(
        this, kInfoId, nodePath("/lbl-info"), 0,
        captionDisplayText(getStringWithArg1("dlg.invite-player-to-tournament.lbl-info", m_nick)),
        m_info.get());
    showAsPlainText(*m_info);
    loader.createGrid(this, kGridId, nodePath("/grid-result"), 0, m_grid.get());
    translateGridHeaders(*this, "dlg.invite-player-to-tournament.grid-result.hdr.", *m_grid);
    loader.createStatic(this, kCommentCaptionId, nodePath("/lbl-comment-caption"), 0,
                        getString("dlg.invite-player-to-tournament.lbl-comment-caption"),
                        m_commentCaption.get());
    loader.createStatic(this, kCommentId, nodePath("/st-comment"), 0, {}, m_comment.get());
    showAsPlainText(*m_comment);
    const struct {
        scl::IButton* button;
        int id;
        const char* path;
        const char* key;
    } buttons[] = {
        {m_invite.get(), kInviteId, "/button-invite", "common-string.button.invite"},
        {m_refresh.get(), kRefreshId, "/button-refresh", "common-string.button.refresh"},
        {m_close.get(), 0, "/button-cancel", "common-string.button.close"},
    };
    for (const auto& b : buttons)
        loader.createButton(this, b.id, nodePath(b.path), kLobbyDialogHoverButtonStyle,
                            getString(b.key), b.button);
}

void CInvitePlayerToTournamentDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    refresh();
    if (QWidget* widget = m_grid->qtWidget())
        widget->setFocus();
    reloadTournaments();
}

int CInvitePlayerToTournamentDialog::selectedRow() const {
    const int row = m_grid->isCreated() ? m_grid->selectedRow() : -1;
    return row >= 0 && row < static_cast<int>(m_list.rowCount()) ? row : -1;
}

const CTournamentInfo* CInvitePlayerToTournamentDialog::rowRecord(int row) const {
    return tournamentAtRow(m_list.items, m_list.rows, row);
}

void CInvitePlayerToTournamentDialog::clearList() {
    m_list.clear();
    if (m_grid->isCreated())
        m_grid->applySort();
}

void CInvitePlayerToTournamentDialog::reloadTournaments() {
    clearList();
    if (cdm::CClientDataModel* model = dataModel())
        model->lobbyRequests().requestTournamentsList(-1, self());
}

void CInvitePlayerToTournamentDialog::rebuildTournaments() {
    const int remembered = std::max(selectedRow(), 0);
    m_list.clear();
    if (cdm::CClientDataModel* model = dataModel())
        for (const CTournamentInfo& t : model->tournamentsStore().getTournaments())
            if (isOffered(t))
                m_list.items.push_back(t);
    utils::TTFilter filter("", false, '_', false);
    m_list.rebuildRows(&filter);
    if (!m_grid->isCreated())
        return;
    const int row = reselectGridRow(*m_grid, remembered, static_cast<int>(m_list.rowCount()));
    if (row >= 0)
        onSelectionChanged(m_grid.get(), row, -1);
    refresh();
}

void CInvitePlayerToTournamentDialog::onTournamentUpdated(std::uint32_t tournamentId) {
    cdm::CClientDataModel* model = dataModel();
    const int row = m_list.rowOfId(static_cast<std::int32_t>(tournamentId));
    if (!model || row < 0)
        return;
    const CTournamentInfoEx record = model->tournamentsStore().getTournamentInfo(tournamentId);
    if (record.id != tournamentId)
        return;
    if (CTournamentInfo* shown = m_list.findRow(static_cast<std::uint32_t>(row)))
        *shown = record;
    if (m_grid->isCreated())
        m_grid->applySort();
}

void CInvitePlayerToTournamentDialog::onSelectionChanged(scl::CGrid* /*grid*/, int row,
                                                         int /*previous*/) {
    const CTournamentInfo* record = rowRecord(row);
    if (m_details.select(record ? record->id : 0))
        refresh();
}

void CInvitePlayerToTournamentDialog::onRowDoubleClicked(scl::CGrid* /*grid*/, int /*row*/,
                                                         int /*column*/) {
    m_details.stop();
    invite();
}

void CInvitePlayerToTournamentDialog::onTournamentDetails(const CMessage& message) {
    const int row = selectedRow();
    if (row < 0 || !m_details.take(message))
        return;
    const CTournamentInfoEx& details = m_details.details();
    if (CTournamentInfo* shown = m_list.findRow(static_cast<std::uint32_t>(row)))
        *shown = details;
    m_grid->applySort();
    if (m_comment->window().isCreated()) {
        const CStringUtf8& comment = tournamentComment(details);
        m_commentText = comment + "\n";
        m_comment->window().setText(captionDisplayText(m_commentText));
        m_comment->control().setToolTip(kel::base::literalToolTip(comment));
    }
    if (hasPendingAction())
        runPendingAction();
}

void CInvitePlayerToTournamentDialog::invite() {
    const CTournamentInfo* record = rowRecord(selectedRow());
    cdm::CClientDataModel* model = dataModel();
    if (!record || !model)
        return;
    const CTournamentInfo candidate = *record;
    if (!m_details.hasDetailsOf(candidate.id)) {
        // The invitation goes on once the tournament's description is here.
        if (hasPendingAction())
            return;
        m_details.ask(candidate.id);
        setHandler([this] { invite(); });
        return;
    }
    const CStringUtf8 caption = getString(kInviteCaptionKey);
    if (m_sending) {
        warningBox(getString("dlg.invite-player-to-tournament.invitation-in-progress"), caption);
        return;
    }
    const CStringUtf8 typeText = tournamentTypeConverter().byValue(candidate.TT).text;
    const CStringUtf8 when =
        candidate.TT == 'G' ? typeText : formatSpecialDateTime(candidate.start);
    const CStringUtf8& description = tournamentComment(m_details.details());
    if (!questionBox(fillPlaceholders(getString("dlg.invite-player-to-tournament.confirmation"),
                                      {m_nick, candidate.name, when, description}),
                     caption) ||
        !isLiveDialog(this))
        return;
    const CStringUtf8 url = model->clientConfig().endpointUrl("TournamentInvitationURL", false);
    if (url.isEmpty()) {
        warningBox(fillPlaceholders(getString("error-message.url-not-configured"),
                                    {"TournamentInvitationURL"}),
                   caption);
        return;
    }
    const CFormFields fields = {
        {"PlayerID", CStringUtf8::fromUInt64(m_playerId)},
        {"TournamentID", CStringUtf8::fromUInt64(candidate.id)},
        {"TournamentName", candidate.name},
        {"TournamentType", typeText},
        {"TournamentSitAndGo", candidate.TT == 'G' ? "1" : "0"},
        {"StartDate", candidate.start},
        {"Comment", m_commentText},
        {"lang", globalStrings().currentQualifier()},
        {"auth", model->clientConfig().authText()},
        {"channel", "clients"},
    };
    if (!postLobbyForm(&m_client, url, fields, this)) {
        // Nothing is sent to an address that is not https.
        errorBox(fillPlaceholders(getString("dlg.invite-player-to-turnament.error-sending"),
                                  {getString("error-message.operation-failed")}),
                 caption);
        return;
    }
    m_sending = true;
    refresh();
    setCursor(Qt::BusyCursor);
}

void CInvitePlayerToTournamentDialog::onRequestCompleted(cc::CNetworkClient* /*client*/,
                                                         cc::CNetworkRequest* /*request*/,
                                                         bool success, const CStringUtf8& text) {
    if (!m_sending)
        return;  // cancelled with the window
    m_sending = false;
    refresh();
    unsetCursor();
    const CStringUtf8 caption = getString(kInviteCaptionKey);
    if (success)
        infoBox(getString("dlg.invite-player-to-turnament.success-sending"), caption);
    else
        errorBox(
            fillPlaceholders(getString("dlg.invite-player-to-turnament.error-sending"), {text}),
            caption);
}

void CInvitePlayerToTournamentDialog::cancelRequest() {
    m_client.cancelRequests(this);
}

bool CInvitePlayerToTournamentDialog::canClose(int result) {
    if (!m_sending)
        return true;
    if (result != -1 &&
        !questionBox(getString("dlg.invite-player-to-tournament.confirm-close-on-progress"),
                     getString(kInviteCaptionKey)))
        return false;
    // Not sending any more first: the cancelled request's end is then no answer to show.
    m_sending = false;
    cancelRequest();
    return true;
}

void CInvitePlayerToTournamentDialog::refresh() {
    CWidgetZevazDialog::refresh();
    if (m_invite->window().isCreated())
        m_invite->window().setEnabled(!m_sending && selectedRow() >= 0);
}

void CInvitePlayerToTournamentDialog::onButtonClicked(scl::IButton* button) {
    switch (button ? button->window().controlId() : -1) {
        case kInviteId:
            invite();
            break;
        case kRefreshId:
            reloadTournaments();
            break;
        default:
            break;
    }
}

int CInvitePlayerToTournamentDialog::getRowCount(scl::CGrid* /*grid*/) {
    return static_cast<int>(m_list.rowCount());
}

CStringUtf8 CInvitePlayerToTournamentDialog::getCellValue(scl::CGrid* /*grid*/, int row,
                                                          const CStringUtf8& column) {
    const CTournamentInfo* record = rowRecord(row);
    return record ? utils::TournamentsListItemPresenter(record, column, *this).cellText()
                  : CStringUtf8();
}

void CInvitePlayerToTournamentDialog::onSortChanged(scl::CGrid* /*grid*/, const CStringUtf8& column,
                                                    bool ascending) {
    const utils::TournamentsListPresentationManager less(column, ascending, *this, false);
    if (m_list.rows.empty()) {
        std::stable_sort(m_list.items.begin(), m_list.items.end(), less);
        return;
    }
    std::stable_sort(m_list.rows.begin(), m_list.rows.end(),
                     [this, &less](std::uint32_t a, std::uint32_t b) {
                         return less(m_list.items[a], m_list.items[b]);
                     });
}

void CInvitePlayerToTournamentDialog::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> window(qtObject());
    cdm::CClientDataModel* model = dataModel();
    switch (notification->kind()) {
        case cdm::ntTournamentsListUpdated:
            rebuildTournaments();
            break;
        case cdm::ntTournamentUpdated:
            onTournamentUpdated(notification->objectId());
            break;
        case cdm::ntAuthorizationStateUpdated:
            if (model && !model->session().loggedIn)
                clearList();
            else if (model && !model->pendingRequests().isRequestPending(kTournamentsRequest, 0))
                reloadTournaments();
            break;
        case cdm::ntMessage:
            if (CSelectedTournamentDetails::isInfoMessage(notification->reply()))
                onTournamentDetails(*notification->reply());
            break;
        default:
            break;
    }
    if (!window)
        return;
    CWidgetZevazDialog::onNotification(notification);
    if (window && isCreated())
        refresh();
}

}  // namespace Zevaz::forms
