#pragma once

#include <array>
#include <memory>

#include "controls/button/Button.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "services/web/NetworkClient.h"

namespace Zevaz::forms {

// The support window: how to reach the room (texts and links from the translations) and a
// message posted to the room's support address.
class CSupportDialog : public gui::CWidgetZevazDialog,
                       public scl::IButtonEvents,
                       public scl::IRichEditEvents,
                       public scl::IHyperLinkEvents,
                       public cc::INetworkClientEvents {
public:
    static constexpr int kMessageId = 10001;
    static constexpr int kCancelId = 10002;
    static constexpr int kSendId = 10003;
    static constexpr int kMessageLimit = 500;

    // client: the program's HTTP client the message is posted with.
    CSupportDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                   cc::CNetworkClient* client);
    ~CSupportDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/support"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool canClose(int result) override;
    void onButtonClicked(scl::IButton* button) override;
    void onRequestCompleted(cc::CNetworkClient* client, cc::CNetworkRequest* request, bool success,
                            const kel::base::CStringUtf8& text) override;

    // Hands the typed message to the HTTP client; a box says why nothing was sent.
    void send();
    bool isSending() const { return m_sending; }
    scl::IRichEdit& messageEdit() { return *m_message; }
    scl::IButton& sendButton() { return *m_send; }
    scl::IButton& cancelButton() { return *m_cancel; }
    // Whether the skin had the message label.
    bool hasMessageLabel() const;

private:
    void finishSending();
    void cancelRequest();

    cc::CNetworkClient* const m_client;
    bool m_sending = false;
    std::unique_ptr<scl::IRichEdit> m_message;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::IButton> m_send;
    std::unique_ptr<scl::IButton> m_close;
    std::array<std::unique_ptr<scl::IStatic>, 8> m_statics;
    std::array<std::unique_ptr<scl::IHyperLink>, 6> m_links;
};

// Runs the support window modally over the owner (may be null).
void runSupportDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      cc::CNetworkClient* client, scl::IForm* owner);
// Shows a support window over the owner without blocking; it deletes itself when closed.
void showSupportDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       cc::CNetworkClient* client, scl::IForm* owner);

}  // namespace Zevaz::forms
