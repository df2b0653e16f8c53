#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class IButton;
class IStatic;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::gui {
class CResLoader;
class CTableBinding;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CPokerActionAreaBoxes;
class CPokerOptionBoxRules;

// What the binder needs of its table window beside the table it is bound to.
class IPokerControlBinderHost {
public:
    virtual ~IPokerControlBinderHost() = default;
    // The window's form: the controls' parent, told of their clicks.
    virtual scl::IWindow* form() = 0;
    virtual gui::CResLoader& loader() = 0;
    // The skin path of a node under the window's layout path.
    virtual kel::base::CStringUtf8 nodePath(const char* name) const = 0;
    virtual kel::base::CStringUtf8 text(const char* key) const = 0;
    // The common window's rabbit-hunting button, named here with its price.
    virtual scl::IButton& rabbitHuntingButton() = 0;
};

// Makes the poker window's action-area controls from the skin's nodes, again on every rebuild
// of the form (another skin, another language, another game of a mixed table): the boxes, the
// labels and the buttons the skin places, each where its node is. GUI thread only.
class CPokerControlBinder {
public:
    // binding: the table the controls are for; the boxes are the action area's slots; the
    // option box rules say the wait-for-big-blind help line.
    CPokerControlBinder(std::unique_ptr<IPokerControlBinderHost> host,
                        const gui::CTableBinding& binding, CPokerActionAreaBoxes& boxes,
                        CPokerOptionBoxRules& optionBoxRules);
    ~CPokerControlBinder();
    CPokerControlBinder(const CPokerControlBinder&) = delete;
    CPokerControlBinder& operator=(const CPokerControlBinder&) = delete;

    // The option and pre-action boxes of the game being dealt (a Chinese game, an ante-only
    // table and the one game without a big blind lack the next-big-blind box), the
    // wait-for-big-blind help line saying what the box chose, and the rabbit-hunting button
    // with its price where the table sells it to all.
    void bindActionBoxes();
    // The hint to pick the cards to change, worded for pineapple's one card.
    void bindDrawHint(scl::IStatic& hint);

    // The box's slot made again from its node; textKey null: no text; guarded: left unmade
    // where the skin lacks the node.
    void box(const char* path, int id, const char* textKey, bool guarded);
    // The control destroyed and made again where the skin has its node (a button's textKey
    // null: no text).
    void label(scl::IStatic& control, const char* path, int id, const kel::base::CStringUtf8& text);
    void button(scl::IButton& control, const char* path, int id, std::uint32_t style,
                const char* textKey);

private:
    std::unique_ptr<IPokerControlBinderHost> m_host;
    const gui::CTableBinding& m_binding;
    CPokerActionAreaBoxes& m_boxes;
    CPokerOptionBoxRules& m_optionBoxRules;
};

}  // namespace Zevaz::forms
