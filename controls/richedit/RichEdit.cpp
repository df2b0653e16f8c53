/*
 * Carries out a rich edit control on top of a QtCustomRichEdit, and turns icon codes in text into
 * pictures and back. The control outlives its widget: createControl builds a new one on each call,
 * and saveState and recreate carry the HTML, cursor and formatting across. Text is added at the
 * end through appendWith, which decides whether the view follows it. Changes made by the program
 * run with signals blocked, so that onTextChanged, which tells the sink and cuts text over the
 * limit, answers mainly to the player's typing. Positions count UTF-16 units of the document, with
 * a picture taking one.
 */
#include "controls/richedit/RichEdit.h"

#include <algorithm>
#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>

#include "controls/richedit/QtCustomRichEdit.h"
#include "controls/text/QtText.h"
#include "controls/web/ExternalLinkHook.h"

namespace Zevaz::scl {

namespace {

// Codes that findIconCodes leaves in the text as they are, even when an icon is registered under
// one of them.
const char* const kCardCodes[] = {"back", "spades", "hearts", "diamonds", "clubs"};

// Entities of the document's HTML, turned back in one pass so that "&amp;lt;" stays "&lt;".
const std::pair<QLatin1String, QChar> kEntities[] = {
    {QLatin1String("&quot;"), QLatin1Char('"')},  {QLatin1String("&lt;"), QLatin1Char('<')},
    {QLatin1String("&gt;"), QLatin1Char('>')},    {QLatin1String("&amp;"), QLatin1Char('&')},
    {QLatin1String("&apos;"), QLatin1Char('\'')},
};

// Entities outside the table, and a lone ampersand, are copied through unchanged.
QString decodeEntities(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        bool decoded = false;
        if (text.at(i) == QLatin1Char('&')) {
            for (const auto& [entity, c] : kEntities) {
                if (QStringView(text).mid(i).startsWith(entity)) {
                    out += c;
                    // The loop's own ++i steps over the last character: for "&lt;" found at 0, i
                    // becomes 3 here and 4 on the next round.
                    i += entity.size() - 1;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded) {
            out += text.at(i);
        }
    }
    return out;
}

// The source name of an image tag ("<img src="name" ... />"), still entity-encoded.
QString imageSource(const QString& tag) {
    static const QLatin1String kSrc("src=\"");
    const int start = tag.indexOf(kSrc);
    if (start < 0) {
        return {};
    }
    const int from = start + kSrc.size();
    const int end = tag.indexOf(QLatin1Char('"'), from);
    // A length of -1 takes the rest of the tag, which is what an attribute without its closing
    // quote yields.
    return tag.mid(from, end < 0 ? -1 : end - from);
}

}  // namespace

// The whole code has to match; a longer code that merely contains one of the names is no card
// code.
bool IRichEdit::isCardCode(const CStringUtf8& code) {
    for (const char* card : kCardCodes) {
        if (code == CStringUtf8(card)) {
            return true;
        }
    }
    return false;
}

// Gives null for a kind other than a widget, so the caller has to test the result. Otherwise the
// caller owns the new control, which has no Qt widget until createControl is called.
std::unique_ptr<IRichEdit> IRichEdit::create(int kind, IRichEditEvents* sink) {
    if (kind != IWindow::Widget) {
        return nullptr;
    }
    return std::make_unique<CWidgetRichEdit>(sink);
}

// Positions and lengths count UTF-16 units of the converted text, not UTF-8 bytes, because
// appendTextAndIcons cuts the same converted string with them. Codes are tried in the map's order,
// so where two overlap the earlier key takes the characters: with "ab" before "bc", the text "abc"
// gives one placement at 0 of length 2, and the remaining "  c" no longer holds "bc".
std::vector<CIconPlacement> findIconCodes(const CStringUtf8& text,
                                          const std::map<CStringUtf8, CImage>& icons) {
    QString work = toQString(text);
    std::vector<CIconPlacement> placements;
    for (const auto& [code, image] : icons) {
        const QString needle = toQString(code);
        if (needle.isEmpty() || IRichEdit::isCardCode(code)) {
            continue;
        }
        for (int at = work.indexOf(needle); at >= 0; at = work.indexOf(needle, at)) {
            placements.push_back(CIconPlacement{at, static_cast<int>(needle.size()), code});
            // Blanked so that no later code matches inside it; positions stay put.
            work.replace(at, needle.size(), QString(needle.size(), QLatin1Char(' ')));
        }
    }
    // The placements were gathered code by code; appendTextAndIcons needs them in ascending order,
    // since it drops one that lies before the point it has reached.
    std::sort(
        placements.begin(), placements.end(),
        [](const CIconPlacement& a, const CIconPlacement& b) { return a.position < b.position; });
    return placements;
}

// Reads the HTML that Qt writes for a document, not HTML in general. For example, a body holding
// a, an image with the source ":)", b, a line break tag and c gives "a:)b", a line feed and "c".
// Line feeds that stand between tags are copied like other characters, which keeps paragraphs
// apart.
QString htmlToTextWithCodes(const QString& html) {
    QString body = html;
    const int bodyStart = body.indexOf(QLatin1String("<body"));
    // The head has to go before the scan: only tags are dropped there, so the text inside its
    // style element would end up in the result.
    if (bodyStart >= 0) {
        body.remove(0, bodyStart);
    }
    const int bodyEnd = body.indexOf(QLatin1String("</body>"));
    if (bodyEnd >= 0) {
        body.truncate(bodyEnd);
    }
    // Tags go, an image leaves its source name (the icon code), a line break its line feed.
    QString text;
    for (int i = 0; i < body.size();) {
        if (body.at(i) != QLatin1Char('<')) {
            text += body.at(i++);
            continue;
        }
        const int close = body.indexOf(QLatin1Char('>'), i);
        const QString tag = body.mid(i, close < 0 ? -1 : close - i + 1);
        if (tag.startsWith(QLatin1String("<img"))) {
            text += imageSource(tag);
        } else if (tag.startsWith(QLatin1String("<br"))) {
            text += QLatin1Char('\n');
        }
        // A tag that never closes has swallowed the rest of the body, so there is nothing left to
        // scan.
        if (close < 0) {
            break;
        }
        i = close + 1;
    }
    // The HTML has line feeds of its own around the first and last paragraph. The price is that
    // empty lines at either end of the player's text are lost too.
    while (text.startsWith(QLatin1Char('\n'))) {
        text.remove(0, 1);
    }
    while (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    // Decoded last, when the tags are gone: a "<" that the player typed is still "&lt;" during the
    // scan and can't be taken for the start of a tag. Image names pass through the same decoding.
    return decodeEntities(text);
}

// Goes by way of HTML because plain text holds a bare object character for a picture, while the
// HTML still has the picture's name, which is its code. Without a selection the whole document is
// taken.
QString selectionTextWithCodes(const QTextEdit& edit) {
    const QTextCursor cursor = edit.textCursor();
    return htmlToTextWithCodes(cursor.hasSelection() ? cursor.selection().toHtml("utf-8")
                                                     : edit.document()->toHtml("utf-8"));
}

CWidgetRichEdit::CWidgetRichEdit(IRichEditEvents* sink) : CRichEditImpl<CWidgetControl>(sink) {}

// The widget may live on after the control. With its signals blocked and its owner pointer null,
// its handlers and its painting no longer reach into the destroyed control.
CWidgetRichEdit::~CWidgetRichEdit() {
    if (QtCustomRichEdit* e = edit()) {
        e->blockSignals(true);
        e->detachOwner();
    }
}

// Null when the control has no Qt object or one of another class. The accessors below then fall
// back to an empty or neutral result.
QtCustomRichEdit* CWidgetRichEdit::edit() const {
    return qobject_cast<QtCustomRichEdit*>(qtObject());
}

// Serves both for the first creation and for a rebuild. The old widget's scroll place and state
// are read first, then recreate puts the state into the new widget, then font, colour, text and
// scrolling follow in that order. The scroll place comes last because the steps before it move the
// view.
void CWidgetRichEdit::createControl(IWindow* parent, const CPosition& position,
                                    const CStringUtf8& text, const CFontInfo& font, int flags,
                                    int id) {
    // A chat read at its end stays there when a resize rebuilds it at another size: the kept
    // scroll value would leave it short of the new end, where new lines no longer follow. One
    // scrolled back keeps the reader's place.
    const bool rebuilt = edit() != nullptr;
    // Asked while edit() still gives the old widget; after recreate it gives the new one.
    const bool atEnd = rebuilt && isScrolledToBottom();
    // Besides filling the state, this stores the old scroll values in the control, where
    // restoreScrollPosition finds them at the end.
    CControlState state = saveState(flags);
    QWidget* parentWidget = parent != nullptr ? parent->qtWidget() : nullptr;
    auto* widget = new QtCustomRichEdit(this, parentWidget);
    // Nothing that creation changes reaches the owner as the player's input.
    const QSignalBlocker blocker(widget);
    recreate(widget, id, state);
    widget->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widget->setTabChangesFocus(true);
    widget->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    widget->setOpenExternalLinks(false);
    widget->setOpenLinks(false);
    widget->setContextMenuPolicy(m_customContextMenu ? Qt::CustomContextMenu : Qt::NoContextMenu);
    setFont(font);
    // The font's colour is for what comes next. A selection kept across a re-creation (every
    // resize of the window rebuilds it) keeps its own colours.
    const QTextCursor kept = widget->textCursor();
    // setTextColor recolours a selection if there is one. With the selection taken off, the colour
    // goes to the insertion point alone, and the kept cursor then brings the selection back.
    if (kept.hasSelection()) {
        QTextCursor at = kept;
        at.clearSelection();
        widget->setTextCursor(at);
    }
    setTextColor(font.color());
    if (kept.hasSelection()) {
        widget->setTextCursor(kept);
    }
    setPosition(position);
    // An empty text leaves the content that recreate restored; a text that isn't empty replaces
    // it. A text that looks like markup is read as HTML here, unlike in setText, which takes it
    // literally.
    if (!text.isEmpty()) {
        const QString q = toQString(text);
        if (Qt::mightBeRichText(q)) {
            widget->setHtml(q);
        } else {
            widget->setPlainText(q);
        }
    }
    // The new widget starts with line scrolling off, so the control's own flag is handed over
    // again. This comes before the final scrolling, so that the end of the range already lies on a
    // line start.
    widget->setScrollsByLines(m_scrollsByLines);
    // Setting the font and colour above puts the cursor back, which scrolls it into view.
    if (atEnd) {
        scrollToBottom();
    } else if (rebuilt) {
        restoreScrollPosition();
    }
}

CControlState CWidgetRichEdit::saveState(int flags) {
    struct Saved {
        bool bold, italic, underline, openLinks, readOnly;
        int anchor, position;
        QString html;
    };
    // Stays empty on a first creation, when there is no widget to read; the state then holds the
    // base's entries alone.
    std::optional<Saved> saved;
    if (QtCustomRichEdit* e = edit()) {
        // Anchor and position are kept apart rather than as start and length, so a selection made
        // backwards stays so: anchor 7 with position 3 leaves the cursor at 3.
        const QTextCursor cursor = e->textCursor();
        saveScrollPosition();
        saved =
            Saved{isBold(),     isItalic(),      isUnderline(),     openLinks(),
                  isReadOnly(), cursor.anchor(), cursor.position(), e->document()->toHtml("utf-8")};
    }
    CControlState state = CWidgetControl::saveState(flags);
    if (saved && !state.empty()) {
        // The edit's entries lie in front of the base's, read back in this order.
        state.emplace_front(saved->bold);
        state.emplace_front(saved->italic);
        state.emplace_front(saved->underline);
        state.emplace_front(saved->openLinks);
        state.emplace_front(saved->readOnly);
        state.emplace_front(saved->position);
        state.emplace_front(saved->anchor);
        // Pushed to the front last, so it is read first. recreate takes the eight entries in
        // exactly the reverse of the order they are pushed here; a new entry needs its place in
        // both methods and in kOwnEntries.
        state.emplace_front(saved->html);
    }
    return state;
}

// Takes this class's entries off the front of the state, hands the remainder to the base with the
// new object, and then applies the entries to the new widget.
void CWidgetRichEdit::recreate(QObject* object, int id, CControlState& state) {
    constexpr std::size_t kOwnEntries = 8;
    // Below 11 entries the state can't hold this class's eight and is passed on untouched. This is
    // the path of a first creation.
    if (state.size() < kOwnEntries + 3) {
        CWidgetControl::recreate(object, id, state);
        return;
    }
    auto take = [&state](auto& value) { return takeControlState(state, value); };
    QString htmlText;
    int anchor = 0, position = 0;
    bool readOnly = false, links = false, underline = false, italic = false, bold = false;
    // The chain stops at the first entry that can't be taken. The base still gets what is left,
    // but none of the values is applied.
    const bool restored = take(htmlText) && take(anchor) && take(position) && take(readOnly) &&
                          take(links) && take(underline) && take(italic) && take(bold);
    // Comes before edit() is asked, so that the values below land in the new widget.
    CWidgetControl::recreate(object, id, state);
    QtCustomRichEdit* e = edit();
    if (e == nullptr || !restored) {
        return;
    }
    // Lies inside createControl's blocker. Each blocker puts back the state it found, so signals
    // stay blocked when this one ends.
    const QSignalBlocker blocker(e);
    if (!htmlText.isEmpty()) {
        e->setHtml(htmlText);
        // The HTML names its pictures without holding them, and the new widget's document has none
        // of the icons registered yet.
        reloadImages();
    }
    if (readOnly != e->isReadOnly()) {
        e->setReadOnly(readOnly);
    }
    if (links != e->openLinks()) {
        e->setOpenLinks(links);
    }
    // The player's cursor and selection survive: a select-all here would let the next key
    // press wipe the chat input.
    QTextCursor cursor(e->document());
    // The count includes the closing paragraph mark, so the last valid position is one less: "abc"
    // counts 4 and ends at 3, an empty document counts 1 and ends at 0. Qt ignores a position past
    // that, hence the clamps here and in the other methods that place a cursor.
    const int end = cursor.document()->characterCount() - 1;
    cursor.setPosition(std::clamp(anchor, 0, end));
    cursor.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    e->setTextCursor(cursor);
    // Set only where the value differs: with the selection back in place, these setters reformat
    // the selected text and not just what is typed next.
    if (underline != e->fontUnderline()) {
        e->setFontUnderline(underline);
    }
    if (italic != e->fontItalic()) {
        e->setFontItalic(italic);
    }
    if (bold != isBold()) {
        e->setFontWeight(bold ? QFont::Bold : QFont::Normal);
    }
    // Setting the cursor above scrolled it into view, so the stored place has to be put back after
    // it.
    restoreScrollPosition();
}

// Both ends are clamped, and they may come in either order. Qt gives paragraph breaks in a
// selected text as U+2029, not as line feeds, and a picture as an object character.
CStringUtf8 CWidgetRichEdit::textRange(int start, int end) {
    QtCustomRichEdit* e = edit();
    if (e == nullptr) {
        return {};
    }
    QTextCursor cursor(e->document());
    const int last = e->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    return fromQString(cursor.selectedText());
}

CStringUtf8 CWidgetRichEdit::html() {
    QtCustomRichEdit* e = edit();
    return e != nullptr ? fromQString(e->document()->toHtml("utf-8")) : CStringUtf8();
}

// Makes sure that the document can draw the icon, taking it from m_icons on first use. False means
// that the code is unknown. The caller must have checked that there is a widget. The resource is
// filed under the code as a URL, the same name that insertIconAtCursor gives the image.
bool CWidgetRichEdit::ensureResource(const CStringUtf8& code) {
    QtCustomRichEdit* e = edit();
    const QUrl name(toQString(code));
    if (e->document()->resource(QTextDocument::ImageResource, name).isValid()) {
        return true;
    }
    const auto it = m_icons.find(code);
    if (it == m_icons.end()) {
        return false;
    }
    CImage image = it->second;
    e->document()->addResource(QTextDocument::ImageResource, name, image.pixmap());
    return true;
}

// The live document gets the picture at once, and a picture already filed under the same code is
// replaced there.
void CWidgetRichEdit::addIcon(const CStringUtf8& code, const CImage& image) {
    IRichEdit::addIcon(code, image);
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e->document());
        CImage copy = image;
        e->document()->addResource(QTextDocument::ImageResource, QUrl(toQString(code)),
                                   copy.pixmap());
    }
}

void CWidgetRichEdit::reloadImages() {
    QtCustomRichEdit* e = edit();
    if (e == nullptr) {
        return;
    }
    const QSignalBlocker blocker(e->document());
    for (auto& [code, image] : m_icons) {
        e->document()->addResource(QTextDocument::ImageResource, QUrl(toQString(code)),
                                   image.pixmap());
    }
}

// The base's part runs on both paths. When a colour is painted it runs afterwards, so the colour
// is chosen by the parity as it stood at the call.
void CWidgetRichEdit::shadeParagraph() {
    QtCustomRichEdit* e = edit();
    if (e == nullptr || (m_oddColor == 0 && m_evenColor == 0)) {
        IRichEdit::shadeParagraph();
        return;
    }
    const QSignalBlocker blocker(e);
    QTextCursor cursor = e->textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    format.setBackground(colorFromWord(m_shadingParity ? m_oddColor : m_evenColor));
    cursor.setBlockFormat(format);
    IRichEdit::shadeParagraph();
}

ColorWord CWidgetRichEdit::textColor() {
    QtCustomRichEdit* e = edit();
    return e != nullptr ? wordFromColor(e->textColor()) : 0;
}

// Recolours the selection if there is one, else sets the colour of what is inserted next at the
// cursor.
void CWidgetRichEdit::setTextColor(ColorWord color) {
    if (QtCustomRichEdit* e = edit()) {
        // With the widget blocked, its textChanged doesn't get to onTextChanged: the sink hears
        // nothing and the length limit isn't applied. The other setters that block the widget have
        // the same effect.
        const QSignalBlocker blocker(e);
        e->setTextColor(colorFromWord(color));
    }
}

// Weights above bold count as bold too, so a saved state remembers just bold or not, never the
// exact weight.
bool CWidgetRichEdit::isBold() {
    QtCustomRichEdit* e = edit();
    return e != nullptr && e->fontWeight() >= QFont::Bold;
}

void CWidgetRichEdit::setBold(bool on) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->setFontWeight(on ? QFont::Bold : QFont::Normal);
    }
}

