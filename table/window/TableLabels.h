#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CClientGameStateBase;
class CTableInfoPermanent;
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::scl {
class IWindow;
class IHyperLink;
class IHyperLinkEvents;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::gui {

class CGameDataHelperBase;
class CResLoader;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;

// What a playing table adds to its labels: the tournament level's lines in the caption and in
// the window's title (%1 first, %2 the current blinds, %3 second, %4 the next blinds).
class ITableLevelTexts {
public:
    virtual ~ITableLevelTexts() = default;
    virtual kel::base::CStringUtf8 captionLevelText(kel::base::CStringUtf8& caption) const = 0;
    virtual kel::base::CStringUtf8 formatTableText(const kel::base::CStringUtf8& format,
                                                   const kel::base::CStringUtf8& first,
                                                   const kel::base::CStringUtf8& second) const = 0;
};

// What follows the table's labels drawn anew (the poker table's insurance label).
class ITableLabelsFollower {
public:
    virtual ~ITableLabelsFollower() = default;
    virtual void onTableLabelsUpdated() = 0;
};

// A playing table's say on its pause label: whether it shows, with its text (empty: the
// state's own).
class ITableClubPause {
public:
    virtual ~ITableClubPause() = default;
    virtual bool checkClubPause(const CClientGameStateBase& state,
                                kel::base::CStringUtf8& text) const = 0;
};

// The texts of a table that belong to no seat: the window title, the table texts the felt
// shows (information, name, stakes, game and pot, access restriction), the hand-number and
// table-id labels and the pause information with its countdown. Nothing is cached: every
// update reads the table afresh. GUI thread only.
class CTableLabels {
public:
    static constexpr int kCurrentHandId = 11622;
    static constexpr int kPreviousHandId = 11623;
    static constexpr int kCurrentHandValueId = 11695;
    static constexpr int kPreviousHandValueId = 11696;

    // What the labels ask of their table window.
    struct Links {
        // The window's texts: the table skin's first, then the program's.
        const ILocalizedTexts* texts = nullptr;
        // The table's record as the window holds it now.
        const CTableInfoPermanent* table = nullptr;
        std::function<CGameDataHelperBase*()> gameData;
        std::function<CTableGraphicsDataBase*()> graphics;
        std::function<CTableGraphicsSceneBase*()> scene;
        // The game of the hand being played (a mixed table's changes from hand to hand).
        std::function<std::int32_t()> currentGameType;
        // The window's own steps of the texts (the playing windows extend them).
        std::function<kel::base::CStringUtf8()> windowCaption;
        // The window's title.
        std::function<kel::base::CStringUtf8()> title;
        std::function<void(const kel::base::CStringUtf8&)> setTitle;
        // The pause countdown's one-second timer.
        std::function<void(bool)> runPauseTimer;
    };

    // The previous-hand links report their clicks to events.
    CTableLabels(int controlKind, scl::IHyperLinkEvents* events, Links links);
    ~CTableLabels();
    CTableLabels(const CTableLabels&) = delete;
    CTableLabels& operator=(const CTableLabels&) = delete;
    // What a playing table adds (null: none, as at a replay: the caption alone, the pause
    // label shown with the state's text).
    void setLevelTexts(const ITableLevelTexts* texts) { m_levelTexts = texts; }
    void setClubPause(const ITableClubPause* pause) { m_clubPause = pause; }
    void setFollower(ITableLabelsFollower* follower) { m_follower = follower; }

    // The hand-number and table-id labels of the form being built. A replay window's label
    // that its skin has only outside the replay node keeps the skin's text. controlPath gives
    // an element's path and whether it lies under the replay node.
    void createHandLabels(scl::IWindow& form, CResLoader& loader, bool replay,
                          const std::function<kel::base::CStringUtf8(const kel::base::CStringUtf8&,
                                                                     bool*)>& controlPath);
    // The pause-info label at the node's path.
    void createPauseInfo(scl::IWindow& form, CResLoader& loader,
                         const kel::base::CStringUtf8& path);
    void destroyControls();

    // ---- texts ----
    kel::base::CStringUtf8 windowCaption() const;
    void updateTableLabels();
    void updateHandNumberTexts();
    void showPauseInfo(const CClientGameStateBase& state);
    kel::base::CStringUtf8 pauseInfoText(std::int32_t pauseType, std::int32_t seconds) const;
    // A second of the countdown went.
    void onPauseTick();
    // The walk stepped on: the pause shown goes until the state drawn says otherwise.
    void clearPause();

    // ---- controls ----
    scl::IStatic& currentHand() { return *m_currentHand; }
    scl::IStatic& currentHandValue() { return *m_currentHandValue; }
    scl::IHyperLink& previousHand() { return *m_previousHand; }
    scl::IHyperLink& previousHandValue() { return *m_previousHandValue; }
    scl::IStatic& pauseInfo() { return *m_pauseInfo; }

private:
    void drawTableLabels();
    const ILocalizedTexts& texts() const { return *m_links.texts; }
    const CTableInfoPermanent& table() const { return *m_links.table; }

    Links m_links;
    const ITableLevelTexts* m_levelTexts = nullptr;
    const ITableClubPause* m_clubPause = nullptr;
    ITableLabelsFollower* m_follower = nullptr;
    std::unique_ptr<scl::IStatic> m_currentHand;
    std::unique_ptr<scl::IStatic> m_currentHandValue;
    std::unique_ptr<scl::IHyperLink> m_previousHand;
    std::unique_ptr<scl::IHyperLink> m_previousHandValue;
    std::unique_ptr<scl::IStatic> m_tableIdLabel;
    std::unique_ptr<scl::IStatic> m_pauseInfo;
};

}  // namespace Zevaz::gui
