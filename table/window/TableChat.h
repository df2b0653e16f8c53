#pragma once

namespace Zevaz::forms {

// The table chat of a window that has one (the poker window's), as the common window and its
// collaborators reach it: the room's news and the rebuilt form. The rummy window has none.
class ITableChat {
public:
    virtual ~ITableChat() = default;
    // The player's entry moved to another table in this window: the old table's lines go.
    virtual void clearTableChat() = 0;
    // The kept lines written again into the chat controls (a rebuild made them anew).
    virtual void refillChatWindow() = 0;
};

}  // namespace Zevaz::forms