bool CWidgetRichEdit::isItalic() {
    QtCustomRichEdit* e = edit();
    return e != nullptr && e->fontItalic();
}

void CWidgetRichEdit::setItalic(bool on) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->setFontItalic(on);
    }
}

bool CWidgetRichEdit::isUnderline() {
    QtCustomRichEdit* e = edit();
    return e != nullptr && e->fontUnderline();
}

void CWidgetRichEdit::setUnderline(bool on) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->setFontUnderline(on);
    }
}

bool CWidgetRichEdit::isReadOnly() {
    QtCustomRichEdit* e = edit();
    return e != nullptr && e->isReadOnly();
}

void CWidgetRichEdit::setReadOnly(bool on) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->setReadOnly(on);
    }
}

bool CWidgetRichEdit::openLinks() {
    QtCustomRichEdit* e = edit();
    return e != nullptr && e->openLinks();
}

void CWidgetRichEdit::setOpenLinks(bool on) {
    if (QtCustomRichEdit* e = edit()) {
        e->setOpenLinks(on);
    }
}

int CWidgetRichEdit::cursorPosition() {
    QtCustomRichEdit* e = edit();
    return e != nullptr ? e->textCursor().position() : -1;
}

// Drops a selection, since the position is set without keeping the anchor. Signals aren't blocked
// here.
void CWidgetRichEdit::setCursorPosition(int position) {
    if (QtCustomRichEdit* e = edit()) {
        QTextCursor cursor = e->textCursor();
        cursor.setPosition(std::clamp(position, 0, e->document()->characterCount() - 1));
        e->setTextCursor(cursor);
    }
}

