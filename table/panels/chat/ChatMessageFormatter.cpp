/*
 * Writes table chat lines into a rich edit and sends the player's own lines to the table.
 * addMessage() drives the display: it classifies the line, writes the time and author prefix, then
 * draws the body as markup or, if that cannot be parsed, as plain text with the players' names in
 * bold. The drawing methods append at the end of the edit and rely on the font, colour and bold
 * state left by the step before, so their order matters. For input, mayChat() decides whether the
 * player may write, and sendChatMessage() converts and posts the text.
 */
#include "table/panels/chat/ChatMessageFormatter.h"

#include <tinyxml.h>

#include <QObject>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <set>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/richedit/RichEdit.h"
#include "controls/window/Window.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TableRequests.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/utils/GameTexts.h"
#include "dialogs/utils/InputChecks.h"
#include "dialogs/web/WebFormHost.h"
#include "game/chat/ChatRecords.h"
#include "game/format/Placeholders.h"
#include "game/handeval/CombinationFinder.h"
#include "game/handeval/EvaluatedHand.h"
#include "game/history/GameHistory.h"
#include "protocol/cards/CardText.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

// The order is that of card % 4, with which appendCards() indexes this array.
const char* const kSuitPictures[] = {"clubs", "diamonds", "hearts", "spades"};

scl::IWindow* windowOf(scl::IRichEdit& edit) {
    return dynamic_cast<scl::IWindow*>(&edit);
}

// An edit that is not a window counts as not created. The drawing methods then write nothing.
bool isCreated(scl::IRichEdit& edit) {
    scl::IWindow* window = windowOf(edit);
    return window && window->isCreated();
}

// Name of the dynamic property on the Qt object. Being kept there and not in the formatter, the
// saved colour is shared by all formatters that write to the same control.
constexpr const char* kSkinPlayerColor = "vzSkinPlayerColor";

// The skin's player colour is kept on the control before a line's own colour replaces it.
void setColorSetEntry(scl::IRichEdit& edit, int index, std::uint32_t color) {
    auto* widget = dynamic_cast<scl::CWidgetRichEdit*>(&edit);
    if (!widget)
        return;
    QObject* object = widget->qtObject();
    // Saved only the first time. Later the entry already holds some line's colour, and saving that
    // would lose the skin's.
    if (index == csPlayer && object && !object->property(kSkinPlayerColor).isValid())
        object->setProperty(kSkinPlayerColor, static_cast<uint>(widget->colorAt(csPlayer)));
    widget->setColorAt(index, color);
}

void restoreSkinPlayerColor(scl::IRichEdit& edit) {
    auto* widget = dynamic_cast<scl::CWidgetRichEdit*>(&edit);
    QObject* object = widget ? widget->qtObject() : nullptr;
    // Without a saved value the entry was never replaced through setColorSetEntry(), so there is
    // nothing to put back.
    if (object && object->property(kSkinPlayerColor).isValid())
        widget->setColorAt(csPlayer, object->property(kSkinPlayerColor).toUInt());
}

bool isDelimiter(char c) {
    // strchr() also finds the terminating zero of its list, so '\0' has to be excluded separately.
    return std::strchr(" \r\n.,!?-;:()", c) != nullptr && c != '\0';
}

// The number of UTF-8 characters in bytes [0, n).
int charCount(const char* text, std::size_t n) {
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: the three bytes C3
        // A9 21 ("é!") give 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

CStringUtf8 lowerName(const char* name) {
    CStringUtf8 lower(name ? name : "");
    return lower.toLower();
}

// A card the rendering may show: a card of the deck or a joker (0..55), or -1 face down.
bool isShowableCard(CardCode card) {
    // Codes below -1 must not get through: their remainder by 4 can be negative and would index in
    // front of kSuitPictures.
    return card == -1 || (card >= 0 && card <= 55);
}

}  // namespace

// 0 stands for no chosen colour, both when there are no options and in the callers' tests.
std::uint32_t chatColorOf(const CGameOptionsHolder* appOptions) {
    return appOptions ? appOptions->colorOption() : 0;
}

