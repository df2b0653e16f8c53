// The main lobby's panels as a whole (their teardown and registry) and the window's ground.

#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "datamodel/model/Notification.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/WebFormHost.h"
#include "lobby/account/CashierButtonPanel.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby/shared/GameTypeBannerPanel.h"

#include "lobby/mainlobby/PromotionsBannerPanel.h"
#include "lobby/mainlobby/TablesListItemPanel.h"
#include "lobby/menu/LobbyMenuBar.h"
#include "lobby/shared/LobbyControls.h"
#include "lobby/shared/MoreMenu.h"
#include "lobby/shared/TournamentDetailsPanel.h"
#include "lobby/spingo/SpinAndGoPanel.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// Takes down the placed panels and then the tournament details. The handle is cleared before the
// panel is deleted, so code that runs during the deletion, such as unregisterZevazDialog(),
// already finds no details panel.
void CMainLobby::deleteLobbyPanels() {
    m_placedPanels->deleteAll();
    gui::IZevazPanel* details = m_tournamentDetailsPanel;
    m_tournamentDetailsPanel = nullptr;
    deletePanel(details);
}

void CMainLobby::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                       std::int32_t result) {
    // Every panel the lobby keeps a handle to is forgotten as it closes.
    m_placedPanels->forget(dialog);
    if (m_tournamentDetailsPanel &&
        static_cast<gui::IZevazDialog*>(m_tournamentDetailsPanel) == dialog)
        m_tournamentDetailsPanel = nullptr;
    // The handles go before the base class unregisters the dialog, so none of them is left
    // pointing at it afterwards.
    m_rowPanels->forget(dialog);
    CZevazDialogsHolder::unregisterZevazDialog(dialog, key, result);
}

// ---- the window's ground ----

void CMainLobby::paintGround() {
    // With no picture the ground keeps its earlier colour, or stays invalid if none was ever read.
    if (m_matrix.isEmpty())
        return;
    scl::CImage picture = m_matrix.cellAt(0, 0);
    const QImage image = picture.pixmap().toImage();
    if (image.isNull())
        return;
    // Samples the left edge at half height: in a picture 41 pixels high that is row 20. The null
    // test above guarantees a height of at least 1, so the row is in range.
    m_ground = image.pixelColor(0, image.height() / 2);
    formWindow()->relayout();
}

QString CMainLobby::updateStyle() {
    // A form's own style paints what its picture leaves bare in black.
    if (!m_ground.isValid() || isEmbedded() || isBorderless())
        return CWidgetZevazDialog::updateStyle();
    // Skips the dialog class's own style on purpose and builds on the window's. The text added
    // below ends with a closing brace, so this style must leave its last rule open; an empty one
    // has no rule to close and is returned unchanged.
    const QString style = scl::CWidgetWindow::updateStyle();
    if (style.isEmpty())
        return style;
    return style + QStringLiteral("background-color: %1; }").arg(m_ground.name());
}

void CMainLobby::applyManualResize(bool manualResize) {
    CWidgetZevazDialog::applyManualResize(manualResize);
    // The base class goes first, so that the grip is taken off after its work. The status bar may
    // not be created yet, hence the check.
    if (!manualResize && m_statusBar->isCreated())
        m_statusBar->setSizeGripEnabled(false);
}

}  // namespace Zevaz::forms