void CWidgetRichEdit::setHtml(const CStringUtf8& html) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->setHtml(toQString(html));
    }
}

// Changes the mouse flag alone; selecting by keyboard and following links stay as they were.
void CWidgetRichEdit::setTextSelectable(bool on) {
    if (QtCustomRichEdit* e = edit()) {
        Qt::TextInteractionFlags flags = e->textInteractionFlags();
        flags.setFlag(Qt::TextSelectableByMouse, on);
        e->setTextInteractionFlags(flags);
    }
}

void CWidgetRichEdit::setVerticalScrollBarVisible(bool on) {
    if (QtCustomRichEdit* e = edit()) {
        e->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
}

void CWidgetRichEdit::setHorizontalScrollBarVisible(bool on) {
    if (QtCustomRichEdit* e = edit()) {
        e->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
}

// An index outside the colour list, negative ones included, leaves the colour as it is.
void CWidgetRichEdit::useColor(int index) {
    if (index >= 0 && index < static_cast<int>(m_colors.size())) {
        setTextColor(m_colors[index]);
    }
}

void CWidgetRichEdit::setFontPointSize(int size) {
    QtCustomRichEdit* e = edit();
    if (e != nullptr && size > 0) {
        const QSignalBlocker blocker(e);
        e->setFontPointSize(size);
    }
}

void CWidgetRichEdit::setDocumentMargin(double margin) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->document()->setDocumentMargin(margin);
    }
}

