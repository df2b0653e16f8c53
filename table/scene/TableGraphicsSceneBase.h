#pragma once

#include <QGraphicsScene>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "controls/timers/Timers.h"
#include "game/events/AnimationEvent.h"
#include "protocol/cards/CardsSet.h"
#include "protocol/records/TablePlayers.h"
#include "table/graphics/SceneItems.h"
#include "table/graphics/TableGraphicsData.h"

class QEasingCurve;
class QPropertyAnimation;
class QWidget;

namespace Zevaz {
class ILocalizedTexts;
class CClientGameStateBase;
class CClientSeat;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CTablesStore;
}

namespace Zevaz::gui {

class CTableGraphicsSceneBase;

// No player, no flag but the changed mark, no amounts and no cards.
bool isBlankSeat(const CClientSeat& seat);

// The pot background widened to width: both ends kept, the centre columns repeated.
scl::CImage stretchPotBackground(const scl::CImage& source, int width);

// What the table window hears from its scene: a batch of animations has ended.
class ITableGraphicsSceneEvents {
public:
    virtual ~ITableGraphicsSceneEvents() = default;
    virtual void onAnimationGroupFinished(CTableGraphicsSceneBase* scene) = 0;
};

// Draws one table: a graphics scene in the skin's pixel coordinates with the composed
// background, the seats, cards, chips, pots and texts, rebuilt from the graphics data and the
// current game state on every refresh; plays each animation event as one batch. Items are made
// once and then moved and re-imaged in place. GUI thread only.
class CTableGraphicsSceneBase : public scl::ITimerEvents, public IAnimationGroupHost {
public:
    using ItemMap = std::map<int, QGraphicsItem*>;
    using TextMap = std::map<int, CQtGraphicsCustomTextItem*>;
    using ItemList = std::vector<std::pair<QGraphicsItem*, int>>;
    using ItemListMap = std::map<int, ItemList>;

    // Fixed z values of the table-level items.
    static constexpr double kZBackground = 0;
    static constexpr double kZColoredFrame = 1;
    static constexpr double kZTableText = 1000;
    static constexpr double kZPotBackground = 1998;
    static constexpr double kZRakeInfo = 1999;
    static constexpr double kZRakeChips = 2000;
    static constexpr double kZRakeLabel = 2001;
    static constexpr double kZRakeValue = 2002;
    static constexpr double kZPotText = 5000;
    static constexpr double kZCommonTimeBar = 5001;
    static constexpr double kZCommonTimeBarText = 5002;
    static constexpr double kZBetChips = 6000;
    static constexpr double kZSeatBase = 6999;
    static constexpr double kZRating = 7000;
    static constexpr double kZWidow = 7000;
    static constexpr double kZPopup = 7001;
    static constexpr double kZPopupText = 7002;
    static constexpr double kZEmptySeatText = 7099;
    static constexpr double kZDealerButton = 2147483647.0 - 1500;
    static constexpr double kZCongratulation = 2147483647.0 - 1000;
    static constexpr double kZWinnerLabel = 2147483647.0;
    static constexpr double kZTransient = 2147483647.0;
    static constexpr std::uint32_t kTransientZBase = 2147483647u;

    // A pause taken from an event's funds is kept within these bounds.
    static constexpr std::int64_t kMaxPauseMs = 10000;
    static constexpr int kStartDelayMs = 100;
    static constexpr int kMoveMs = 550;

    // None is owned. tables: where the table's seats are read (null: none are).
    CTableGraphicsSceneBase(CTableGraphicsDataBase* data, const ILocalizedTexts* skinTexts,
                            ITableGraphicsSceneEvents* events, const cdm::CTablesStore* tables);
    ~CTableGraphicsSceneBase() override;
    CTableGraphicsSceneBase(const CTableGraphicsSceneBase&) = delete;
    CTableGraphicsSceneBase& operator=(const CTableGraphicsSceneBase&) = delete;

    // The places in drawing order: 0 .. n/2 - 1 ascending, then n - 1 down to n/2, so that
    // items of equal z added later lie on top of their neighbours.
    static std::vector<int> seatDrawingOrder(int count);

