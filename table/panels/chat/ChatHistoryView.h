#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/text/FontInfo.h"
#include "table/gamedata/TableModelParts.h"

namespace Zevaz {
class CChatMessageInfo;
}
namespace Zevaz::scl {
class IRichEdit;
}

namespace Zevaz::gui {

class CGameOptionsHolder;
class CResLoader;
class IZevazDialog;

// One column of the lobby chat table, as the skin's "col" element gives it.
struct ChatHistoryColumn {
    kel::base::CStringUtf8 id;
    kel::base::CStringUtf8 width;
    kel::base::CStringUtf8 textColor;
    kel::base::CStringUtf8 align;
};

// "#RRGGBB" or "#AARRGGBB" with hexadecimal digits only.
bool isHtmlColorText(const kel::base::CStringUtf8& text);
// A link the history writes: "/table/<digits>" or "/tournament/<digits>". The windows route
// it inside the client.
bool parseChatLink(const kel::base::CStringUtf8& link, kel::base::CStringUtf8& type,
                   std::uint32_t& id);

// The lobby chat as an HTML table in a rich edit: one row per message of the data model's
// lobby chat store (the newest 300), the columns from the skin, blocked authors skipped. Every
// text from the room is escaped: only the links this view writes itself are markup. GUI
// thread only.
class CChatHistoryView {
public:
    static constexpr std::uint32_t kMaxRows = 300;
    static constexpr const char* kTableStart = "<table width=\"100%\" cellspacing=\"5\">\n";

    // The window the lobby's chat requests are made for.
    void setOwner(IZevazDialog* owner) { m_owner = owner; }
    // The lobby's chat, the player's level and the requests (nothing shown without a model).
    void setModelParts(CTableModelParts parts) { m_model = std::move(parts); }
    void setEdit(scl::IRichEdit* edit) { m_edit = edit; }
    // The options that tell blocked authors (may be null: nobody is blocked).
    void setOptions(const CGameOptionsHolder* options) { m_options = options; }
    // The application's options, whose chat colour the player's lines take (may be null).
    void setAppOptions(const CGameOptionsHolder* appOptions) { m_appOptions = appOptions; }

    // The "col" children of the node; a missing node raises kel::base::xml::EXmlNullNode.
    void loadColumns(const CResLoader& res, const kel::base::CStringUtf8& path);
    void applyFontSettings();
    void reset();
    void update();
    void show();
    void appendRow(kel::base::CStringUtf8& html, const CChatMessageInfo& message);
    // The store index of a row's message; -1 outside the rows.
    int messageIndexOfRow(int row) const;
    bool canPostToLobby() const;
    void postToLobby(const kel::base::CStringUtf8& text);

    const kel::base::CStringUtf8& html() const { return m_html; }
    const std::vector<ChatHistoryColumn>& columns() const { return m_columns; }
    std::uint32_t shownCount() const { return m_shownCount; }
    std::size_t rowCount() const { return m_rows.size(); }

private:
    kel::base::CStringUtf8 textCell(const CChatMessageInfo& message) const;
    bool markupEnabled() const;

    IZevazDialog* m_owner = nullptr;
    CTableModelParts m_model;
    scl::IRichEdit* m_edit = nullptr;
    const CGameOptionsHolder* m_options = nullptr;
    const CGameOptionsHolder* m_appOptions = nullptr;
    scl::CFontInfo m_font;
    std::vector<ChatHistoryColumn> m_columns;
    kel::base::CStringUtf8 m_html{kTableStart};
    std::uint32_t m_lastAuthorId = 0;
    std::uint32_t m_shownCount = 0;
    std::vector<std::uint32_t> m_rows;
};

}  // namespace Zevaz::gui