void CWidgetRichEdit::setCustomContextMenu(bool on) {
    // Kept in the control as well, because createControl sets the policy of the next widget from
    // it.
    m_customContextMenu = on;
    if (QtCustomRichEdit* e = edit()) {
        e->setContextMenuPolicy(on ? Qt::CustomContextMenu : Qt::NoContextMenu);
    }
}

void CWidgetRichEdit::setPlaceholderText(const CStringUtf8& text) {
    if (QtCustomRichEdit* e = edit())
        e->setPlaceholderText(toQString(text));
}

CStringUtf8 CWidgetRichEdit::placeholderText() {
    QtCustomRichEdit* e = edit();
    return e != nullptr ? fromQString(e->placeholderText()) : CStringUtf8();
}

// Counts the same units as the limit in onTextChanged: a picture is one however long its code, and
// a character outside the basic plane is two.
int CWidgetRichEdit::textLength() {
    QtCustomRichEdit* e = edit();
    return e != nullptr ? e->toPlainText().size() : 0;
}

// Gives the selected part alone while something is selected; for the whole content the selection
// has to be cleared first.
CStringUtf8 CWidgetRichEdit::textWithCodes() {
    QtCustomRichEdit* e = edit();
    return e != nullptr ? fromQString(selectionTextWithCodes(*e)) : CStringUtf8();
}

