#pragma once

namespace Zevaz::scl {
class IButton;
}

namespace Zevaz::forms {

class ITableSeatContext;

// Rabbit hunting after a hand: the button offered during the room's break for it to a seated
// player allowed to ask (his seat's right or the table's for all) while no rabbit was hunted,
// and the room asked once while the request is on its way. GUI thread only.
class CTableRabbitHunting {
public:
    // The button is the window's "/btn-rabbit-hunting" (unbound where the skin has none).
    CTableRabbitHunting(ITableSeatContext& context, scl::IButton& button);
    CTableRabbitHunting(const CTableRabbitHunting&) = delete;
    CTableRabbitHunting& operator=(const CTableRabbitHunting&) = delete;

    // After each step of the walk.
    void updateButton();
    // The button's click.
    void request();

private:
    ITableSeatContext& m_context;
    scl::IButton& m_button;
};

}  // namespace Zevaz::forms
