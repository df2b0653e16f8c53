/*
 * Looks up a tournament by a typed number in one of two modal windows, picked by
 * findTournamentByNumber. In both, the edit handler turns the text into m_enteredId, OK sends a
 * request through CTournamentNavigation and leaves the window open, and an ntTournamentUpdated
 * notification for that number ends the search. CFindTournament opens the lobby itself and also
 * reports a refused or unanswered request. CTournamentSearchDialog merely accepts, and
 * findTournamentByNumber opens the lobby afterwards. Each window passes its own address as the
 * requester.
 */
#include "lobbydialogs/tournamentsearch/FindTournamentDialogs.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/manager/TournamentNavigation.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/Notification.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "game/format/ILocalizedTexts.h"
#include "lobbydialogs/common/ButtonStyles.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/common/QtText.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The translation when the global texts have the key, else the form's own text.
QString globalOr(const char* key, const char* fallback) {
    return globalStrings().contains(key) ? cc::toQString(globalText(key))
                                         : QString::fromUtf8(fallback);
}

}  // namespace

// The control objects exist from here on, but createControls gives them their place in the skin,
// and a missing node can leave one without a window. Code that runs later therefore asks isCreated
// before it uses the edit.
CFindTournament::CFindTournament(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 const cdm::CTournamentsStore& tournaments,
                                 cc::CTournamentNavigation& navigation)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      m_tournaments(tournaments),
      m_navigation(navigation),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_edit(scl::IEdit::create(kind(), this)),
      m_info(scl::IStatic::create(kind())) {}

CStringUtf8 CFindTournament::getCaption() const {
    return getString("dlg.find-tournament.lbl-caption");
}

void CFindTournament::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.find-tournament.caption"));
    // Each control on its own: a node the skin lacks loses that control only.
    const auto guarded = [](auto&& step) {
        // The text is set inside the same step as the creation: when creating throws, the rest of
        // that step is skipped and the next step still runs. Exceptions not derived from
        // std::exception pass through.
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    guarded([&] {
        loader.createButton(this, kOkId, nodePath("/button-ok"), kLobbyDialogButtonStyle, {},
                            m_ok.get());
        m_ok->window().setText(getString("common-string.button.ok"));
    });
    guarded([&] {
        loader.createButton(this, kCancelId, nodePath("/button-cancel"), kLobbyDialogButtonStyle,
                            {}, m_cancel.get());
        m_cancel->window().setText(getString("common-string.button.cancel"));
    });
    guarded([&] {
        loader.createEdit(this, kEditId, nodePath("/edit-id-tournament"), 0, {}, m_edit.get());
        // The range is that of a signed 32-bit number, which is also how onEditTextChanged parses
        // the text.
        m_edit->setIntValidator(true, "en", INT32_MIN, INT32_MAX);
    });
    guarded([&] {
        loader.createStatic(this, -1, nodePath("/lbl-info"), 0, {}, m_info.get());
        m_info->window().setText(getString("dlg.find-tournament.lblinfo"));
    });
}

void CFindTournament::loadLayout() {
    // A layout that did not succeed ends the work here, before the edit is touched.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // The player opened the window to type a number.
    if (m_edit->window().isCreated())
        m_edit->window().setFocus();
}

void CFindTournament::onEditTextChanged(scl::IEdit* edit) {
    CStringUtf8 text;
    edit->window().getText(text);
    try {
        m_enteredId = static_cast<std::uint32_t>(text.toInt32(10));
    } catch (const std::exception&) {
        // An empty or partial number keeps the last one.
    }
}

void CFindTournament::onButtonClicked(scl::IButton* button) {
    const int id = button ? button->window().controlId() : -1;
    // OK only sends the request; the window stays open so that the number can be corrected after a
    // refusal. The dynamic_cast to const void* gives the address of the complete object, which
    // does not depend on the base class a pointer refers to. isOwnTournamentRequest compares with
    // the same expression, so both must change together.
    if (id == kOkId)
        m_navigation.requestTournamentInfo(m_enteredId, dynamic_cast<const void*>(this));
    else if (id == kCancelId)
        closeForm(0);
}