// Works with a cursor of its own, so the player's selection isn't replaced by the text.
void CWidgetRichEdit::insertTextAt(int position, const CStringUtf8& text) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        QTextCursor cursor(e->document());
        cursor.setPosition(std::clamp(position, 0, e->document()->characterCount() - 1));
        cursor.insertText(toQString(text));
    }
}

// Turns a size in pixels into points at the screen's resolution: 16 pixels at 96 dpi are 16 * 72 /
// 96 = 12 points, at 120 dpi 9.6, which is why the fractional setter is used. A font without a
// pixel size is returned as it is. Needs a live widget.
QFont CWidgetRichEdit::appendFont() const {
    QFont f = qtWidget()->font();
    if (f.pixelSize() > 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
        f.setPointSizeF(f.pixelSize() * 72.0 / dpi);
    }
    return f;
}

// The common frame of the append methods: the callback gets a cursor at the document's end and
// inserts there. Afterwards the widget's cursor stands at the end, so a selection the player had
// is gone. Without a widget the callback isn't called.
template <typename Fn>
void CWidgetRichEdit::appendWith(Fn insert) {
    QtCustomRichEdit* e = edit();
    if (e == nullptr) {
        return;
    }
    const QSignalBlocker blocker(e);
    // A reader at the end follows the new text; one who scrolled back keeps his place.
    QScrollBar* bar = e->verticalScrollBar();
    // Has to be asked before the insertion. At 300 of 300 the reader is at the end; once the new
    // lines raise the maximum to 340, the same 300 would look scrolled back.
    const bool follow = isScrolledToBottom();
    const int keptX = e->horizontalScrollBar()->value();
    const int keptY = bar->value();
    QTextCursor cursor = e->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    insert(cursor);
    cursor.movePosition(QTextCursor::End);
    // Setting the cursor scrolls it into view, which is not the end of the view.
    e->setTextCursor(cursor);
    if (follow) {
        bar->setValue(bar->maximum());
    } else {
        // The text was added below, so the old values still show the same lines.
        e->horizontalScrollBar()->setValue(keptX);
        bar->setValue(keptY);
    }
}

