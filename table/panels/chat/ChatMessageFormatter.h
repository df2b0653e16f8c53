#pragma once

#include <array>
#include <cstdint>

#include "base/text/StringUtf8.h"
#include "protocol/cards/CardsSet.h"

class TiXmlNode;
class TiXmlElement;

namespace Zevaz {
class CChatMessageInfo;
}
namespace Zevaz::scl {
class IRichEdit;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::gui {

class CGameDataHelperBase;
class CGameOptionsHolder;
class CResLoader;
class IZevazDialog;

// The five looks of a chat line; they index the chat control's colour set.
enum ChatStyle : int { csPlayer = 0, csDealer = 1, csAction = 2, csAuthor = 3, csAdmin = 4 };
constexpr int kChatStyleCount = 5;

// The room's private line to one player; shown with the administrator's title.
constexpr const char* kAdminPrivateAuthor = "ADMIN_PRIVATE";
// A chat message is cut to this many bytes before it is shown or read as mark-up.
constexpr std::size_t kChatMarkupMaxBytes = 4000;
// Mark-up nested deeper than this shows as plain text.
constexpr std::size_t kChatMarkupMaxDepth = 16;

// The player's chat display settings, read from the settings store.
struct CChatViewSettings {
    bool showChatTime = false;
    bool hidePlayersMessage = false;
    bool useEmoticons = true;
    std::array<std::int32_t, kChatStyleCount> colors{{-1, -1, -1, -1, -1}};
    std::array<double, kChatStyleCount> sizes{{-1.0, -1.0, -1.0, -1.0, -1.0}};
    std::array<kel::base::CStringUtf8, kChatStyleCount> faces;
};
// chatColor: the player's chat colour option (0 none).
CChatViewSettings loadChatViewSettings(std::uint32_t chatColor);
// The player's chat colour option as the application's options keep it; 0 without them.
std::uint32_t chatColorOf(const CGameOptionsHolder* appOptions);

// The skin's "chat-properties" under a layout path.
struct CChatProperties {
    kel::base::CStringUtf8 newMessageStart = ">";
    kel::base::CStringUtf8 separator = ">";
    bool startBeforeAuthor = false;
};
CChatProperties readChatProperties(const CResLoader& res, const kel::base::CStringUtf8& layoutPath);

// Which look a message takes, or none (nothing is shown); an action line loses its mark.
struct CChatLineKind {
    bool shown = true;
    ChatStyle style = csPlayer;
};
CChatLineKind classifyChatMessage(const CChatMessageInfo& message, bool showDealerMessages,
                                  bool hidePlayersMessage);

// Byte ranges [first, second) of the text where one of the names stands as a whole word
// (delimited by blanks, line breaks and " .,!?-;:()"), sorted and joined where they touch.
std::vector<std::pair<std::size_t, std::size_t>> findNameRanges(
    const kel::base::CStringUtf8& text, const std::vector<kel::base::CStringUtf8>& names);

// Writes chat lines into a rich edit: the look of each line, its prefix, the bold names of the
// table's players, and the chat mark-up (a whitelist rendered as text runs and card pictures,
// never as HTML). Made for one batch of messages and dropped after it. Also the chat input
// rules of a table. GUI thread only.
class CChatMessageFormatter {
public:
    // owner gives the skin, the layout path, the texts and the data model; gameData the table;
    // appOptions the application's options, whose chat colour the player's lines take (null
    // without an application: no colour).
    CChatMessageFormatter(IZevazDialog* owner, CGameDataHelperBase* gameData,
                          const CGameOptionsHolder* appOptions);
    // The same with given settings (tests, callers that read them once).
    CChatMessageFormatter(IZevazDialog* owner, CGameDataHelperBase* gameData,
                          const CGameOptionsHolder* appOptions, const CChatViewSettings& settings);

    void addMessage(const CChatMessageInfo& message, bool showDealerMessages, scl::IRichEdit& edit);
    // The table's players' names in bold, unless boldNames is false.
    void appendPlainText(const kel::base::CStringUtf8& text, scl::IRichEdit& edit,
                         bool boldNames = true);
    // One piece of a mark-up message with the spacing rule; the characters appended.
    int appendPiece(const kel::base::CStringUtf8& text, int position, int appended,
                    scl::IRichEdit& edit);
    // The node and its following siblings; the characters appended.
    int appendMarkup(const TiXmlNode* first, scl::IRichEdit& edit, int position);
    void appendCombination(const TiXmlElement& element, const char* attribute, int position,
                           int& appended, scl::IRichEdit& edit);
    void appendCardListAttribute(const TiXmlElement& element, int position, int& appended,
                                 scl::IRichEdit& edit);
    void appendCards(const CCardsSet& cards, int position, int& appended, scl::IRichEdit& edit);
    bool isDealerMessageForced(const CChatMessageInfo& /*message*/) const { return false; }

    // Whether the player may chat at the table now (seat, tournament rules, no Chat request of
    // the table pending).
    bool mayChat() const;
    // Enables or disables each given control (null ones are skipped).
    void updateChatInputEnabled(scl::IWindow* input, scl::IWindow* button1, scl::IWindow* button2);
    // False when nobody is logged in; otherwise sends the input's text (if any) and is true.
    bool sendChatMessage(scl::IRichEdit& input);

    // The names of the table's players as they are shown, sorted, without duplicates.
    std::vector<kel::base::CStringUtf8> tablePlayerNames() const;
    const CChatViewSettings& settings() const { return m_settings; }

private:
    bool markupEnabled() const;
    bool usesDisplayNames() const;

    IZevazDialog* m_owner;
    CGameDataHelperBase* m_gameData;
    const CGameOptionsHolder* m_appOptions;
    CChatViewSettings m_settings;
};

// The text a player typed as it goes to the server: "[" and "]" become "<" and ">" (peers
// read them as mark-up), at most one combining mark after each character.
kel::base::CStringUtf8 outgoingChatText(const kel::base::CStringUtf8& typed);
// The colour text sent with a table line: "#AARRGGBB", empty for colour 0.
kel::base::CStringUtf8 outgoingChatColor(std::uint32_t color);

}  // namespace Zevaz::gui
