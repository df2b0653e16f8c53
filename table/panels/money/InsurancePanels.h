#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/images/Image.h"
#include "controls/static/Static.h"
#include "controls/trackbar/TrackBar.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "game/state/HandResults.h"
#include "services/purchasing/ClubPurchasingService.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::cdm {
class CTableRequests;
}
namespace Zevaz::gui {
class CGameDataHelperBase;
}

namespace Zevaz::forms {

// What an insurance panel needs of its table window.
class IInsuranceHost {
public:
    virtual ~IInsuranceHost() = default;
    virtual std::uint32_t insuranceTableId() const = 0;
    virtual std::int32_t insuranceMoneyType() const = 0;
    virtual std::int32_t insuranceGameType() const = 0;
    // The pause type of the table's latest stored game state; false when there is none.
    virtual bool latestPauseType(std::int32_t& pauseType) const = 0;
    // Shows the full (or compact) panel for the offer in place of the current one.
    virtual void showInsurancePanel(const CInsuranceOffer& offer, bool full) = 0;
    // What the full panel draws: the table's game (its state and rules) and its card pictures
    // (a column per rank with the back in column 13, a row per suit). Null when there is none.
    virtual gui::CGameDataHelperBase* insuranceGameData() const { return nullptr; }
    virtual const scl::CImageMatrix* insuranceCardImages() const { return nullptr; }
    // Where more time to decide is bought (null: it is not offered).
    virtual cc::CClubPurchasingService* insurancePurchasing() const { return nullptr; }
};

// The compact insurance panel: the pot, the outs, the odds and the count-down of an offer,
// with pass, select (the full panel), secure and max, and more time where the club sells it.
// It closes when the server accepts the answer or the table leaves the insurance pause.
class CInsuranceMiniPanel : public CTableSkinned<gui::CWidgetZevazPanel>,
                            public scl::IButtonEvents,
                            public scl::IStaticEvents,
                            public cc::IClubPurchasingServiceEvents {
public:
    enum ControlId {
        kPassId = 1001,
        kSelectId = 1002,
        kSecureId = 1003,
        kMaxId = 1004,
        kProlongId = 1005
    };
    static constexpr int kTimerId = 111;
    // Milliseconds of a steady clock; tests hand in their own.
    using NowMs = std::function<std::int64_t()>;

    CInsuranceMiniPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        cdm::CTableRequests* requests, IInsuranceHost* host,
                        const CInsuranceOffer& offer, NowMs now = nullptr);
    ~CInsuranceMiniPanel() override;

    virtual kel::base::CStringUtf8 panelKind() const { return "mini"; }
    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void onTimer(scl::CTimer* timer) override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* button) override;
    void onStaticClicked(scl::IStatic* control) override;
    // The general products listed: the button for more time, when they offer it.
    void onListReceived(cc::CClubPurchasingService* service, std::int32_t operation, bool success,
                        const kel::base::CStringUtf8& text) override;
    // The time bought (or not): the button can be pressed again; a failure is told. The new
    // time-out comes as a new offer.
    void onPurchaseCompleted(cc::CClubPurchasingService* service, std::int32_t operation,
                             bool success, const kel::base::CStringUtf8& text,
                             const cc::CClubProductPtr& product) override;

    // The offer with the time left as its time-out (never below 0).
    CInsuranceOffer currentOffer() const;
    // A new offer for the table: the count-down starts again.
    void resetTimeout(std::uint32_t seconds);
    // The odds for a count of outs at this table; -1 when the configuration has none.
    double odds(std::size_t outs) const;
    const CInsuranceOffer& offer() const { return m_offer; }

    scl::IStatic& timeoutStatic() { return *m_timeout; }
    scl::IStatic& oddsStatic() { return *m_odds; }
    scl::IButton& button(int id);

protected:
    // Sends the answer; false (nothing sent) for a negative amount.
    bool decide(std::int64_t amount, const std::vector<CardCode>& outs);
    kel::base::CStringUtf8 money(std::int64_t amount) const;
    IInsuranceHost* host() const { return m_host; }

    CInsuranceOffer m_offer;
    std::unique_ptr<scl::IStatic> m_outs;
    std::unique_ptr<scl::IButton> m_select;

private:
    void showTimeLeft();
    void createProlongButton();

    cdm::CTableRequests* m_requests;  // where an answer goes; null: none is sent
    IInsuranceHost* m_host;
    NowMs m_now;
    std::int64_t m_start;
    std::unique_ptr<scl::IStatic> m_pot;
    std::unique_ptr<scl::IStatic> m_odds;
    std::unique_ptr<scl::IStatic> m_tap;
    std::unique_ptr<scl::IStatic> m_timeout;
    std::unique_ptr<scl::IButton> m_pass;
    std::unique_ptr<scl::IButton> m_secure;
    std::unique_ptr<scl::IButton> m_max;
    // More time: the club's first product of type "I", bought through the service.
    std::unique_ptr<scl::IButton> m_prolong;
    cc::CClubProductPtr m_prolongProduct;
    cc::CClubPurchasingService* m_purchasing = nullptr;
    bool m_productsAsked = false;

