/*
 * Shows how the lobby server and, on request, the game server are connected, each as a line of
 * text with one of three pictures. A state number is first turned into a text key and a picture
 * index, then applied to the controls of one server. The states are read from the stores anew
 * after the layout is loaded and on each connection notification, so the dialog keeps no copy of
 * them.
 */
#include "lobbydialogs/connection/ConnectionStateDialog.h"

#include "datamodel/connection/ServerInfoStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/Notification.h"
#include "lobbydialogs/common/ButtonStyles.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The order fixes the picture index: 0, 1 and 2 in connectionStateLook mean good, bad and unknown,
// and createControls fills both image arrays in this order.
constexpr const char* kImageNames[] = {"good", "bad", "unknown"};

}  // namespace

// State 4 gives the connected text with picture 0, and states 1, 5 and 6 share the disconnected
// text with picture 1. A number not listed, such as 2, gives an empty look.
CConnectionStateLook connectionStateLook(std::int32_t state) {
    switch (state) {
        case 0:
            return {"common-string.connection-state.inactive", 2};
        case 1:
        case 5:
        case 6:
            return {"common-string.connection-state.disconnected", 1};
        case 3:
            return {"common-string.connection-state.connecting", 2};
        case 4:
            return {"common-string.connection-state.connected", 0};
        default:
            return {};
    }
}

CConnectionStateDialog::CConnectionStateDialog(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               const cdm::CServerInfoStore& servers,
                                               const cdm::CServerManager& connections,
                                               bool showGameServer)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      m_servers(servers),
      m_connections(connections),
      m_showGameServer(showGameServer),
      m_ok(scl::IButton::create(kind(), this)),
      m_lobbyText(scl::IStatic::create(kind())),
      m_gameText(scl::IStatic::create(kind())) {
    for (auto* images : {&m_lobbyImages, &m_gameImages})
        for (auto& image : *images)
            image = scl::IStatic::create(kind());
}

void CConnectionStateDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.connection-state.caption"));
    loader.createStatic(this, -1, nodePath("/st_lobby_server_state_text"), 0, {},
                        m_lobbyText.get());
    loader.createStatic(this, -1, nodePath("/st_game_server_state_text"), 0, {}, m_gameText.get());
    for (const char* server : {"lobby", "game"}) {
        Images& images = CStringUtf8(server) == "lobby" ? m_lobbyImages : m_gameImages;
        // The node path is put together from server and picture: "game" with index 1 gives
        // "/st_game_server_bad_state_image".
        for (int i = 0; i < 3; ++i)
            loader.createStatic(this, -1,
                                nodePath(CStringUtf8("/st_") + server + "_server_" +
                                         kImageNames[i] + "_state_image"),
                                0, {}, images[i].get());
    }
    loader.createButton(this, 1, nodePath("/btn-ok"), kLobbyDialogButtonStyle, {}, m_ok.get());
    m_ok->window().setText(getString("common-string.button.ok"));
}

void CConnectionStateDialog::loadLayout() {
    if (layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        update();
}

void CConnectionStateDialog::showState(std::int32_t state, const CStringUtf8& label,
                                       scl::IStatic& text, Images& images) {
    const CConnectionStateLook look = connectionStateLook(state);
    // Without a text key nothing is changed, so the previous text and picture stay in view.
    if (!look.textKey)
        return;
    text.window().setText(label + getString(look.textKey));
    // Showing one picture hides the other two in the same pass, so two states are not seen at
    // once.
    for (int i = 0; i < 3; ++i)
        images[i]->window().show(i == look.image);
}

void CConnectionStateDialog::update() {
    // Notifications can arrive before the controls are created, and this check lets onNotification
    // call in at any time.
    if (!m_lobbyText->window().isCreated())
        return;
    const CStringUtf8 lobbyLabel = getString("common-string.lobbyserver") + " ";
    const CStringUtf8 gameLabel = getString("common-string.gameserver") + " ";
    const std::int32_t lobbyState = m_servers.findByKind("lobby").connectionState;
    showState(lobbyState, lobbyLabel, *m_lobbyText, m_lobbyImages);
    // The game server's line needs both the caller's wish and an existing app server; otherwise
    // its text and all three pictures are hidden.
    if (m_showGameServer && m_connections.findAppServer()) {
        m_gameText->window().show(true);
        showState(m_servers.getFirstGameServer().connectionState, gameLabel, *m_gameText,
                  m_gameImages);
        return;
    }
    m_gameText->window().show(false);
    for (auto& image : m_gameImages)
        image->window().show(false);
    m_gameText->window().setText(gameLabel + getString("common-string.connection-state.inactive"));
}

void CConnectionStateDialog::onNotification(const cdm::CNotification* notification) {
    switch (notification->kind()) {
        case cdm::ntConnecting:
        case cdm::ntConnected:
        case cdm::ntDisconnected:
        case cdm::ntReady:
            update();
            break;
        default:
            break;
    }
    // The base handler and refresh run only with a window; update above has its own check.
    if (!isCreated())
        return;
    CWidgetZevazDialog::onNotification(notification);
    refresh();
}

}  // namespace Zevaz::forms