// Without placements the text goes in as one piece, and icon codes in it stay letters.
void CWidgetRichEdit::appendText(const CStringUtf8& text) {
    appendTextAndIcons(text, {});
}

// Markup in the string takes effect here, in contrast to appendTextAndIcons.
void CWidgetRichEdit::appendHtml(const CStringUtf8& html) {
    appendWith([&](QTextCursor& cursor) { cursor.insertHtml(toQString(html)); });
}

// An unknown code inserts nothing. Otherwise the picture is a single character named by its code,
// and that name is what selectionTextWithCodes turns back into the code.
void CWidgetRichEdit::insertIconAtCursor(QTextCursor& cursor, const CStringUtf8& code) {
    if (ensureResource(code)) {
        QTextImageFormat format;
        format.setName(toQString(code));
        cursor.insertImage(format);
    }
}

// Alternates stretches of text with pictures. For "hi :) yo" with a placement at 3 of length 2, it
// inserts "hi ", then the icon, sets from to 5 and finishes with " yo". Placements must be sorted
// by position and count in the units of the converted text, as findIconCodes returns them.
void CWidgetRichEdit::appendTextAndIcons(const CStringUtf8& text,
                                         const std::vector<CIconPlacement>& placements) {
    appendWith([&](QTextCursor& cursor) {
        // The widget's font with the edit's current colour, weight, slant and underline.
        const QTextCharFormat current = edit()->currentCharFormat();
        QTextCharFormat format = current;
        format.setFont(appendFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
        // setFont has just written the widget font's own properties into the format, so weight,
        // slant and underline are taken back from the edit's current format.
        format.setFontWeight(current.fontWeight());
        format.setFontItalic(current.fontItalic());
        format.setFontUnderline(current.fontUnderline());
        // After a picture the current format is the picture's: text takes none of it.
        if (format.isImageFormat()) {
            format.setObjectType(QTextFormat::NoObject);
            for (int property :
                 {QTextFormat::ImageName, QTextFormat::ImageWidth, QTextFormat::ImageHeight,
                  QTextFormat::ImageTitle, QTextFormat::ImageAltText})
                format.clearProperty(property);
        }
        // Player text goes in as text, never as markup.
        const QString q = toQString(text);
        int from = 0;
        for (const CIconPlacement& p : placements) {
            // Skips a placement that overlaps the previous one, comes out of order or starts past
            // the end; its characters then go in as plain text.
            if (p.position < from || p.position > q.size()) {
                continue;
            }
            cursor.insertText(q.mid(from, p.position - from), format);
            insertIconAtCursor(cursor, p.code);
            // Held to the text's length, so a placement that reaches past the end leaves an empty
            // remainder.
            from = std::min(p.position + p.length, static_cast<int>(q.size()));
        }
        cursor.insertText(q.mid(from), format);
    });
}

void CWidgetRichEdit::clear() {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->clear();
    }
}

// Blocks the document's signals instead of the widget's: the edit isn't told of the change, so no
// textChanged arises from it.
void CWidgetRichEdit::clearDocument() {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e->document());
        e->document()->setPlainText(QString());
    }
}

void CWidgetRichEdit::setPlainText(const CStringUtf8& text) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->setPlainText(toQString(text));
    }
}

// textCursor() returns a copy, so clearing its selection and moving it leaves the player's own
// cursor and selection in place.
void CWidgetRichEdit::insertIconAt(int position, const CStringUtf8& code) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        QTextCursor cursor = e->textCursor();
        cursor.clearSelection();
        cursor.setPosition(std::clamp(position, 0, e->document()->characterCount() - 1));
        insertIconAtCursor(cursor, code);
    }
}

void CWidgetRichEdit::appendIcon(const CStringUtf8& code) {
    appendWith([&](QTextCursor& cursor) { insertIconAtCursor(cursor, code); });
}

bool CWidgetRichEdit::hasSelection() {
    QtCustomRichEdit* e = edit();
    return e != nullptr && e->textCursor().hasSelection();
}

// Returns the start and the length, while setSelection takes a start and an end: a selection from
// 3 to 7 comes back as {3, 4}.
std::pair<int, int> CWidgetRichEdit::selection() {
    QtCustomRichEdit* e = edit();
    if (e == nullptr) {
        return {0, 0};
    }
    const QTextCursor cursor = e->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void CWidgetRichEdit::selectAll() {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->selectAll();
    }
}