void CFindTournament::onNotification(const cdm::CNotification* notification) {
    // Replies and store updates arrive through the same callback. The reply branch only reports
    // failures; the lobby is opened by the update branch below.
    if (notification->kind() == cdm::ntResponse) {
        onTournamentReply(*notification);
        return;
    }
    if (notification->kind() != cdm::ntTournamentUpdated || notification->objectId() != m_enteredId)
        return;
    // Opening the lobby may run code that destroys this window. The guard is taken beforehand, and
    // closeForm runs only if the object still exists.
    const QPointer<QObject> window(qtObject());
    const CTournamentInfoEx record = m_tournaments.getTournamentInfo(m_enteredId);
    m_navigation.openTournamentLobby(m_enteredId, record.playerRegistered);
    if (window)
        closeForm(1);
}

// Both the type of the request and its requester must match, so replies to other windows, or to
// other requests of this one, do not count. A notification without a request is not an own one.
bool CFindTournament::isOwnTournamentRequest(const cdm::CNotification& notification) const {
    const CMessage* request = notification.request();
    return request && request->typeId() == keys::GetLobbyTournamentInfo::tournamentId.typeId &&
           notification.requester() == dynamic_cast<const void*>(this);
}

std::uint32_t CFindTournament::handlerFlags() {
    // The flag is added to those of the base class, which stay in force.
    return CWidgetZevazDialog::handlerFlags() | cc::IQueuedNotificationSink::hfShowServerMessage;
}

void CFindTournament::showServerMessage(const cdm::CNotification* notification) {
    if (notification && isOwnTournamentRequest(*notification))
        return;  // told by onTournamentReply
    // Everything else, a null notification included, goes on to the sink.
    sink().showServerMessage(notification);
}

void CFindTournament::onTournamentReply(const cdm::CNotification& notification) {
    const CMessage* reply = notification.reply();
    // A reply with the details needs no message: the update handled in onNotification opens the
    // lobby and closes the window.
    if (!isOwnTournamentRequest(notification) || !reply ||
        reply->typeId() == keys::LobbyTournamentInfo::info.typeId)
        return;
    // The room refused the number, or did not answer: the player is told which, and may
    // correct the number.
    warningBoxAsync(refusedTournamentText(*this, *reply, m_enteredId),
                    getString("dlg.messagebox-caption.error"), {});
    // With the refused number selected, the next key typed replaces it.
    if (m_edit->window().isCreated()) {
        m_edit->window().setFocus();
        m_edit->selectAll();
    }
}

CStringUtf8 refusedTournamentText(const ILocalizedTexts& texts, const CMessage& reply,
                                  std::uint32_t tournamentId) {
    // The time-out is tested first because it says nothing about whether the number exists.
    if (isTimeOutReply(reply))
        return texts.getString("dlg.find-tournament.no-answer");
    return texts.getStringWithNumber("dlg.find-tournament.not-found", tournamentId);
}

bool isTimeOutReply(const CMessage& reply) {
    // The type is checked before the text field is read. The text is compared with the translated
    // string, so a time-out reply is recognised only if it carries exactly the text the global
    // strings give now.
    return reply.typeId() == keys::Result::text.typeId &&
           reply.get(keys::Result::text) ==
               globalStrings().text("error-message.request-timeout-expired");
}

