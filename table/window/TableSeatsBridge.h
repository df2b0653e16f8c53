#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"
#include "controls/text/FontInfo.h"
#include "datamodel/games/HistoryCursor.h"

namespace Zevaz {
class CAnimationEvent;
class CClientGameStateBase;
class CClientSeat;
class CTableInfoPermanent;
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::scl {
class IStatic;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::gui {

class CGameDataHelperBase;
class CResLoader;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;

// From the drawn game state to the table graphics: each seat's name, status, action, amount,
// count of big blinds and colour label, the total pot and the hand's combination texts; the
// seats turned so that the player's own is drawn at the skin's place; and back from a point of
// the window to the seat drawn there. GUI thread only.
class CTableSeatsBridge {
public:
    static constexpr int kHighCombinationId = 11626;
    static constexpr int kLowCombinationId = 11627;

    // What the bridge asks of its table window.
    struct Links {
        const ILocalizedTexts* texts = nullptr;
        // The table's record as the window holds it now.
        const CTableInfoPermanent* table = nullptr;
        std::function<cdm::CClientDataModel*()> model;
        std::function<CGameDataHelperBase*()> gameData;
        std::function<CTableGraphicsDataBase*()> graphics;
        std::function<CTableGraphicsSceneBase*()> scene;
        // The game of the hand being played.
        std::function<std::int32_t()> currentGameType;
        // The seats' action texts are on display (their ageing timer runs).
        std::function<bool()> seatActionsShown;
        // Amounts in big blinds (ConvertTableFundsToBB).
        std::function<bool()> amountsInBigBlinds;
        // The player's colour label for another player (0: none).
        std::function<scl::ColorWord(std::uint32_t playerId)> colourLabelOf;
        // The window's steps the playing windows extend: the amount text of a seat and the
        // whole drawing of the state.
        std::function<void(std::uint32_t seat, const CClientSeat&, bool isClient)>
            updateSeatAmountText;
        std::function<void(bool redraw)> parseGraphicData;
        // Every occupied seat's avatar drawn again (refresh: read anew).
        std::function<void(bool refresh)> refreshSeatAvatars;
        // The form's height above the drawn table.
        std::function<int()> extraHeight;
    };

    CTableSeatsBridge(int controlKind, Links links);
    ~CTableSeatsBridge();
    CTableSeatsBridge(const CTableSeatsBridge&) = delete;
    CTableSeatsBridge& operator=(const CTableSeatsBridge&) = delete;

    // The combination statics of the form being built; the low one only where the game has
    // low hands.
    void createCombinationStatics(scl::IWindow& form, CResLoader& loader,
                                  const kel::base::CStringUtf8& highPath,
                                  const kel::base::CStringUtf8& lowPath, bool withLow);
    void destroyControls();

    // ---- the state drawn ----
    void parseGraphicData(bool redraw);
    void updateSeatAmountText(std::uint32_t seat, const CClientSeat& state);
    // count: the cards a draw changes, told beside the action (0: the action's name alone).
    void showSeatAction(std::uint32_t seat, std::int32_t action, std::int64_t count = 0);
    void showSeatName(std::uint32_t seat, bool shown);
    void redrawSeat(std::uint32_t seat);
    void redrawSeatCards();
    // The player's own cards drawn again; not while a batch plays.
    void redrawClientCards();
    // A highlight-seat or mark-seat event.
    void markSeats(const CAnimationEvent& event);
    // A card-to-widow event: the client's cards it takes.
    void clientCardsToWidow(const CAnimationEvent& event);

    // ---- the seats' places ----
    bool updateSeatRotation(const CClientGameStateBase& state);
    void turnSeats(int rotation);
    void redrawChatBalloons();

    // ---- points ----
    std::uint32_t seatAtPoint(const scl::CPoint& point) const;
    std::uint32_t seatPlaceAtPoint(const scl::CPoint& point) const;
    bool isPointOnTable(const scl::CPoint& point) const;
    scl::CPoint windowPointOf(double x, double y) const;
    scl::CPoint tablePointOf(const scl::CPoint& point) const;

    // ---- seats ----
    scl::ColorWord seatColourLabel(const CClientSeat& seat, bool isClient) const;
    kel::base::CStringUtf8 seatDisplayName(const CClientSeat& seat) const;

    scl::IStatic& highCombination() { return *m_highCombination; }

private:
    const CTableInfoPermanent& table() const { return *m_links.table; }
    bool isSceneAnimating() const;

    Links m_links;
    // Where the cursor stood when the graphics data's result wins were read.
    cdm::CHistoryCursor m_resultWinsAt;
    // The seat count of the states not drawn since the last one drawn: told once, not per state.
    int m_undrawnSeats = -1;
    std::unique_ptr<scl::IStatic> m_highCombination;
    std::unique_ptr<scl::IStatic> m_lowCombination;
};

}  // namespace Zevaz::gui