void CWidgetRichEdit::clearSelection() {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        QTextCursor cursor = e->textCursor();
        cursor.clearSelection();
        e->setTextCursor(cursor);
    }
}

// The cursor ends up at the second position, so a start greater than the end makes a backward
// selection.
void CWidgetRichEdit::setSelection(int start, int end) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        const int last = e->document()->characterCount() - 1;
        QTextCursor cursor = e->textCursor();
        cursor.setPosition(std::clamp(start, 0, last));
        cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        e->setTextCursor(cursor);
    }
}

// Goes in at the player's cursor and replaces the selection if there is one.
void CWidgetRichEdit::insertText(const CStringUtf8& text) {
    if (QtCustomRichEdit* e = edit()) {
        const QSignalBlocker blocker(e);
        e->textCursor().insertText(toQString(text));
    }
}

// A text too short to scroll has value and maximum equal, so it counts as being at the end and
// appended text is followed. Without a widget the answer is false.
bool CWidgetRichEdit::isScrolledToBottom() {
    QtCustomRichEdit* e = edit();
    if (e == nullptr || e->verticalScrollBar() == nullptr) {
        return false;
    }
    return e->verticalScrollBar()->value() >= e->verticalScrollBar()->maximum();
}

// The values live in the control, not in the widget, which is how a scroll place gets from an old
// widget to its replacement.
void CWidgetRichEdit::saveScrollPosition() {
    if (QtCustomRichEdit* e = edit()) {
        m_savedScrollX =
            e->horizontalScrollBar() != nullptr ? e->horizontalScrollBar()->value() : 0;
        m_savedScrollY = e->verticalScrollBar() != nullptr ? e->verticalScrollBar()->value() : 0;
    }
}

// The bars hold the values to their current range, so a text that has become shorter ends up at
// its nearest possible place.
void CWidgetRichEdit::restoreScrollPosition() {
    if (QtCustomRichEdit* e = edit()) {
        if (e->horizontalScrollBar() != nullptr) {
            e->horizontalScrollBar()->setValue(m_savedScrollX);
        }
        if (e->verticalScrollBar() != nullptr) {
            e->verticalScrollBar()->setValue(m_savedScrollY);
        }
    }
}

void CWidgetRichEdit::scrollToTop() {
    if (QtCustomRichEdit* e = edit()) {
        if (QScrollBar* bar = e->verticalScrollBar()) {
            bar->setValue(bar->minimum());
        } else {
            e->moveCursor(QTextCursor::Start);
        }
    }
}

void CWidgetRichEdit::scrollToBottom() {
    if (QtCustomRichEdit* e = edit()) {
        // The bar keeps its range while hidden or switched off; moving the cursor instead
        // would drop the player's selection and stop short of the end by the margin.
        QScrollBar* bar = e->verticalScrollBar();
        // The edit takes its range from the height its layout last reported. A text set anew
        // to the height it had (a chat keeping its last rows) is laid out in steps without a
        // new report, and the range may stay that of the steps' estimate: its end lies past
        // the text and shows nothing. The range is taken from the finished layout instead.
        const int textHeight = e->document()->documentLayout()->documentSize().toSize().height();
        // A text 500 high in a view of 200 can scroll to 300; one of 150 fits, and the negative
        // difference becomes 0.
        const int bottom = std::max(0, textHeight - e->viewport()->height());
        if (bar->maximum() != bottom)
            bar->setMaximum(bottom);
        // Reads the maximum again instead of using bottom: with scrolling by lines, setMaximum
        // calls the edit's range handler, which may raise the end to the next line start, say from
        // 300 to 310.
        bar->setValue(bar->maximum());
    }
}

// The point is in the viewport's coordinates. Gives -1 when the text position found there isn't in
// a table.
int CWidgetRichEdit::tableRowAt(const CPoint& point) {
    QtCustomRichEdit* e = edit();
    if (e == nullptr) {
        return -1;
    }
    const QTextCursor cursor = e->cursorForPosition(QPoint(point.x, point.y));
    const QTextTable* table = cursor.currentTable();
    return table != nullptr ? table->cellAt(cursor).row() : -1;
}

// Runs on each textChanged that isn't blocked, and calls itself once more when it cuts. With a
// limit of 10 and 12 units typed, the sink hears of the 12 first; removing the excess comes back
// here with 10, which passes the limit test and ends the round. A negative limit means none.
void CWidgetRichEdit::onTextChanged() {
    if (m_sink != nullptr) {
        m_sink->onRichEditTextChanged(this);
    }
    ensureVisibleTextColor();
    QtCustomRichEdit* e = edit();
    if (e == nullptr || m_limit < 0) {
        return;
    }
    const QString text = e->toPlainText();
    if (text.size() > m_limit) {
        // Only the excess goes: setting the plain text again would turn the smileys before
        // the cut into bare object characters, sent as such. A character in two UTF-16 units
        // stays whole or goes whole.
        int cut = m_limit;
        // With a limit of 5 and a character that takes units 4 and 5, the unit before the cut is
        // its first half, so the cut moves to 4 and the whole character goes.
        if (cut > 0 && text.at(cut - 1).isHighSurrogate()) {
            --cut;
        }
        // Not blocked: the owner hears of the cut text too.
        QTextCursor excess(e->document());
        // An index into the plain text serves as a document position, because both count a
        // paragraph break and a picture as one.
        excess.setPosition(cut);
        excess.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        excess.removeSelectedText();
        setCursorPosition(cut);
    }
}