// Values that mean "not set" are -1 for a colour, -1.0 for a size and an empty face; addMessage()
// then falls back to the skin or to the control's font. The one stored size and face are used for
// all styles.
CChatViewSettings loadChatViewSettings(std::uint32_t chatColor) {
    CChatViewSettings s;
    cc::CAppSettings store;
    s.showChatTime = store.getBool("Settings/Chat/ShowChatTime", false);
    s.hidePlayersMessage = store.getBool("Settings/Chat/HidePlayersMessage", false);
    s.useEmoticons = store.getBool("Settings/Chat/UseEmoticons", true);
    s.colors[csPlayer] = chatColor != 0 ? static_cast<std::int32_t>(chatColor) : -1;
    const double size = store.getDouble("Settings/Chat/Player/TextSize", -1.0);
    const CStringUtf8 face = store.getString("Settings/Chat/Player/TextWeight", CStringUtf8());
    s.sizes.fill(size);
    s.faces.fill(face);
    return s;
}

CChatProperties readChatProperties(const CResLoader& res, const CStringUtf8& layoutPath) {
    CChatProperties p;
    const CStringUtf8 path = layoutPath + "/chat-properties";
    // Without the node the defaults of CChatProperties apply, and an attribute that is missing
    // keeps its default too.
    if (!res.hasNode(path))
        return p;
    const kel::base::xml::CXmlElem node = res.findNode(path);
    const auto text = [&node](const char* name, CStringUtf8& out) {
        if (node.hasAttribute(name))
            out = kel::base::xml::xmlNodeText(node.attribute(name));
    };
    text("new-message-start", p.newMessageStart);
    text("author-message-separator", p.separator);
    CStringUtf8 start;
    text("need-message-start-before-author", start);
    // Only the exact text "true" switches this on; a missing attribute means no.
    p.startBeforeAuthor = start == "true";
    return p;
}

CChatLineKind classifyChatMessage(const CChatMessageInfo& message, bool showDealerMessages,
                                  bool hidePlayersMessage) {
    // Has to come before the dealer test, because an administrator's private line also has author
    // id 0 and would otherwise be shown as a dealer's. A player with this name has a nonzero id
    // and does not match.
    if (message.authorId == 0 && message.author == kAdminPrivateAuthor)
        return {true, csAdmin};
    if (message.authorId == 0)
        return {showDealerMessages, csDealer};
    // A leading \x07 marks an action line. It is shown even when the players' messages are hidden,
    // which is why it is tested before them.
    if (!message.message.isEmpty() && message.message.c_str()[0] == '\x07')
        return {true, csAction};
    return {!hidePlayersMessage, csPlayer};
}

// Finds the byte ranges of the names that stand as whole words, sorted and without overlap, as
// appendPlainText() needs them. A name must be bounded by a delimiter or an end of the text: "Ann"
// is not found in "Anna".
std::vector<std::pair<std::size_t, std::size_t>> findNameRanges(
    const CStringUtf8& text, const std::vector<CStringUtf8>& names) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const std::string_view body(text.c_str(), text.byteSize());
    for (const CStringUtf8& name : names) {
        const std::size_t len = name.byteSize();
        if (len == 0)
            continue;
        const std::string_view needle(name.c_str(), len);
        // The search goes on one byte after each hit and not after its end, so that hits
        // overlapping an earlier one are found too.
        for (std::size_t at = body.find(needle); at != std::string_view::npos;
             at = body.find(needle, at + 1)) {
            const bool startOk = at == 0 || isDelimiter(body[at - 1]);
            const bool endOk = at + len == body.size() || isDelimiter(body[at + len]);
            if (startOk && endOk)
                ranges.emplace_back(at, at + len);
        }
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<std::size_t, std::size_t>> joined;
    for (const auto& r : ranges) {
        // Overlapping and touching ranges become one. For "Ann Lee won" with the names "Ann" and
        // "Ann Lee", the ranges 0-3 and 0-7 become 0-7, and bold is switched on and off once.
        if (!joined.empty() && r.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, r.second);
        else
            joined.push_back(r);
    }
    return joined;
}

CStringUtf8 outgoingChatText(const CStringUtf8& typed) {
    std::string text(typed.c_str(), typed.byteSize());
    // Square brackets let a player type markup: "[nick]Ann[/nick]" goes out as "<nick>Ann</nick>".
    // A lone "[" makes the line malformed, and addMessage() then draws it as plain text.
    std::replace(text.begin(), text.end(), '[', '<');
    std::replace(text.begin(), text.end(), ']', '>');
    return utils::limitCombiningMarks(CStringUtf8(text.c_str()), 1);
}

