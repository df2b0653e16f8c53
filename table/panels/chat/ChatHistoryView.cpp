/*
 * Turns the lines of the lobby chat store into one growing HTML string, puts it into the rich
 * edit, and sends the player's own lines to the lobby. update() is the centre: it fetches the
 * messages past m_shownCount, lets appendRow() and textCell() build their rows, and records in
 * m_rows which store index each row came from. m_html, m_rows and m_shownCount describe the same
 * state and have to change together. The columns are to be loaded and the edit set before the
 * first update(), since rows already built do not pick them up later.
 */
#include "table/panels/chat/ChatHistoryView.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/Exceptions.h"
#include "base/text/HtmlText.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/richedit/RichEdit.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyChatStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "dialogs/framework/ZevazDialog.h"
#include "dialogs/texts/TextFunctions.h"
#include "dialogs/utils/InputChecks.h"
#include "dialogs/web/WebFormHost.h"
#include "game/chat/ChatRecords.h"
#include "services/settings/AppSettings.h"
#include "skins/loader/ResLoader.h"
#include "table/panels/chat/ChatMessageFormatter.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

// Null and empty text count as no number, so a link without an id is refused as well.
bool isDigits(const char* text) {
    if (text == nullptr || *text == '\0')
        return false;
    for (; *text; ++text) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

// The comparison is exact and case-sensitive, unlike the element name in textCell(): "Table" is
// refused. textCell() puts the type into the href unescaped, so a new kind has to be free of
// quotes and also be added to the list in parseChatLink().
bool isLinkType(const char* type) {
    return type && (std::string(type) == "table" || std::string(type) == "tournament");
}

// The text of an element and everything inside it.
std::string elementText(const TiXmlNode& element) {
    // Text pieces are joined in document order without separators, and comments add nothing. The
    // recursion goes as deep as the markup nests, which textCell() limits when it parses.
    std::string text;
    for (const TiXmlNode* node = element.FirstChild(); node; node = node->NextSibling()) {
        if (const TiXmlText* t = node->ToText())
            text += t->Value();
        else if (node->ToElement())
            text += elementText(*node);
    }
    return text;
}

scl::CWidgetRichEdit* widgetEdit(scl::IRichEdit* edit) {
    return dynamic_cast<scl::CWidgetRichEdit*>(edit);
}

// A null edit, or one that is not a window, counts as not created, so callers need no null test of
// their own.
bool editCreated(scl::IRichEdit* edit) {
    auto* window = dynamic_cast<scl::IWindow*>(edit);
    return window && window->isCreated();
}

}  // namespace