// Acts only when text and text background have the same colour. It then takes the first of the
// edit's colours, or the font's colour if there are none. The widget calls it after arrow keys
// too, since moving the cursor can pick up another format.
void CWidgetRichEdit::ensureVisibleTextColor() {
    QtCustomRichEdit* e = edit();
    if (e == nullptr || e->textColor() != e->textBackgroundColor()) {
        return;
    }
    if (!m_colors.empty()) {
        setTextColor(m_colors.front());
    } else if (colorFromWord(font().color()).isValid()) {
        setTextColor(font().color());
    }
}

void CWidgetRichEdit::setBackgroundColor(ColorWord color) {
    m_background = color;
    // Tells a colour that was set apart from none at all; updateStyle paints the background only
    // with this flag on.
    m_backgroundSet = true;
    relayout();
}

void CWidgetRichEdit::setScrollsByLines(bool on) {
    // Kept for the next widget too, which createControl sets from it.
    m_scrollsByLines = on;
    if (QtCustomRichEdit* e = edit())
        e->setScrollsByLines(on);
}

void CWidgetRichEdit::makeTouchScrollable() {
    if (QtCustomRichEdit* e = edit()) {
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setupKineticScrolling(e->viewport(), false, 2);
    }
}

// Pictures come out as bare object characters; textWithCodes gives their codes instead.
void CWidgetRichEdit::getText(CStringUtf8& text) const {
    QtCustomRichEdit* e = edit();
    text = e != nullptr ? fromQString(e->toPlainText()) : CStringUtf8();
}

void CWidgetRichEdit::setText(const CStringUtf8& text) {
    setPlainText(text);
}

// The base applies the font while the whole text is selected. Cursor, selection and scroll values
// are therefore read beforehand and put back afterwards, the scroll values last because setting
// the cursor moves the view.
void CWidgetRichEdit::setFont(const CFontInfo& font) {
    QtCustomRichEdit* e = edit();
    if (e == nullptr) {
        CWidgetControl::setFont(font);
        return;
    }
    const QSignalBlocker blocker(e);
    const QTextCursor kept = e->textCursor();
    // Putting the cursor back scrolls it into view: a chat's reader keeps his place.
    const int keptX = e->horizontalScrollBar()->value();
    const int keptY = e->verticalScrollBar()->value();
    e->selectAll();
    CWidgetControl::setFont(font);
    // Follows the base's call because it takes the hint's colour from the control's font.
    e->dimPlaceholder();
    e->setTextCursor(kept);
    e->horizontalScrollBar()->setValue(keptX);
    e->verticalScrollBar()->setValue(keptY);
}

// Keeps the base's style up to and including its first brace, that is, the selector, and writes
// the declarations anew; what the base had inside the braces is dropped. A style without a brace
// is returned unchanged.
QString CWidgetRichEdit::updateStyle() {
    QString style = CWidgetControl::updateStyle();
    const int open = style.indexOf(QLatin1Char('{'));
    if (open < 0) {
        return style;
    }
    style.truncate(open + 1);
    style += QLatin1Char(' ');
    // The colour's top byte decides: 0xFF203040 is painted, while 0x00203040 leaves the background
    // transparent, so the skin picture under the text shows.
    style += m_backgroundSet && (m_background >> 24) != 0
                 ? QStringLiteral("background-color: %1;").arg(colorToRgbaText(m_background))
                 : QStringLiteral("background-color: transparent;");
    const CMargins m = textMargins();
    style += QStringLiteral(
                 " border: none; margin-left: %1px; margin-right: %2px; margin-top: %3px; "
                 "margin-bottom: %4px; }")
                 .arg(m.left)
                 .arg(m.right)
                 .arg(m.top)
                 .arg(m.bottom);
    return style;
}

// With a skin picture the size of one of its cells is taken, scaled when the control needs a
// relayout; without one, the size the control was given stays.
bool CWidgetRichEdit::preferredSize(CSize& size) {
    if (m_images.isEmpty()) {
        size = CSize(position().w, position().h);
        return true;
    }
    size = CSize(m_images.cellWidth(), m_images.cellHeight());
    if (needsRelayout()) {
        currentScaler().scaleSize(size.w, size.h);
    }
    return true;
}

void CWidgetRichEdit::openLink(const CStringUtf8& link) {
    openExternalLink(QUrl(toQString(link)));
}

}  // namespace Zevaz::scl