protected:
    std::uint32_t skinTableId() const override { return m_host ? m_host->insuranceTableId() : 0; }
};

// Card pictures drawn side by side into one static: rows of cards spread evenly over the
// skin's picture, with an optional check box over each card.
class CInsuranceCardsView : public scl::CWidgetStatic {
public:
    static constexpr std::uint32_t kHiddenCard = 0xFFFFFFFFu;

    CInsuranceCardsView();
    ~CInsuranceCardsView() override;

    void loadFromSkin(gui::IZevazDialog& dialog, scl::IWindow& window,
                      const kel::base::CStringUtf8& path);
    // The top-left corner of card i within the view.
    scl::CPoint cellOrigin(std::size_t index) const;
    void createCheckBoxes(gui::IZevazDialog& dialog, scl::IWindow& window,
                          scl::ICheckBoxEvents* sink, const kel::base::CStringUtf8& path,
                          std::size_t count);
    std::size_t checkedCount() const;
    // The check boxes' states change without events.
    void setCards(int rows, int columns, const std::vector<std::uint32_t>& cards, bool checked);
    void draw(const scl::CImageMatrix& cardImages);

    const std::vector<std::uint32_t>& cards() const { return m_cards; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    const std::vector<std::unique_ptr<scl::ICheckBox>>& checkBoxes() const { return m_checkBoxes; }
    void setGeometry(int cardWidth, int cardHeight, int rows, int columns, scl::CSize picture);

private:
    scl::CImage m_image;
    int m_cardWidth = 0;
    int m_cardHeight = 0;
    int m_rows = 1;
    int m_columns = 1;
    std::vector<std::uint32_t> m_cards;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_checkBoxes;
};

// The detailed insurance panel: the board, a check box over each out, the seats of the offer
// with their cards and chances, and a slider over round amounts; select sends the chosen
// amount with the checked outs.
class CInsuranceFullPanel : public CInsuranceMiniPanel,
                            public scl::ITrackBarEvents,
                            public scl::ICheckBoxEvents {
public:
    static constexpr int kSliderId = 1005;
    static constexpr int kFirstOutId = 1100;

    CInsuranceFullPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        cdm::CTableRequests* requests, IInsuranceHost* host,
                        const CInsuranceOffer& offer, NowMs now = nullptr);
    ~CInsuranceFullPanel() override;

    kel::base::CStringUtf8 panelKind() const override { return "full"; }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    void fillCards();
    void rebuildAmounts();
    void updateSelection();

    const std::vector<std::int64_t>& amounts() const { return m_amounts; }
    std::int64_t selectedAmount() const;
    std::vector<CardCode> checkedOuts() const;
    scl::ITrackBar& slider() { return *m_slider; }
    CInsuranceCardsView& deskCards() { return *m_deskCards; }
    CInsuranceCardsView& outsCards() { return *m_outsCards; }
    std::size_t rowCount() const { return m_rows.size(); }
    scl::IStatic& rowName(std::size_t row) { return *m_rows.at(row).name; }
    scl::IStatic& rowOuts(std::size_t row) { return *m_rows.at(row).outs; }
    CInsuranceCardsView& rowCards(std::size_t row) { return *m_rows.at(row).cards; }
    scl::IStatic& oddsValue() { return *m_oddsValue; }
    scl::IStatic& payoutValue() { return *m_payoutValue; }
    scl::IStatic& insuranceValue() { return *m_insuranceValue; }

private:
    struct PlayerRow {
        std::unique_ptr<scl::IStatic> frame;
        std::unique_ptr<scl::IStatic> name;
        std::unique_ptr<scl::IStatic> outs;
        std::unique_ptr<CInsuranceCardsView> cards;
    };
    double checkedOdds() const;
    const scl::CImageMatrix* cardImages() const;

    std::unique_ptr<scl::IStatic> m_deskTitle;
    std::unique_ptr<scl::IStatic> m_insuranceCap;
    std::unique_ptr<scl::IStatic> m_insuranceValue;
    std::unique_ptr<scl::IStatic> m_mul;
    std::unique_ptr<scl::IStatic> m_oddsCap;
    std::unique_ptr<scl::IStatic> m_oddsValue;
    std::unique_ptr<scl::IStatic> m_equal;
    std::unique_ptr<scl::IStatic> m_payoutCap;
    std::unique_ptr<scl::IStatic> m_payoutValue;
    std::unique_ptr<scl::IStatic> m_mandatory;
    std::unique_ptr<scl::ITrackBar> m_slider;
    std::unique_ptr<CInsuranceCardsView> m_deskCards;
    std::unique_ptr<CInsuranceCardsView> m_outsCards;
    std::vector<PlayerRow> m_rows;
    std::vector<std::int64_t> m_amounts;
};

}  // namespace Zevaz::forms