CStringUtf8 outgoingChatColor(std::uint32_t color) {
    if (color == 0)
        return {};
    char text[16];
    // The number holds red in its lowest byte, while the text has alpha first and then red, green
    // and blue: 0xFF332211 becomes "#FF112233". The result is nine characters and fits the buffer.
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", (color >> 24) & 0xFF, color & 0xFF,
                  (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return CStringUtf8(text);
}

// Reads the view settings from the settings store once, at construction. The pointers are not
// owned and must stay valid while the formatter uses them.
CChatMessageFormatter::CChatMessageFormatter(IZevazDialog* owner, CGameDataHelperBase* gameData,
                                             const CGameOptionsHolder* appOptions)
    : CChatMessageFormatter(owner, gameData, appOptions,
                            loadChatViewSettings(chatColorOf(appOptions))) {}

// Takes settings prepared by the caller, so the settings store is not read.
CChatMessageFormatter::CChatMessageFormatter(IZevazDialog* owner, CGameDataHelperBase* gameData,
                                             const CGameOptionsHolder* appOptions,
                                             const CChatViewSettings& settings)
    : m_owner(owner), m_gameData(gameData), m_appOptions(appOptions), m_settings(settings) {}

// Without game data or a model the markup counts as switched off and lines are drawn as plain
// text.
bool CChatMessageFormatter::markupEnabled() const {
    const cdm::IDataModelBasics* basics = m_gameData ? m_gameData->modelParts.basics : nullptr;
    return basics && basics->clientConfig().get(&CMiniConfigValues::EnableXMLExtensionInChat);
}

bool CChatMessageFormatter::usesDisplayNames() const {
    const cdm::IDataModelBasics* basics = m_gameData ? m_gameData->modelParts.basics : nullptr;
    return basics &&
           basics->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

std::vector<CStringUtf8> CChatMessageFormatter::tablePlayerNames() const {
    // A player can be found both in the drawing state and in the tables store; the set keeps each
    // name once.
    std::set<CStringUtf8> names;
    if (!m_gameData)
        return {};
    const bool display = usesDisplayNames();
    const auto shown = [display](const CStringUtf8& nick, const CStringUtf8& displayName) {
        // A player without a display name is still known by the nick, even where display names are
        // in use.
        return display && !displayName.isEmpty() ? displayName : nick;
    };
    if (m_gameData->drawingState) {
        for (const CClientSeat& seat : m_gameData->drawingState->seats) {
            if (!seat.isEmpty() && seat.isOccupied()) {
                const CStringUtf8 name = shown(seat.nk, seat.dn);
                if (!name.isEmpty())
                    names.insert(name);
            }
        }
    }
    if (const cdm::CTablesStore* tables = m_gameData->modelParts.tablesStore) {
        // An empty name may get in from here; findNameRanges() passes over it.
        for (const CTablePlayerInfo& player : tables->getSeats(m_gameData->tableInfo.tableId))
            names.insert(shown(player.playerNick, player.displayName));
    }
    return {names.begin(), names.end()};
}

void CChatMessageFormatter::addMessage(const CChatMessageInfo& message, bool showDealerMessages,
                                       scl::IRichEdit& edit) {
    // Longer lines than any the room lets players type are cut, whole characters kept.
    CStringUtf8 text =
        truncateUtf8(utils::limitCombiningMarks(message.message, 1), kChatMarkupMaxBytes);
    // For a control not yet created the line is still classified and parsed, but nothing is drawn.
    scl::IWindow* window = windowOf(edit);
    const bool created = window && window->isCreated();
    double savedSize = 0;
    CStringUtf8 savedFace;
    bool scrolledAway = false;
    ChatStyle style = csPlayer;
    if (created) {
        // Size and face are kept because the prefix and the body change the control's font. They
        // serve as the body's fallback and are put back at the end.
        savedSize = window->font().size();
        savedFace = window->font().face();
        // A line without a readable colour of its own takes the player's chat colour, else
        // the skin's (an unreadable one would draw the text transparent).
        std::uint32_t authorColor = 0;
        if (!message.color.isEmpty() && parseColor(message.color, authorColor))
            setColorSetEntry(edit, csPlayer, authorColor);
        else if (m_settings.colors[csPlayer] != -1)
            setColorSetEntry(edit, csPlayer, static_cast<std::uint32_t>(m_settings.colors[0]));
        else
            restoreSkinPlayerColor(edit);
        // Starts at 1 because the player's entry has just been settled from the line's own colour,
        // the setting or the skin.
        for (int i = 1; i < kChatStyleCount; ++i) {
            if (m_settings.colors[i] != -1)
                setColorSetEntry(edit, i, static_cast<std::uint32_t>(m_settings.colors[i]));
        }
    }
    const CChatProperties props =
        m_owner ? readChatProperties(m_owner->getResLoader(), m_owner->getLayoutPath())
                : CChatProperties();
    const CChatLineKind kind =
        classifyChatMessage(message, showDealerMessages, m_settings.hidePlayersMessage);
    // A hidden line returns here, before any text is written or the font is changed.
    if (!kind.shown)
        return;
    style = kind.style;
    // The leading \x07 only marks the kind of line and is not drawn.
    if (style == csAction)
        text = CStringUtf8(text.c_str() + 1);
    const bool titled = style == csDealer || style == csAdmin;
    if (created) {
        // Must be read before anything is appended, since placing the cursor at the end scrolls
        // the view.
        scrolledAway = !edit.isScrolledToBottom();
        if (scrolledAway)
            edit.saveScrollPosition();
        // The line break goes in front of every line but the first, so the text does not end with
        // an empty line.
        if (edit.textLength() != 0)
            edit.appendText("\n");

        CStringUtf8 prefix;
        if (m_settings.showChatTime && m_owner) {
            prefix.append(m_owner->formatTime(message.creationTime, CStringUtf8()));
            // A dealer line's start mark stands between its time and its title; without one
            // the time would run into the title.
            const bool marked = props.startBeforeAuthor && !props.newMessageStart.isEmpty();
            if (style != csDealer || !marked)
                prefix.append(" ");
        }
        if (props.startBeforeAuthor)
            prefix.append(props.newMessageStart);
        // If the texts have no administrator title, the line falls through to the message's author
        // name.
        if (style == csAdmin && globalStrings().contains("dlg.table.admin"))
            prefix.append(globalStrings().text("dlg.table.admin"));
        else if (style == csDealer)
            prefix.append(globalStrings().text("dlg.table.dealer"));
        else
            prefix.append(message.author);
        prefix.append(props.separator);

        // The cursor goes to the end first, so that the font, colour and bold set below apply to
        // the appended text and not to something the reader has selected.
        const int end = edit.textLength();
        edit.setSelection(end, end);
        const auto applyFont = [&](int index, double fallbackSize, const CStringUtf8& fallback) {
            scl::CFontInfo font = window->font();
            font.setSize(m_settings.sizes[index] != -1.0 ? m_settings.sizes[index] : fallbackSize);
            font.setFace(!m_settings.faces[index].isEmpty() ? m_settings.faces[index] : fallback);
            window->setFont(font);
        };
        // The prefix falls back to the control's present font.
        applyFont(csAuthor, window->font().size(), window->font().face());
        edit.useColor(csAuthor);
        if (titled)
            edit.setBold(true);
        edit.appendText(prefix);
        // The body falls back to the saved size and face, because window->font() now returns the
        // prefix's font. Bold goes off only after the prefix is written, so the title alone is
        // bold.
        applyFont(style, savedSize, savedFace);
        edit.useColor(style);
        if (titled)
            edit.setBold(false);
    }

    bool rendered = false;
    if (markupEnabled()) {
        // Too deep or not well formed: the plain rendering.
        try {
            TiXmlDocument doc;
            // The text was cut to kChatMarkupMaxBytes above, and the wrapper's 29 bytes fit into
            // the extra 64. The extra level of depth is for the root element.
            kel::base::xml::CXmlLimits limits;
            limits.maxBytes = kChatMarkupMaxBytes + 64;
            limits.maxDepth = kChatMarkupMaxDepth + 1;
            const CStringUtf8 wrapped = "<chat-message>" + text + "</chat-message>";
            // Parsing comes before any drawing, so a rejected line has left nothing in the edit
            // and the plain rendering does not show it twice.
            kel::base::xml::CXmlParser::parse(doc, wrapped, limits);
            appendMarkup(doc.RootElement()->FirstChild(), edit, 0);
            rendered = true;
        } catch (const kel::base::EException&) {
        }
    }
    // A dealer's or administrator's line has its bold title; a player's name in bold after it
    // ("Dealer>Quilla wins") read as a part of the title, as if Quilla had written the line.
    if (!rendered)
        appendPlainText(text, edit, !titled);

    if (created) {
        edit.shadeParagraph();
        // Placing the cursor at the end for the line scrolled there: a reader who had
        // scrolled back gets his place again, also when that move reached the very end.
        if (scrolledAway)
            edit.restoreScrollPosition();
        // Without this the next line would save this line's font as its own fallback.
        scl::CFontInfo font = window->font();
        font.setSize(savedSize);
        font.setFace(savedFace);
        window->setFont(font);
    }
}

void CChatMessageFormatter::appendPlainText(const CStringUtf8& text, scl::IRichEdit& edit,
                                            bool boldNames) {
    if (!isCreated(edit))
        return;
    // With bold names off, the empty list leads straight to the unbroken text below.
    const auto ranges = boldNames ? findNameRanges(text, tablePlayerNames())
                                  : std::vector<std::pair<std::size_t, std::size_t>>();
    if (ranges.empty()) {
        edit.appendText(text);
        return;
    }
    const char* bytes = text.c_str();
    std::size_t from = 0;
    // Writes the gap before each name plainly and the name in bold, relying on sorted, separate
    // ranges. For "Ann wins, Bob" with 0-3 and 10-13 it writes "Ann", " wins, " and "Bob"; from is
    // then 13, the text's length, and no rest follows.
    for (const auto& [start, end] : ranges) {
        if (start > from)
            edit.appendText(CStringUtf8(std::string(bytes + from, start - from).c_str()));
        edit.setBold(true);
        edit.appendText(CStringUtf8(std::string(bytes + start, end - start).c_str()));
        edit.setBold(false);
        from = end;
    }
    if (from < text.byteSize())
        edit.appendText(CStringUtf8(bytes + from));
}

// Appends one piece of a markup line, with a space in front where it would run into the text
// before it. Returns the number of characters, the added space included; on a control not yet
// created it still counts the piece, without a space.
int CChatMessageFormatter::appendPiece(const CStringUtf8& text, int position, int appended,
                                       scl::IRichEdit& edit) {
    if (text.isEmpty())
        return 0;
    CStringUtf8 piece = text;
    const bool created = isCreated(edit);
    // The two counts are only tested for being above zero, which tells that something of this
    // line's markup is already there. The first piece gets no space from here.
    if ((position > 0 || appended > 0) && created) {
        const int length = edit.textLength();
        if (length > 0) {
            const CStringUtf8 last = edit.textRange(length - 1, length);
            const char first = text.c_str()[0];
            // No space goes after a space, an opening bracket or a quote, nor before a comma, a
            // closing bracket or a quote. After "Ann" the piece "wins" becomes " wins" and counts
            // 5, while ", then" stays as it is and counts 6.
            if (!(last == " " || last == "(" || last == "\"") && first != ',' && first != ')' &&
                first != '"')
                piece = " " + text;
        }
    }
    if (created) {
        if (m_settings.useEmoticons) {
            // Emoticons need the widget's own method; another kind of edit gets the plain text.
            if (auto* widget = dynamic_cast<scl::CWidgetRichEdit*>(&edit))
                widget->appendTextWithIcons(piece);
            else
                edit.appendText(piece);
        } else {
            edit.appendText(piece);
        }
    }
    return charCount(piece.c_str(), piece.byteSize());
}

// Draws a run of sibling nodes and, by recursion, their children, and returns the number of
// characters added. The depth is bounded by the limit addMessage() gives the parser.
int CChatMessageFormatter::appendMarkup(const TiXmlNode* first, scl::IRichEdit& edit,
                                        int position) {
    int appended = 0;
    for (const TiXmlNode* node = first; node != nullptr; node = node->NextSibling()) {
        if (const TiXmlText* textNode = node->ToText()) {
            appended += appendPiece(CStringUtf8(textNode->Value()), position, appended, edit);
            continue;
        }
        const TiXmlElement* element = node->ToElement();
        if (!element)
            continue;  // comments, declarations and the like
        // Names are compared in lower case, so "Nick" and "NICK" work like "nick".
        const CStringUtf8 name = lowerName(element->Value());
        if (name == "combination") {
            // The attributes are drawn in this fixed order, whatever their order in the element,
            // and the plain card list comes last. Missing ones add nothing.
            for (const char* attribute : {"ch", "chlr", "cl", "cllr"})
                appendCombination(*element, attribute, position, appended, edit);
            appendCardListAttribute(*element, position, appended, edit);
        } else if (name == "nick") {
            const bool created = isCreated(edit);
            if (created)
                edit.setBold(true);
            appended += appendMarkup(element->FirstChild(), edit, appended);
            if (created)
                edit.setBold(false);
        } else {
            // An unknown element has no look of its own, but the text inside it is still shown.
            appended += appendMarkup(element->FirstChild(), edit, appended);
        }
    }
    return appended;
}

// appended is passed by reference and not returned, so that a name already written stays counted
// if a later step throws.
void CChatMessageFormatter::appendCombination(const TiXmlElement& element, const char* attribute,
                                              int position, int& appended, scl::IRichEdit& edit) {
    const char* value = element.Attribute(attribute);
    if (!value)
        return;
    try {
        const SCombinationText combination = parseCombinationText(CStringUtf8(value));
        CEvaluatedHand hand;
        hand.gameType = combination.gameType;
        hand.combination = combination.category;
        // The name is written first and the cards follow, so appendCards() puts a space between
        // them through appendPiece().
        appended += appendPiece(utils::combinationName(hand), position, appended, edit);
        appendCards(CCardsSet(combination.cards), position, appended, edit);
    } catch (const kel::base::EConversionException&) {
    } catch (const kel::base::ELogicError&) {
        // A code the parser rejects ends this attribute; what was shown stays.
    }
}

void CChatMessageFormatter::appendCardListAttribute(const TiXmlElement& element, int position,
                                                    int& appended, scl::IRichEdit& edit) {
    const char* value = element.Attribute("cs");
    if (!value)
        return;
    try {
        CCardsSet cards;
        // The whole list is parsed before the first card is drawn, so a rejected code shows none
        // of the list.
        parseCardsSetCodes(CStringUtf8(value), cards);
        appendCards(cards, position, appended, edit);
    } catch (const kel::base::EConversionException&) {
    } catch (const kel::base::ELogicError&) {
    }
}

// Draws cards as rank and suit picture, with " | " between groups. groups() holds the sizes of the
// groups, and groupEnd is the index at which the next one starts: sizes 3, 1, 1 put separators
// before the cards at index 3 and 4.
void CChatMessageFormatter::appendCards(const CCardsSet& cards, int position, int& appended,
                                        scl::IRichEdit& edit) {
    const bool created = isCreated(edit);
    const std::vector<std::int32_t>& groups = cards.groups();
    std::size_t group = 0;
    std::int64_t groupEnd = groups.empty() ? -1 : groups[0];
    int shown = 0;
    for (std::size_t i = 0; i < cards.cards().size(); ++i) {
        const CardCode card = cards.cards()[i];
        if (!isShowableCard(card))
            continue;
        // The colour is read before each card and set again after it, so a change made while
        // drawing the card does not carry over to what follows.
        const scl::ColorWord color = created ? edit.textColor() : 0;
        if (card == -1) {
            if (created)
                edit.appendIcon("back");
            appended += 1;
        } else {
            if (!groups.empty() && static_cast<std::int64_t>(i) == groupEnd) {
                if (created)
                    edit.appendText(" | ");
                // Three is the length of " | ".
                appended += 3;
                ++group;
                if (group < groups.size())
                    groupEnd += groups[group];
            }
            // The rank is the code divided by 4 and the suit is the remainder: card 30 has rank
            // index 7 and suit 2, hearts.
            const CStringUtf8 rank = utils::cardValueName(card / 4);
            // Only the first card drawn goes through appendPiece() and may get a space in front;
            // the others follow closely. The test uses shown and not i, because cards that cannot
            // be shown are skipped without being counted.
            if (shown == 0) {
                appended += appendPiece(rank, position, appended, edit);
            } else {
                if (created)
                    edit.appendText(rank);
                appended += 1;
            }
            if (created)
                edit.appendIcon(kSuitPictures[card % 4]);
            appended += 1;
        }
        ++shown;
        if (created)
            edit.setTextColor(color);
    }
}

bool CChatMessageFormatter::mayChat() const {
    if (!m_gameData || !m_gameData->modelParts.basics)
        return false;
    const CTableModelParts& model = m_gameData->modelParts;
    if (!isLoggedIn(model.basics))
        return false;
    const std::uint32_t tableId = m_gameData->tableInfo.tableId;
    // A client with a seat at this table may write without the tournament tests below.
    bool allowed = m_gameData->drawingState && m_gameData->drawingState->clientIdx != kNoSeat;
    const std::uint32_t tournamentId = m_gameData->tableInfo.tour;
    if (!allowed && tournamentId != 0) {
        const std::uint32_t me = model.basics->currentPlayerId();
        const auto players = model.tournamentsStore->getPlayers(tournamentId);
        // Both the player id and the entry index have to match, since the id alone does not tell
        // which tournament entry this table window belongs to.
        const auto found = std::find_if(players.begin(), players.end(), [&](const auto& p) {
            return p.id == me &&
                   p.plEntryIdx == static_cast<std::uint32_t>(m_gameData->playerEntryIdx);
        });
        const CMiniConfig& config = model.basics->clientConfig();
        if (found != players.end()) {
            // A tournament player without a seat here may write if the entry is assigned to this
            // table. One who left the tournament at this table may do so only if the configuration
            // allows it.
            allowed =
                found->tableId == tableId ||
                (found->tableIdAtLeavingTournament == tableId &&
                 config.get(&CMiniConfigValues::AllowPlayersToChatAtTableTheyLeftTournamentAt));
        } else {
            // Someone who is not in the tournament depends on the configuration alone. Without a
            // seat at a table outside tournaments the answer stays no.
            allowed = config.get(
                &CMiniConfigValues::AllowPlayersNotRegisteredInTournamentToChatAtAnyTable);
        }
    }
    // While a chat request for this table is pending, the next line has to wait; requests for
    // other tables do not count.
    return allowed && !model.basics->pendingRequests().isRequestPendingWith(cdm::mtChat, tableId,
                                                                            "tableId", 0);
}

// Gives the input and both buttons the same state, passing over null or uncreated ones. This also
// turns on again the input that sendChatMessage() disabled, once its request is no longer pending
// and mayChat() agrees.
void CChatMessageFormatter::updateChatInputEnabled(scl::IWindow* input, scl::IWindow* button1,
                                                   scl::IWindow* button2) {
    const bool enabled = mayChat();
    for (scl::IWindow* control : {input, button1, button2}) {
        if (control && control->isCreated())
            control->setEnabled(enabled);
    }
}

// False means that nothing could be sent for lack of a model or a login. An empty input returns
// true although no request is made. The method does not empty the input itself.
bool CChatMessageFormatter::sendChatMessage(scl::IRichEdit& input) {
    if (!m_gameData || !m_gameData->modelParts.tableRequests ||
        !isLoggedIn(m_gameData->modelParts.basics))
        return false;
    // The text with every emoticon written as its code.
    input.clearSelection();
    const CStringUtf8 typed = input.textWithCodes();
    if (typed.isEmpty())
        return true;
    // Disabled before the request goes out, so that a second line cannot be entered while this one
    // is under way.
    if (scl::IWindow* window = windowOf(input))
        window->setEnabled(false);
    // The brackets are turned into markup and the colour into text only here, on the way out; the
    // input keeps what the player typed.
    m_gameData->modelParts.tableRequests->requestPostTableChat(
        m_gameData->tableInfo.tableId, static_cast<std::uint32_t>(m_gameData->playerEntryIdx),
        outgoingChatText(typed), outgoingChatColor(chatColorOf(m_appOptions)), m_owner);
    return true;
}

}  // namespace Zevaz::gui
