// The poker window's wiring of the player's own cards: the mouse on the table and the drawn
// state handed to them, and what they read and do of the window.

#include "base/logging/Logger.h"
#include "datamodel/model/ClientDataModel.h"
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
    gui::CGameDataHelperBase* helper() const override { return m_window.m_helper.get(); }
    gui::CTableGraphicsDataBase* graphics() const override { return m_window.m_graphics.get(); }
    gui::CTableGraphicsSceneBase* scene() const override { return m_window.scene(); }
    bool isSceneAnimating() const override { return m_window.isSceneAnimating(); }
    std::int32_t gameType() const override { return m_window.currentGameType(); }
    void redrawClientCards() override { m_window.redrawClientCards(); }
    void redrawSeatCards() override { m_window.redrawSeatCards(); }
    void refreshCombinationsPanel() override { m_window.refreshChineseCombinationsPanel(); }
    void stampActivity() override { m_window.stampActivity(); }
    void updateActionControls() override { m_window.actionArea().setActionControls(true); }
    void endCardDrag(bool cancel, const scl::CPoint& point) override {
        m_window.endCardDrag(cancel, point);
    }
    bool isDragDistanceExceeded(const scl::CPoint& point) const override {
        return m_window.isDragDistanceExceeded(point);
    }
    scl::CPoint pressPoint() const override { return m_window.controlEvents().pressTablePoint(); }
    bool isDoubleClickRelease() const override { return m_window.m_noteClick; }
    void markMovedByClick() override { m_window.m_movedByClick = true; }
    bool isPlayExPending() const override { return m_window.actionArea().isPlayExPending(); }
    bool hasText(const char* key) const override { return m_window.hasString(key); }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    void sendCardsCommand(std::int32_t command, const std::vector<std::int32_t>& cards) override {
        if (cdm::CClientDataModel* model = m_window.dataModel())
            model->tableRequests().requestPlayerGameCommand(
                m_window.m_table.tableId, m_window.m_entry, command, cards,
                static_cast<const gui::IZevazDialog*>(&m_window));
    }
    void tell(std::function<CStringUtf8()> say) override {
        // Shown over the table too, as the raised blinds are: the chat may be closed.
        m_window.panelsHost().showPopupInfo(say(), kPopupInfoMs);
        m_window.m_pokerParts->tableChat->addOwnDealerLine(say);
    }

private:
    CPokerPlayDialog& m_window;
};

void CPokerPlayDialog::CPokerParts::makeOwnCards(CPokerPlayDialog& window) {
    ownCards =
        std::make_unique<CPokerOwnCards>(std::make_unique<CPokerParts::COwnCardsHost>(window));
}

void CPokerPlayDialog::onMouseRelease(const scl::CPoint& point, bool left, bool right) {
    CTableDialogCommon::onMouseRelease(point, left, right);
    if (!left)
        return;
    if (!controlEvents().releaseEndsOwnPress()) {
        m_noteClick = false;
        return;
    }
    try {
        if (!m_pokerParts->ownCards->onRelease(tablePointOf(point)))
            addChipsOnTableClick(point);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "onTableMouseRelease: ", e.what());
    }
    m_noteClick = false;
}

void CPokerPlayDialog::redrawClientCards() {
    CTableDialogCommon::redrawClientCards();
    if (isSceneAnimating() || !isChineseGameType(currentGameType()))
        return;
    if (auto* poker = dynamic_cast<gui::CTableGraphicsScene*>(scene()))
        poker->drawDiscardedCards();
}

void CPokerPlayDialog::parseGraphicData(bool redraw) {
    if (!isChineseGameType(currentGameType())) {
        try {
            m_pokerParts->ownCards->updateCombinationTexts();
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "updateCombinationTexts: ", e.what());
        }
    }
    CTableDialogCommon::parseGraphicData(redraw);
}

}  // namespace Zevaz::forms
