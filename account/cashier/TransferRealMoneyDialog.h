#pragma once

#include <QStringList>
#include <QTimer>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "account/cashier/CashierServices.h"
#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/images/Image.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/AccountStores.h"
#include "protocol/records/FeatureTranslationRecords.h"
#include "services/web/NetworkClient.h"

class QCompleter;
class QStringListModel;

namespace Zevaz {
class CMessage;
}
namespace Zevaz::cdm {
class CLobbyRequests;
}

namespace Zevaz::forms {

using kel::base::CStringUtf8;

constexpr std::int32_t kTransferMoneyType = 'R';

// What stops a transfer, in the order the checks run.
enum class ETransferCheck { ok, amount, aboveBalance, noNick, ownNick };
// The checks of a transfer: an amount above 0 (and readable) within the balance, a recipient,
// and not the player himself (nicks compared with ASCII letters lowered).
ETransferCheck checkTransfer(bool amountRead, double amount, std::int64_t balance,
                             const CStringUtf8& nick, const CStringUtf8& ownNick);
// The amount in minor units of real money, rounded once (a half goes up).
std::int64_t transferMinorUnits(double amount);
// True for the Result the data model makes up for a request the room never answered.
bool isTimedOutResult(const CMessage& reply);

class CTransferRealMoneyDialog;

// The recipient's edit: after typing stops for a moment it asks the room for players whose
// nick holds the text (three characters at least, never while a search runs), and completes
// from the answer.
class CEditNickNameAutoComplete : public scl::CWidgetEdit, public scl::IEditEvents {
public:
    static constexpr int kSearchDelayMs = 300;
    static constexpr int kMinSearchLength = 3;

    explicit CEditNickNameAutoComplete(CTransferRealMoneyDialog& owner);
    ~CEditNickNameAutoComplete() override;

    void onEditTextChanged(scl::IEdit* edit) override;
    // Attaches the completer to the line edit (or takes it away).
    void setCompleterEnabled(bool on);
    // The nicks of the answer: the completer shows them at once.
    void setCompletions(const QStringList& nicks);
    // The search ended: a text typed meanwhile is looked up next.
    void searchEnded();
    const QStringList& completions() const { return m_completions; }
    const QTimer& searchTimer() const { return m_timer; }
    bool isSearchPending() const { return !m_pendingPattern.isEmpty(); }
    // Runs the delayed search now (the timer's work).
    void searchNow();

private:
    CTransferRealMoneyDialog& m_owner;
    QStringList m_completions;
    std::unique_ptr<QStringListModel> m_model;
    std::unique_ptr<QCompleter> m_completer;
    QTimer m_timer;
    CStringUtf8 m_pendingPattern;
};

// Money to another player: amount, recipient (with nick completion) and comment, checked,
// confirmed in the confirmation dialog and only then sent. OK stays disabled while the request
// runs; a request that timed out leaves it disabled (the transfer may have gone through), asks
// for the balance and says that the status is unknown.
class CTransferRealMoneyDialog : public gui::CWidgetZevazDialog,
                                 public scl::IButtonEvents,
                                 public scl::IEditEvents,
                                 public scl::IRichEditEvents,
                                 public scl::IHyperLinkEvents {
public:
    enum : int {
        kAmountId = 12000,
        kNickId = 12001,
        kNotesId = 12002,
        kOutgoingLimitsId = 12003,
        kIncomingLimitsId = 12004,
        kOkId = 5,
    };
    enum : std::int32_t { kTransferRequest = 141, kSearchRequest = 288, kPlayersReply = 289 };
    static constexpr int kCommentLimit = 500;

    // The account's balance, details and requests, and the players' search for the recipient.
    CTransferRealMoneyDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                             CCashierServices services, const CAccountStores& account,
                             cdm::CLobbyRequests& players);
    ~CTransferRealMoneyDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    void onButtonClicked(scl::IButton* button) override;
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void onNotification(const cdm::CNotification* notification) override;