CTournamentSearchDialog::CTournamentSearchDialog(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump,
                                                 cc::CTournamentNavigation& navigation,
                                                 QWidget* parent)
    : QDialog(parent),
      m_navigation(navigation),
      m_edit(new QLineEdit(this)),
      m_label(new QLabel(this)),
      m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this)),
      m_sink(std::make_unique<cc::CNotificationSink>(dataModel, pump, true)) {
    setObjectName("CTournamentSearchDialog");
    resize(227, 102);
    setBaseSize(96, 96);
    m_edit->setObjectName("m_edTournamentId");
    m_edit->setGeometry(126, 21, 90, 20);
    m_label->setObjectName("m_stTournamentId");
    m_label->setGeometry(5, 21, 111, 20);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ok->setObjectName("m_btnOk");
    m_ok->setGeometry(59, 69, 75, 23);
    m_ok->setDefault(true);
    m_cancel->setObjectName("m_btnCancel");
    m_cancel->setGeometry(141, 69, 75, 23);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::MSWindowsFixedSizeDialogHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(globalOr("dlg.tournament-search.caption", "Find a Tournament"));
    m_label->setText(globalOr("dlg.tournament-search.caption.tournament-id", "Tournament ID:"));
    m_ok->setText(globalOr("common-string.button.ok", "Ok"));
    m_cancel->setText(globalOr("common-string.button.cancel", "Cancel"));
    // Ten characters are enough for 2147483647, the top of the validator's default range.
    m_edit->setMaxLength(10);
    m_edit->setValidator(new QIntValidator(m_edit));
    // Set before textChanged is connected, so the handler does not run for it; m_enteredId already
    // starts at the matching 0.
    m_edit->setText("0");
    m_edit->selectAll();
    m_edit->setFocus();
    // The form stays open after the click until onNotification accepts it. The address sent is
    // that of the dialog object itself.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_navigation.requestTournamentInfo(m_enteredId, static_cast<const void*>(this));
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this,
            &CTournamentSearchDialog::on_m_edTournamentId_textChanged);
    setFixedSize(size());
    utils::scaleFormToScreen(*this);
    // Attached last, when the controls that onNotification uses are in place.
    m_sink->attach(this);
}

CTournamentSearchDialog::~CTournamentSearchDialog() {
    // Done in the destructor body, while the members and the dialog still exist, so that the sink
    // lets go of a complete object.
    m_sink->detach();
}

void CTournamentSearchDialog::on_m_edTournamentId_textChanged(const QString& text) {
    bool ok = false;
    // Empty text or a lone minus sign does not parse and gives 0, whereas CFindTournament keeps
    // its last number.
    const uint value = text.toUInt(&ok, 10);
    m_enteredId = ok ? value : 0;
}

void CTournamentSearchDialog::beforeNotification(bool requestsPending) {
    m_sink->beforeNotification(requestsPending);
}

void CTournamentSearchDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
    QDialog::keyPressEvent(event);
}

void CTournamentSearchDialog::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() != cdm::ntTournamentUpdated)
        return;
    // accept() emits signals whose handlers could delete the form, so the edit is touched
    // afterwards only if the guard still holds. An update for another number leaves the form open
    // with its text selected.
    const QPointer<QObject> self(this);
    if (notification->objectId() == m_enteredId)
        accept();
    if (!self)
        return;
    m_edit->setFocus();
    m_edit->selectAll();
}

void findTournamentByNumber(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            const cdm::CTournamentsStore& tournaments,
                            cc::CTournamentNavigation& navigation, gui::CWidgetZevazDialog& lobby) {
    // The node tested here is the layout path that CFindTournament returns; the two strings must
    // stay equal.
    if (lobby.getResLoader().hasNode("/find-tournament")) {
        CFindTournament find(dataModel, pump, tournaments, navigation);
        // The window lives on the stack, so it must not be deleted when it finishes. doModal
        // returns before it goes out of scope.
        find.setDeleteWhenFinished(false);
        find.doModal(&lobby, false);
        return;
    }
    CTournamentSearchDialog search(dataModel, pump, navigation, lobby.qtWidget());
    // Cancel and Escape reject the form, and no lobby is opened.
    if (search.exec() != QDialog::Accepted)
        return;
    // The form is hidden by now but still in scope, so its number can be read. The registration
    // flag comes from the store, as it does in CFindTournament.
    const bool registered = tournaments.getTournamentInfo(search.enteredId()).playerRegistered;
    navigation.openTournamentLobby(search.enteredId(), registered);
}

}  // namespace Zevaz::forms