    // Window side.
    void createView(QWidget* parentWindow);
    QtCustomGraphicsView* view() const { return m_view; }
    QGraphicsScene* graphicsScene() const { return m_graphicsScene; }
    void fitViewToWindow();
    void refresh(bool invalidate);
    void reloadBackground();
    void playAnimations(const CAnimationEvent& event);
    void stopAnimation();
    bool isAnimating() const { return m_animating; }
    // How long the running batch has held the window's walk, from its build (0 when none runs).
    std::int64_t animatingForMs() const;
    bool acceptsSeatHover(int) const { return false; }
    bool releasesSeatHover(int) const { return false; }
    // The dealer's chat text in the smallest popup that holds it (after the text changed).
    void updateDealerChatPopup();
    // The frame tint the application chose for this window (red, green, blue, alpha bytes in
    // memory order; 0 no frame).
    void setColoredFrameColor(std::uint32_t colour);
    std::uint32_t coloredFrameColor() const { return m_coloredFrameColor; }
    // The common turn time bar of quick-deal tables; after each step. The bar drawn, or null.
    CTimeBar* updateCommonTimeBar();
    // The client configuration's "HideRakeAtTable", handed in by the window.
    void setHideRakeAtTable(std::function<bool()> hide) { m_hideRake = std::move(hide); }
    // The player's note on another player (by player id), for the seat tooltips.
    void setPlayerNoteLookup(std::function<kel::base::CStringUtf8(std::uint32_t)> lookup) {
        m_playerNote = std::move(lookup);
    }
    // Whether a player's chat message may pop up over the seat (the player's chat options).
    void setChatBalloonFilter(std::function<bool(std::uint32_t)> shown) {
        m_chatShown = std::move(shown);
    }
    // The chat message of the place in the smallest balloon that holds it, or none.
    void updateChatBalloon(int place);

    // Timer and group notifications.
    void onTimer(scl::CTimer* timer) override;
    void onTimerDestroyed(scl::CTimer*) override {}
    void onAnimationGroupStarted(CQtCustomAnimationGroup* group) override;
    void onAnimationGroupFinished(CQtCustomAnimationGroup* group) override;

    // What the batch holds (for the window's step machine and for tests).
    CQtCustomAnimationGroup* animationGroup() const { return m_animationGroup; }
    scl::CTimer* startTimer() const { return m_startTimer.get(); }
    bool startsAtOnce() const { return m_startAtOnce; }
    const std::vector<std::pair<QGraphicsItem*, int>>& transientItems() const {
        return m_transientItems;
    }

    // Layer rules over the graphics data's card parameters.
    double activeSeatLayer(bool onTop) const;
    double seatCardsLayer() const;
    double seatDownCardsLayer() const;

    // Item helpers.
    static QGraphicsItem* createImageItem(const scl::CImage& image);
    static void updateItemImage(QGraphicsItem* item, const scl::CImage& image);
    static QSize itemPixmapSize(const QGraphicsItem* item);

    // Seats.
    virtual void updateSeat(int seat, bool withTooltip);
    virtual void updateSeatCards(int seat, bool withTooltip);
    virtual void updateSeatTexts(int seat, bool withTooltip);
    virtual void setSeatOpacity(int seat, double opacity, double avatarOpacity, bool flag);
    void updateSeatLook(int seat, bool withTooltip);
    void updateAvatar(int seat);
    void updateRating(int seat);
    // The acting seat's turn time bar, or a running re-buy wait (not at quick-deal tables).
    // The bar drawn, or null.
    CTimeBar* updateSeatTimeBar(int seat);
    void updateAllSeatTimeBars();
    // Every time bar (the seats' and the common one) drawn as it stands now; the milliseconds
    // for which the bars shown will draw the same as the time runs, at most kBarsSteadyMaxMs, so
    // that a move clock draws them again only when they change.
    static constexpr int kBarsSteadyMaxMs = 1000;
    int redrawTimeBars();
    // True for a time bar's picture or seconds text, read off the scene as the card is.
    static bool isClockItem(const QGraphicsItem* item);
    void applySeatOpacity(int seat);
    void updateSeatTooltip(int seat);
    // The rich tooltip of the seat's pictures (empty when none).
    QString seatTooltip(int seat) const;
    int updateAllSeatLooks(bool refreshPlayers);

