#pragma once

namespace Zevaz::gui {
class CTableGraphicsDataBase;
}

#include "table/window/TableWalk.h"

namespace Zevaz::forms {

class CTableRabbitHunting;
class CTableWindowActivation;
class ITableSeatContext;
struct CTablePlayParts;

// What the round's update needs of its table window.
class ITableRoundUpdateHost {
public:
    virtual ~ITableRoundUpdateHost() = default;
    // Once the player sits, the view turns his favourite seat to where he sits.
    virtual void applyFavoriteSeat() = 0;
    virtual void updateStandUpButton() = 0;
    // The view's data; null before the table is bound.
    virtual gui::CTableGraphicsDataBase* graphics() const = 0;
    virtual void redrawClientCards() = 0;
    // The window stops calling for attention.
    virtual void stopFlashing() = 0;
};

// What a playing kind adds to the round's update.
class ITableRoundFollower {
public:
    virtual ~ITableRoundFollower() = default;
    // The player's selected cards are dropped at this point of a hand he plays (past the deal,
    // they are always).
    virtual bool clearsCardSelection() const = 0;
    // After the common round update: the kind's own controls for the round.
    virtual void onRoundInfo() = 0;
};

// The round's information after each step of the walk and after a rebuild of the form: the
// favourite seat, the pre-actions and option boxes, the stand-up button, the player's card
// selection, the turn's call for attention once he is out of the hand, the low-stack watch
// and the rabbit-hunting button; then what the kind adds. GUI thread only.
class CTableRoundUpdate : public gui::ITableStepped {
public:
    CTableRoundUpdate(ITableSeatContext& context, ITableRoundUpdateHost& host,
                      const CTablePlayParts& play, CTableWindowActivation& activation,
                      CTableRabbitHunting& rabbitHunting);
    CTableRoundUpdate(const CTableRoundUpdate&) = delete;
    CTableRoundUpdate& operator=(const CTableRoundUpdate&) = delete;

    // The walk took a step (it steps only while the window and its table are there): the
    // update, a failure ending in the log.
    void onStepped() override;
    void update();

private:
    ITableSeatContext& m_context;
    ITableRoundUpdateHost& m_host;
    const CTablePlayParts& m_play;
    CTableWindowActivation& m_activation;
    CTableRabbitHunting& m_rabbitHunting;
};

}  // namespace Zevaz::forms