    bool validateTransfer();
    void updateCommentLabel();
    void onTransferResult(const CMessage* reply);
    void onPlayersFound(const CMessage* reply);
    void onAccountUpdated();
    void requestPlayers(const CStringUtf8& pattern);

    double amount = 100.0;
    CStringUtf8 recipientNick;
    CStringUtf8 comment;
    std::vector<CPlayerInfoLight> foundPlayers;

    CEditNickNameAutoComplete& nickEdit() { return *m_nick; }
    scl::IEdit& amountEdit() { return *m_amount; }
    scl::IRichEdit& notesEdit() { return *m_notes; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IStatic& label(const char* path) { return *m_statics.at(path); }

protected:
    // The confirmation's answer: true to send. Runs the confirmation dialog modally.
    virtual bool confirmTransfer(const CPlayerInfoLight& recipient, std::int64_t minorAmount);
    virtual void showInfo(const CStringUtf8& text, const CStringUtf8& title);

private:
    void focusEdit(scl::IWindow& edit);
    // The real-money balance; none without a model.
    std::int64_t realBalance() const;

    CCashierServices m_services;
    CAccountStores m_account;
    cdm::CLobbyRequests& m_players;
    std::unique_ptr<scl::IEdit> m_amount;
    std::unique_ptr<CEditNickNameAutoComplete> m_nick;
    std::unique_ptr<scl::IRichEdit> m_notes;
    std::map<CStringUtf8, std::unique_ptr<scl::IStatic>> m_statics;
    std::unique_ptr<scl::IHyperLink> m_outgoingLimits;
    std::unique_ptr<scl::IHyperLink> m_incomingLimits;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    bool m_statusUnknown = false;
};

// The last step before a transfer: amount, recipient with his picture and a warning; when the
// room names a bonus check, OK waits for its answer, and an answer of exactly "1" warns that
// the transfer costs the first-deposit bonus. It sends no transfer itself.
class CTransferRealMoneyConfirmationDialog : public gui::CWidgetZevazDialog,
                                             public scl::IButtonEvents,
                                             public scl::IHyperLinkEvents,
                                             public cc::INetworkClientEvents {
public:
    enum : std::int32_t { kAvatarWanted = 57, kAvatarStored = 58, kAvatarFailed = 59 };

    // The players' search completes a recipient known only by nick.
    CTransferRealMoneyConfirmationDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         CCashierServices services, cdm::CLobbyRequests& players,
                                         const CPlayerInfoLight& recipient, std::int64_t amount,
                                         const CStringUtf8& comment);
    ~CTransferRealMoneyConfirmationDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool canClose(int code) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void onRequestCompleted(cc::CNetworkClient* client, cc::CNetworkRequest* request, bool success,
                            const CStringUtf8& text) override;
    void onNotification(const cdm::CNotification* notification) override;

    void onPlayersFound(const CMessage* reply);
    CStringUtf8 playerInfoText() const;
    void loadAvatarImage(scl::CImage& image);
    void showAvatarImage(const scl::CImage& image);

    const CPlayerInfoLight& recipient() const { return m_recipient; }
    bool isBonusCheckRunning() const { return m_bonusRequest != nullptr; }
    scl::IButton& okButton() { return *m_ok; }
    scl::IStatic& label(const char* path) { return *m_statics.at(path); }
    scl::IHyperLink& bonusLink() { return *m_bonusLink; }

private:
    CCashierServices m_services;
    cdm::CLobbyRequests& m_players;
    CPlayerInfoLight m_recipient;
    std::int64_t m_amount;
    CStringUtf8 m_comment;
    cc::CNetworkRequest* m_bonusRequest = nullptr;
    scl::CImage m_avatarMask;
    std::map<CStringUtf8, std::unique_ptr<scl::IStatic>> m_statics;
    std::unique_ptr<scl::IHyperLink> m_bonusLink;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

}  // namespace Zevaz::forms
