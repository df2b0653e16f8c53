// The poker window's wiring of the player's own cards: the mouse on the table and the drawn
// state handed to them, and what they and the Chinese rows' controls read and do of the window.

#include "base/logging/Logger.h"
#include "datamodel/tables/TableRequests.h"
#include "game/rules/GameParameters.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/scene/TableGraphicsScene.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableControlEvents.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
kel::base::logging::CLogger s_log("Client.Table");
}  // namespace

class CPokerPlayDialog::CPokerParts::COwnCardsHost : public IPokerOwnCardsHost {
public:
    explicit COwnCardsHost(CPokerPlayDialog& window) : m_window(window) {}
    void redrawClientCards() override { m_window.seats().redrawClientCards(); }
    void redrawSeatCards() override { m_window.seats().redrawSeatCards(); }
    void refreshCombinationsPanel() override { m_window.refreshChineseCombinationsPanel(); }
    void stampActivity() override { m_window.stampActivity(); }
    void updateActionControls() override { m_window.actionArea().setActionControls(true); }
    void endCardDrag(bool cancel, const scl::CPoint& point) override {
        m_window.endCardDrag(cancel, point);
    }
    bool isPlayExPending() const override { return m_window.actionArea().isPlayExPending(); }
    void sendCardsCommand(std::int32_t command, const std::vector<std::int32_t>& cards) override {
        if (cdm::CTableRequests* requests = m_window.binding().modelParts().tableRequests)
            requests->requestPlayerGameCommand(m_window.m_table.tableId, m_window.m_entry, command,
                                               cards,
                                               static_cast<const gui::IZevazDialog*>(&m_window));
    }
    void tell(std::function<CStringUtf8()> say) override {
        // Shown over the table too, as the raised blinds are: the chat may be closed.
        m_window.panelsHost().showPopupInfo(say(), kPopupInfoMs);
        m_window.m_pokerParts->tableChat->addDealerLine(say);
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeOwnCards(CPokerPlayDialog& window) {
    ownCards =
        std::make_unique<CPokerOwnCards>(std::make_unique<CPokerParts::COwnCardsHost>(window),
                                         window.binding(), window, window.controlEvents());
}

// What the Chinese rows' controls see of the window.
class CPokerPlayDialog::CPokerParts::CChineseRowsHost : public IPokerChineseRowsHost {
public:
    explicit CChineseRowsHost(CPokerPlayDialog& window) : m_window(window) {}
    std::int32_t sortOrder() const override { return m_window.chinesePocketCardsSortOrder(); }
    void storeSortOrder(std::int32_t order) override {
        m_window.masterOptions().setChinesePocketCardsSortOrder(order);
    }
    void setSortOrder(std::int32_t order) override {
        m_window.setChinesePocketCardsSortOrder(order);
    }
    void redrawClientCards() override { m_window.seats().redrawClientCards(); }
    void stampActivity() override { m_window.stampActivity(); }
    scl::CPoint windowPointOf(double x, double y) const override {
        return m_window.seats().windowPointOf(x, y);
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeChineseRows(CPokerPlayDialog& window) {
    chineseRows = std::make_unique<CPokerChineseRows>(
        std::make_unique<CPokerParts::CChineseRowsHost>(window), window.binding(), window,
        *actionBoxes, [&window] { return scl::IButton::create(window.kind(), &window); });
}

// The poker table's own drawing beside the seats: the seats' hand names (not at Chinese tables,
// whose rows name themselves), and at Chinese tables the player's discards beside his rows.
void CPokerPlayDialog::OwnDrawing::drawOwn() {
    if (isChineseGameType(m_window.currentGameType()))
        return;
    try {
        m_window.m_pokerParts->ownCards->updateCombinationTexts();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "updateCombinationTexts: ", e.what());
    }
}

void CPokerPlayDialog::OwnDrawing::redrawOwnCards() {
    if (!isChineseGameType(m_window.currentGameType()))
        return;
    if (auto* poker = dynamic_cast<gui::CTableGraphicsScene*>(m_window.scene()))
        poker->drawDiscardedCards();
}

}  // namespace Zevaz::forms