    // The poker scene's three fixed layers.
    static double potLayer() { return 5000; }
    static double seatTopLayer() { return 7000; }
    static double seatTopCardsLayer() { return 7109; }
    // The card a card's item shows (-1 for a back or an item that is no card): each card item
    // names its card, so that what the table shows can be read off the scene.
    static int cardShownBy(const QGraphicsItem* item);
    static void setCardShown(QGraphicsItem* item, int card);
    // The seat a turn mark's item marks (-1 for an item that is no turn mark), read off the
    // scene as the card is.
    static int turnMarkOf(const QGraphicsItem* item);
    static void setTurnMark(QGraphicsItem* item, int seat);
    // The words a winner label's item shows (empty for an item that is no winner label).
    static QString winnerLabelOf(const QGraphicsItem* item);

    // Where the board lies in the scene: the five community cards' places and the cards shown
    // there, the pot and the pots with their amounts. A box the window opens keeps off it.
    QRectF boardArea() const;
    // Where a seat's plate and cards lie in the scene (empty for a seat not drawn).
    QRectF seatArea(int seat) const;

    // The table's name, stakes, game and info texts from the graphics data (after the window
    // set them).
    virtual void updateTableTexts();

protected:
    virtual void clearScene();
    virtual bool isPotAreaVisible() const { return true; }
    virtual void updatePotTexts();
    // The board cards of the event fly from the widow and turn over in their places.
    virtual void animateCardsToTable(const CAnimationEvent& event);
    void animateCardToBoard(int cardNumber, int boardNumber, const std::vector<std::int32_t>& cards,
                            std::size_t& index, bool twoRows, bool secondBoard);
    virtual bool isQuickDeal() const { return false; }
    virtual void refreshAll();
    virtual void showSeat(bool isOwnSeat, int seat, const CSeatGraphicsData& seatLayout,
                          const CSeatPositions& seatBlock, const CSeatTemplate& seatTemplate,
                          const CSeatTemplateLook& look);
    // Combination bar, note icon, share-prize, pro-player and bounty pictures of a seat.
    void showSeatBadges(bool isOwnSeat, int seat, const CSeatGraphicsData& seatLayout,
                        const CSeatPositions& seatBlock, const CSeatTemplate& seatTemplate,
                        const CSeatTemplateLook& look);
    virtual void showEmptySeat(int seat, const CSeatGraphicsData& seatLayout,
                               const CSeatTemplate& seatTemplate, const CSeatTemplateLook& look);
    virtual int cardAlpha(int, int) const { return m_data->cardParams.combinationAlpha; }
    virtual bool isCardRaised(int, int) const { return false; }
    // A seat's cards: hidden and shown apart, or in one row.
    void drawSeatCards(int seat, bool withTooltip, const std::vector<CardCode>& cards);
    void drawHiddenCards(int seat, int count);
    void drawShownCards(int seat, const std::vector<CardCode>& shown);
    void drawCardsInRow(int seat, const std::vector<CardCode>& cards);
    // Turns a card about the middle of its bottom edge (no turn for multiples of 360).
    static void rotateCard(QGraphicsItem* item, double angle, const scl::CImage& image);

    // The state drawn now (never null once the helper has a state).
    const CClientGameStateBase* gameState() const;
    bool isOwnSeat(int seat) const;
    bool isTournamentTable() const;
    int seatCount() const;
    // A card code the scene may draw face up: 0..51, and 52..55 where jokers are allowed.
    virtual bool isDrawableCard(int code) const { return code >= 0 && code < 52; }
    scl::CImage cardImage(int code) const;

    // Item helpers.
    QGraphicsItem* addImageItem(QGraphicsItem*& slot, const scl::CImageWithPoint& placed);
    CQtGraphicsCustomTextItem* addTextItem(CQtGraphicsCustomTextItem*& slot,
                                           const scl::CGraphicsText& text);
    QGraphicsItem* placeSeatImage(ItemMap& layer, int seat, const scl::CPoint& point,
                                  const scl::CImage& image, double z);
    // placeSeatImage for the layers whose items carry the seat's tooltip.
    QGraphicsItem* placeSeatTipImage(ItemMap& layer, int seat, const scl::CPoint& point,
                                     const scl::CImage& image, double z);
    void placeSeatText(TextMap& layer, int seat, const scl::CPoint& offset,
                       const scl::CGraphicsText& text, double z);
    // Shows or updates one table-level picture (null or empty image: removed).
    void placeTableImage(QGraphicsItem*& slot, const scl::CImageWithPoint& placed, double z);
    void placeTableText(CQtGraphicsCustomTextItem*& slot, const scl::CGraphicsText& text, double z);
    // Keyed item lists: the entry of key made, or moved and given the picture (or text).
    QGraphicsItem* placeListImage(ItemList& list, int key, const scl::CPoint& at,
                                  const scl::CImage& image, double z);
    void placeListText(ItemList& list, int key, const scl::CGraphicsText& text, double z);
    void removeItem(QGraphicsItem*& item);
    void removeText(CQtGraphicsCustomTextItem*& item);
    void removeSeatItem(ItemMap& layer, int seat);
    void removeSeatText(TextMap& layer, int seat);
    void removeSeatItemList(ItemListMap& layer, int seat, int key);
    void trimItems(ItemList& items, std::size_t count);
    static void setSeatItemOpacity(ItemMap& layer, double opacity, int seat);
    static void setSeatTextOpacity(TextMap& layer, double opacity, int seat);