bool isHtmlColorText(const CStringUtf8& text) {
    // Seven bytes are the hash and six digits, nine are the hash and eight. The length is tested
    // first, so the loop stays inside the text.
    const std::size_t n = text.byteSize();
    if ((n != 7 && n != 9) || text.c_str()[0] != '#')
        return false;
    for (std::size_t i = 1; i < n; ++i) {
        const char c = text.c_str()[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// type and id are written only on success; a refused link leaves the caller's values as they were.
bool parseChatLink(const CStringUtf8& link, CStringUtf8& type, std::uint32_t& id) {
    const std::string text(link.c_str());
    for (const char* kind : {"table", "tournament"}) {
        const std::string prefix = std::string("/") + kind + "/";
        if (text.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = text.substr(prefix.size());
        // At most ten digits reach std::stoull, so it cannot go out of range and throw. Ten digits
        // can still exceed 32 bits, hence the second test: "/table/4294967295" is accepted,
        // "/table/4294967296" is refused.
        if (!isDigits(digits.c_str()) || digits.size() > 10)
            return false;
        const unsigned long long value = std::stoull(digits);
        if (value > 0xFFFFFFFFull)
            return false;
        type = kind;
        id = static_cast<std::uint32_t>(value);
        return true;
    }
    return false;
}

void CChatHistoryView::loadColumns(const CResLoader& res, const CStringUtf8& path) {
    const kel::base::xml::CXmlElem node = res.findNode(path);
    // The throw comes before m_columns is cleared, so a missing node leaves the earlier columns in
    // place.
    if (node.isNull())
        throw kel::base::xml::EXmlNullNode();
    std::vector<kel::base::xml::CXmlElem> cols;
    node.children("col", cols);
    m_columns.clear();
    for (const kel::base::xml::CXmlElem& col : cols) {
        // A missing attribute becomes an empty text instead of an error; appendRow() then writes
        // an empty width, alignment or colour.
        const auto attr = [&col](const char* name) {
            return col.hasAttribute(name) ? kel::base::xml::xmlNodeText(col.attribute(name))
                                          : CStringUtf8();
        };
        m_columns.push_back({attr("id"), attr("width"), attr("textColor"), attr("align")});
    }
}

void CChatHistoryView::applyFontSettings() {
    auto* window = dynamic_cast<scl::IWindow*>(m_edit);
    if (!window || !window->isCreated())
        return;
    // Starts from the control's present font, so whatever the settings do not name is kept. The
    // result stays in m_font because show() applies it again.
    m_font = window->font();
    cc::CAppSettings store;
    // -1.0 is the default for a size that was never stored and leaves the control's size alone.
    const double size = store.getDouble("Settings/Chat/Player/TextSize", -1.0);
    if (size != -1.0)
        m_font.setSize(size);
    m_font.setFace(store.getString("Settings/Chat/Player/TextWeight", "Normal"));
    window->setFont(m_font);
}

// Forgets the rows built so far and builds them again from the store. With m_shownCount at 0,
// update() takes all messages the store still holds as new, so changed columns or blocked authors
// take effect on old lines too.
void CChatHistoryView::reset() {
    m_html = kTableStart;
    m_shownCount = 0;
    m_rows.clear();
    applyFontSettings();
    update();
}

void CChatHistoryView::update() {
    cdm::CLobbyChatStore* chat = m_model.lobbyChat;
    if (!chat)
        return;
    const std::uint32_t total = chat->messageCount();
    // Work is done only when the store's count has grown. The counts are running store indexes,
    // not numbers of visible rows.
    if (m_shownCount >= total)
        return;
    // The string cannot drop its oldest rows, so past the limit the table is built anew from the
    // newest 300 messages. With 450 messages it restarts at index 150. Blocked authors are left
    // out afterwards, so fewer than 300 rows may remain.
    if (total > kMaxRows) {
        m_html = kTableStart;
        m_rows.clear();
        m_shownCount = total - kMaxRows;
    }
    // Lines dropped from the store meanwhile are skipped; indexes stay those of the store.
    m_shownCount = std::max(m_shownCount, chat->firstMessageIndex());
    const std::vector<CChatMessageInfo> messages = chat->getMessages(m_shownCount);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const CChatMessageInfo& message = messages[i];
        // Author id 0 is no player and is not looked up among the blocked ones.
        if (message.authorId != 0 && m_options &&
            m_options->playerFlag(plBlockPlayerChatMessages, message.authorId))
            continue;
        // The row's store index is m_shownCount plus the place in the fetched list, so
        // m_shownCount must not move before the loop has ended.
        m_rows.push_back(m_shownCount + static_cast<std::uint32_t>(i));
        appendRow(m_html, message);
        m_lastAuthorId = message.authorId;
    }
    m_shownCount = total;
    if (editCreated(m_edit))
        m_edit->setHtml(m_html);
}

void CChatHistoryView::show() {
    if (!editCreated(m_edit))
        return;
    m_edit->setHtml(m_html);
    // The cast needs no null test, since editCreated() has just made the same one successfully.
    dynamic_cast<scl::IWindow*>(m_edit)->setFont(m_font);
}

bool CChatHistoryView::markupEnabled() const {
    const cdm::IDataModelBasics* basics = m_model.basics;
    return basics && basics->clientConfig().get(&CMiniConfigValues::EnableXMLExtensionInChat);
}

// Players' texts are escaped as they are. Only lines with author id 0 may carry markup, and only
// while the configuration allows it and the text is within the size limit.
CStringUtf8 CChatHistoryView::textCell(const CChatMessageInfo& message) const {
    const CStringUtf8 text = utils::limitCombiningMarks(message.message, 1);
    if (message.authorId != 0 || !markupEnabled() || text.byteSize() > kChatMarkupMaxBytes)
        return kel::base::htmlEscaped(text);
    TiXmlDocument doc;
    try {
        kel::base::xml::CXmlLimits limits;
        // The limits leave room for the wrapper: its two tags take 29 bytes of the extra 64, and
        // the root element takes the extra level of depth.
        limits.maxBytes = kChatMarkupMaxBytes + 64;
        limits.maxDepth = kChatMarkupMaxDepth + 1;
        kel::base::xml::CXmlParser::parse(doc, "<chat-message>" + text + "</chat-message>", limits);
    } catch (const kel::base::EException&) {
        return kel::base::htmlEscaped(text);
    }
    std::string cell;
    // Pieces are parted by one space, with none in front of the first.
    const auto join = [&cell](const std::string& piece) {
        if (!cell.empty())
            cell += ' ';
        cell += piece;
    };
    for (const TiXmlNode* node = doc.RootElement()->FirstChild(); node;
         node = node->NextSibling()) {
        if (const TiXmlText* t = node->ToText()) {
            join(kel::base::htmlEscaped(CStringUtf8(t->Value())).c_str());
            continue;
        }
        const TiXmlElement* element = node->ToElement();
        // Elements other than customlink are dropped together with the text inside them.
        if (!element || CStringUtf8(element->Value()).toLower() != "customlink")
            continue;
        const char* type = element->Attribute("type");
        const char* id = element->Attribute("id");
        // Only links the client routes itself: a known kind and a number.
        if (!isLinkType(type) || !isDigits(id))
            continue;
        // Type and id go into the href unescaped; the two tests above restrict them to fixed words
        // and digits. The link's text is free and is escaped. Type "table" and id "12" give
        // href='/table/12', the form parseChatLink() reads.
        join(std::string("<a style='color:white' href='/") + type + "/" + id + "'>" +
             kel::base::htmlEscaped(CStringUtf8(elementText(*element).c_str())).c_str() + "</a>");
    }
    return CStringUtf8(cell.c_str());
}

void CChatHistoryView::appendRow(CStringUtf8& html, const CChatMessageInfo& message) {
    if (!m_edit)
        return;
    scl::CWidgetRichEdit* widget = widgetEdit(m_edit);
    const auto setColor = [widget](int index) {
        return colorToHexString(widget ? widget->colorAt(index) : 0, false);
    };
    html.append("<tr>");
    for (const ChatHistoryColumn& column : m_columns) {
        // A column with an unknown id keeps an empty colour and content but still gets its cell,
        // so the cells after it stay under their columns.
        CStringUtf8 color;
        CStringUtf8 content;
        if (column.id == "nick") {
            color = column.textColor;
            content = kel::base::htmlEscaped(message.author) + ":";
        } else if (column.id == "time") {
            color = column.textColor;
            // Without an owner to format it, the time is shown as the message carries it.
            content = kel::base::htmlEscaped(
                m_owner ? m_owner->formatTime(message.creationTime,
                                              globalStrings().text("dlg.lobby-chat.time-format"))
                        : message.creationTime);
        } else if (column.id == "text") {
            // Lines with author id 0 take the control's colour entry 1 and ignore a colour of
            // their own. Other lines use their own colour if it is readable hex, else entry 0.
            if (message.authorId == 0)
                color = setColor(1);
            else if (isHtmlColorText(message.color))
                color = message.color;
            else
                color = setColor(0);
            content = textCell(message);
        }
        // The values placed inside quoted attributes are escaped here. The content is not, because
        // each branch above has already escaped it and a second pass would show the link tags as
        // text.
        html.append("<td width=\"")
            .append(kel::base::htmlEscaped(column.width))
            .append("\" align=\"")
            .append(kel::base::htmlEscaped(column.align))
            .append("\" style=\"color:")
            .append(kel::base::htmlEscaped(color))
            .append("\">")
            .append(content)
            .append("</td>");
    }
    html.append("</tr>\n");
}

// Row numbers and store indexes differ once an author is skipped: with messages 0 to 4 and message
// 2 blocked, m_rows holds 0, 1, 3, 4 and row 2 gives 3.
int CChatHistoryView::messageIndexOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return -1;
    return static_cast<int>(m_rows[static_cast<std::size_t>(row)]);
}

bool CChatHistoryView::canPostToLobby() const {
    const CTableModelParts& model = m_model;
    // A chat request still pending refuses the next line until it is done.
    if (!model.basics || !isLoggedIn(model.basics) || !model.lobbyChat->canSendChat() ||
        model.basics->pendingRequests().isRequestPending(cdm::mtChat, 0))
        return false;
    return (model.accountQueries->getPlayerLevelInfo().flags & CPlayerLevelInfo::kAllowUseChat) !=
           0;
}

// Does not ask canPostToLobby() itself; that is up to the caller. Empty text sends nothing.
void CChatHistoryView::postToLobby(const CStringUtf8& text) {
    cdm::CLobbyRequests* requests = m_model.lobbyRequests;
    if (text.isEmpty() || !requests)
        return;
    // Colour 0 means none was chosen and is sent as an empty text.
    const std::uint32_t color = chatColorOf(m_appOptions);
    requests->requestPostLobbyChat(utils::limitCombiningMarks(text, 1),
                                   color != 0 ? colorToHexString(color, false) : CStringUtf8(),
                                   m_owner);
}

}  // namespace Zevaz::gui
