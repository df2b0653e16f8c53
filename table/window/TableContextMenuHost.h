#pragma once

#include "table/window/TableDialogCommon.h"

namespace Zevaz::forms {

// The common window as its context menu sees it. The playing windows derive their own.
class CTableDialogCommon::ContextMenuHost : public ITableContextMenuHost {
public:
    explicit ContextMenuHost(CTableDialogCommon& window) : m_window(window) {}

    kel::base::CStringUtf8 text(const kel::base::CStringUtf8& key) const override;
    bool hasText(const kel::base::CStringUtf8& key) const override;
    const CTableInfoPermanent& table() const override;
    const CClientGameStateBase* drawnState() const override;
    const gui::CTableGraphicsDataBase* graphics() const override;
    std::uint32_t seatAtPoint(const scl::CPoint& point) const override;
    bool isClientSeated() const override;
    std::int32_t gameType() const override;
    gui::CGameOptionsHolder& ownOptions() override;
    gui::CGameOptionsHolder& masterOptions() override;
    cc::CAppManager* appManager() const override;
    cdm::CClientDataModel* dataModel() const override;
    const ITablePlayerNotes* playerNotes() const override;
    const gui::CResLoader& resources() const override;
    kel::base::CStringUtf8 layoutPath() const override;
    bool windowExists() const override;
    bool canAddChips() const override;
    bool canReturnMoney() const override;
    bool canRebuy() const override;
    bool canDoubleRebuy() const override;
    bool betAmountsOffered() const override;
    void registerMenu(scl::CWidgetMenu& menu) override;
    void addMoney() override;
    void returnMoney() override;
    void rebuy() override;
    void doubleRebuy() override;
    void openReplay() override;
    void openTransfer(std::uint32_t seat) override;
    bool togglePlayerMenu(std::uint32_t seat) override;
    bool showNoteOf(std::uint32_t seat) override;
    void reportChat(std::uint32_t seat) override;
    bool mayReportChat(std::uint32_t seat) const override;
    void openAvatarChange() override;
    void turnSeats(std::int32_t rotation) override;
    void pickLabelColor(std::uint32_t label,
                        std::function<void(std::optional<std::uint32_t>)> done) override;

protected:
    CTableDialogCommon& m_window;
};

}  // namespace Zevaz::forms