    // Table parts.
    void rebuildBackground();
    void refreshSeatPlayers();
    void updateWidowImage();
    void updatePotBackground();
    void updateSharePrizeBackground();
    void updateRake();
    void updateBoardCards();
    // One board's cards from origin; cards that differ from the other board's move apart.
    virtual void layoutBoardCards(const scl::CPoint& origin, int cardWidth, int cardHeight,
                                  const std::vector<std::int32_t>& cards,
                                  const std::vector<std::int32_t>& other, bool secondBoard,
                                  ItemList& items);
    void updateBetChips();
    void updateAnteChips();
    // The results' winners: each one's label and the chips he took, with their amount, at
    // his seat once nothing moves.
    void updateResultWins();
    void updateDealerButton();
    void updateCongratulation();
    scl::CPoint chipsPoint(int seat, const scl::CImage& image, bool ante) const;
    scl::CPoint dealerButtonPoint(int seat) const;

    // Animation primitives and builders.
    QPropertyAnimation* addMoveAnimation(QObject* item, const scl::CPoint& target, int ms,
                                         int easing);
    QPropertyAnimation* addFlyingImage(const scl::CImage& image, const scl::CPoint& from,
                                       const scl::CPoint& to, int ms, int easing,
                                       std::uint32_t zBase);
    void addPause(int ms);
    void animateCardsToPlayers(const CAnimationEvent& event);
    // The step's states before and during its event (the shown state when the step has none)
    // and how many seats all of the scene, before and during hold.
    struct CStepSeatStates {
        const CClientGameStateBase* before;
        const CClientGameStateBase* during;
        int count;
    };
    CStepSeatStates stepSeatStates() const;
    void animateBetsToPot(const CAnimationEvent& event);
    void animateBetToPot(int seat, std::int64_t amount, int pot);
    void animateChipsToPot(int seat, std::int64_t amount, int pot, bool ante);
    void animateAntesToPot(const CAnimationEvent& event);
    void animateCardsToWidow(const CAnimationEvent& event);
    void animateDealerButton();
    void animateActiveSeat(const CAnimationEvent& event);
    void animatePotsToPlayers(const CAnimationEvent& event);
    void animateBetsToWinner(const CAnimationEvent& event);
    scl::CPoint potPoint(int pot) const;
    void regroupAroundPauses();
    // The chips of an amount in flight, with the amount beside them where the skin animates
    // amounts, unless withAmount is false.
    std::shared_ptr<scl::CImage> flyingChips(std::int64_t amount, int placement, bool ante = false,
                                             bool withAmount = true) const;
    scl::CPoint betPlace(int seat, const scl::CImage& image) const;
    // A seat's winner label placed at the point: the side pot's, the main pot's, or the half
    // of a split main pot the seat took.
    QGraphicsItem* placeWinnerLabel(int seat, const scl::CPoint& at, bool sidePot, CPotHalf half);
    void logBadIndex(const char* what, std::int64_t value);
    // The window's texts for the time bars (the key itself without them).
    TextLookup skinTextLookup() const;
    // Whether a time bar's items show what the bar's drawn key names: the picture item, and
    // the text item when the bar shows one. The move clock ticks twenty times a second and
    // most ticks change nothing a player could see; those leave the items, and the view,
    // alone.
    static bool showsDrawnKey(const QGraphicsItem* image, const QGraphicsItem* text, bool withText,
                              const QString& key);
    static void setDrawnKey(QGraphicsItem* image, QGraphicsItem* text, const QString& key);
    void finishBatch();
    void dropTransientItems();

