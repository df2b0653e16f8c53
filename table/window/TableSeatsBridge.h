#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"
#include "controls/text/FontInfo.h"
#include "datamodel/games/HistoryCursor.h"
#include "table/window/TableStepMachine.h"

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

class CGameOptionsHolder;
class CResLoader;
class CTableBinding;
class CTableSeatAvatars;

// The pointer rests on a seat of the table (state seat).
class ITableSeatHover {
public:
    virtual ~ITableSeatHover() = default;
    virtual void onSeatHover(std::uint32_t seat) = 0;
};

// What a kind of table draws of its own beside the seats (the poker table's hand names, or at
// Chinese tables the discards beside the rows; the rummy table's open hand).
class ITableOwnDrawing {
public:
    virtual ~ITableOwnDrawing() = default;
    // The state is drawn: the kind's own part, before the scene is built again.
    virtual void drawOwn() = 0;
    // The player's own cards were drawn again (not while a batch plays).
    virtual void redrawOwnCards() = 0;
};

// A table whose seats show a score where others show the stack (a rummy cash table).
class ITableSeatScores {
public:
    virtual ~ITableSeatScores() = default;
    // True when the seat shows its score instead of its stack.
    virtual bool showScore(std::uint32_t seat, const CClientSeat& state) = 0;
};

// From the drawn game state to the table graphics: each seat's name, status, action, amount,
// count of big blinds and colour label, the total pot and the hand's combination texts; the
// seats turned so that the player's own is drawn at the skin's place; and back from a point of
// the window to the seat drawn there. GUI thread only.
class CTableSeatsBridge : public ITableSeatTexts {
public:
    static constexpr int kHighCombinationId = 11626;
    static constexpr int kLowCombinationId = 11627;

    // What the bridge asks of its table window: the player's colour label for another player
    // (0: none), and the form's height above the drawn table.
    class IHost {
    public:
        virtual ~IHost() = default;
        virtual scl::ColorWord colourLabelOf(std::uint32_t playerId) const = 0;
        virtual int extraHeight() const = 0;
    };

    // The window's texts (the table skin's first), the table bound and the window's options
    // (amounts in big blinds); the seats' pictures follow the seats turned.
    CTableSeatsBridge(int controlKind, const ILocalizedTexts& texts, const CTableBinding& table,
                      const CGameOptionsHolder& options, CTableSeatAvatars& avatars, IHost& host);
    ~CTableSeatsBridge() override;
    CTableSeatsBridge(const CTableSeatsBridge&) = delete;
    CTableSeatsBridge& operator=(const CTableSeatsBridge&) = delete;

    // What the kind of table draws of its own (none: nothing more).
    void setOwnDrawing(ITableOwnDrawing* drawing) { m_ownDrawing = drawing; }
    void setScores(ITableSeatScores* scores) { m_scores = scores; }
    // Who follows the pointer over the seats (the kinds add theirs as they are made).
    std::vector<ITableSeatHover*>& hoverFollowers() { return m_hover; }

    // The combination statics of the form being built; the low one only where the game has
    // low hands.
    void createCombinationStatics(scl::IWindow& form, CResLoader& loader,
                                  const kel::base::CStringUtf8& highPath,
                                  const kel::base::CStringUtf8& lowPath, bool withLow);
    void destroyControls();

    // ---- the state drawn ----
    void parseGraphicData(bool redraw);
    // The stack's text (a score where the table shows scores).
    void updateSeatAmountText(std::uint32_t seat, const CClientSeat& state);
    // The seats' action texts are on display (their ageing timer runs): a seat's text stays
    // through the next states drawn.
    void setActionsShown(bool shown) { m_actionsShown = shown; }
    bool actionsShown() const { return m_actionsShown; }
    bool isSceneAnimating() const override;
    void showSeatAction(std::uint32_t seat, std::int32_t action, std::int64_t count) override;
    void showSeatName(std::uint32_t seat, bool shown) override;
    void redrawSeat(std::uint32_t seat) override;
    void redrawSeatCards() override;
    // The player's own cards drawn again after he picked or moved them; not while a batch
    // plays, whose end draws the whole table.
    void redrawClientCards();
    // A highlight-seat or mark-seat event.
    void markSeats(const CAnimationEvent& event);
    // A card-to-widow event: the client's cards it takes.
    void clientCardsToWidow(const CAnimationEvent& event);
    // The pointer rests on the seat (255: none): the player's own cards of the hand show while
    // it rests on his seat and they may; the scene's items are rebuilt when that changed.
    void peekOwnCards(std::uint32_t seat);
    // The pointer moved with no button held: over a seat, the seat's hover followers; off
    // every seat, a peek at the own cards ends. Left: the pointer rests on no seat, though no
    // move off the seat reached the window (another window over it, or past its edge).
    void onPointerMoved(const scl::CPoint& point);
    void onPointerLeft();

    // ---- the seats' places ----
    // Turns the seats so that the player's own sits at the skin's place; true when they
    // turned (and were drawn again).
    bool updateSeatRotation(const CClientGameStateBase& state);
    // Turns the seats and draws the chat balloons at the places their seats moved to.
    void turnSeats(int rotation);
    // Every place's chat balloon drawn again from the seats' messages.
    void redrawChatBalloons();

    // ---- points ----
    // The state seat drawn under a point of the window, 255 for none.
    std::uint32_t seatAtPoint(const scl::CPoint& point) const;
    std::uint32_t seatPlaceAtPoint(const scl::CPoint& point) const;
    // The point lies on the table's picture.
    bool isPointOnTable(const scl::CPoint& point) const;
    // A point of the drawn table (its layout's coordinates) in the window's, wherever the view
    // scales and centres the table: a control placed by the drawn table goes there.
    scl::CPoint windowPointOf(double x, double y) const;
    // The other way: a point of the window in the drawn table's coordinates, where its cards
    // and rows are hit.
    scl::CPoint tablePointOf(const scl::CPoint& point) const;

    // ---- seats ----
    scl::ColorWord seatColourLabel(const CClientSeat& seat, bool isClient) const;
    // The seat's display name (line feeds as blanks).
    kel::base::CStringUtf8 seatDisplayName(const CClientSeat& seat) const;

    scl::IStatic& highCombination() { return *m_highCombination; }

private:
    const ILocalizedTexts& m_texts;
    const CTableBinding& m_table;
    const CGameOptionsHolder& m_options;
    CTableSeatAvatars& m_avatars;
    IHost& m_host;
    ITableOwnDrawing* m_ownDrawing = nullptr;
    ITableSeatScores* m_scores = nullptr;
    std::vector<ITableSeatHover*> m_hover;
    bool m_actionsShown = false;
    // Where the cursor stood when the graphics data's result wins were read.
    cdm::CHistoryCursor m_resultWinsAt;
    // The seat count of the states not drawn since the last one drawn: told once, not per state.
    int m_undrawnSeats = -1;
    std::unique_ptr<scl::IStatic> m_highCombination;
    std::unique_ptr<scl::IStatic> m_lowCombination;
};

// The pointer resting on the player's own seat shows his cards of the hand there once the seat
// no longer does (the poker and replay windows; the rummy hand lies open anyway).
class CTableOwnCardsPeek : public ITableSeatHover {
public:
    explicit CTableOwnCardsPeek(CTableSeatsBridge& seats) : m_seats(seats) {}
    void onSeatHover(std::uint32_t seat) override { m_seats.peekOwnCards(seat); }

private:
    CTableSeatsBridge& m_seats;
};

}  // namespace Zevaz::gui