    CTableGraphicsDataBase* m_data;
    const cdm::CTablesStore* m_tables;
    const ILocalizedTexts* m_skinTexts;
    ITableGraphicsSceneEvents* m_events;
    QPointer<QtCustomGraphicsView> m_view;
    QGraphicsScene* m_graphicsScene = nullptr;
    bool m_animating = false;
    std::int64_t m_animatingSinceMs = 0;  // steady clock
    bool m_startAtOnce = false;
    bool m_loggedBadIndex = false;
    std::function<bool()> m_hideRake;
    std::function<kel::base::CStringUtf8(std::uint32_t)> m_playerNote;
    std::function<bool(std::uint32_t)> m_chatShown;
    std::vector<CTablePlayerInfo> m_seatPlayers;

    QGraphicsItem* m_backgroundItem = nullptr;
    CQtGraphicsCustomTextItem* m_tableInfoItem = nullptr;
    CQtGraphicsCustomTextItem* m_tableInfoTournamentItem = nullptr;
    CQtGraphicsCustomTextItem* m_tableNameItem = nullptr;
    CQtGraphicsCustomTextItem* m_tableGameTypeItem = nullptr;
    CQtGraphicsCustomTextItem* m_tableGameTypeTournamentItem = nullptr;
    CQtGraphicsCustomTextItem* m_tableStakesItem = nullptr;
    CQtGraphicsCustomTextItem* m_tableRestrictionItem = nullptr;
    QGraphicsItem* m_potBackgroundItem = nullptr;
    CQtGraphicsCustomTextItem* m_potLabelItem = nullptr;
    CQtGraphicsCustomTextItem* m_potValueItem = nullptr;
    CQtGraphicsCustomTextItem* m_rakeLabelItem = nullptr;
    CQtGraphicsCustomTextItem* m_rakeValueItem = nullptr;
    QGraphicsItem* m_sharePrizeBackgroundItem = nullptr;
    ItemMap m_potStackItems;
    QGraphicsItem* m_congratulationItem = nullptr;
    QGraphicsItem* m_dealerButtonItem = nullptr;
    ItemList m_boardCardItems;
    ItemList m_secondBoardCardItems;
    QGraphicsItem* m_rakeInfoItem = nullptr;
    QGraphicsItem* m_rakeChipsItem = nullptr;
    QGraphicsItem* m_widowItem = nullptr;
    QGraphicsItem* m_popupItem = nullptr;
    CQtGraphicsCustomTextItem* m_popupTextItem = nullptr;
    QGraphicsItem* m_commonTimeBarItem = nullptr;
    CQtGraphicsCustomTextItem* m_commonTimeBarTextItem = nullptr;
    ItemList m_coloredFrameItems;
    std::uint32_t m_coloredFrameColor = 0;
    ItemMap m_seatBaseItems;
    ItemMap m_avatarBackgroundItems;
    ItemMap m_seatFrameItems;
    ItemMap m_activeSeatItems;
    ItemMap m_ratingItems;
    ItemMap m_actionBalloonItems;
    ItemMap m_avatarItems;
    ItemListMap m_hiddenCardItems;
    ItemListMap m_shownCardItems;
    ItemListMap m_rowCardItems;
    ItemMap m_betChipItems;
    ItemMap m_anteChipItems;
    TextMap m_emptySeatTextItems;
    TextMap m_seatStatusTextItems;
    TextMap m_nickTextItems;
    TextMap m_stackTextItems;
    TextMap m_sittingOutTextItems;
    TextMap m_actionTextItems;
    TextMap m_combinationTextItems;
    ItemMap m_combinationBarItems;
    ItemMap m_playerNoteItems;
    ItemMap m_sharePrizeItems;
    ItemMap m_proPlayerItems;
    ItemMap m_bountyBackgroundItems;
    ItemMap m_bountyItems;
    TextMap m_bountyRewardTextItems;
    ItemMap m_seatTimeBarItems;
    TextMap m_seatTimeBarTextItems;
    ItemMap m_chatBalloonItems;
    TextMap m_chatBalloonTextItems;
    ItemMap m_winnerLabelItems;
    ItemMap m_winChipItems;
    std::set<int> m_resultLabelSeats;  // the winner labels updateResultWins placed

    std::vector<std::pair<QGraphicsItem*, int>> m_transientItems;
    CQtCustomAnimationGroup* m_animationGroup = nullptr;
    std::unique_ptr<scl::CTimer> m_startTimer;
};

}  // namespace Zevaz::gui
