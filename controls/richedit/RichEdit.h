#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "controls/control/Control.h"
#include "controls/control/ControlBitmap.h"

class QTextCursor;
class QTextEdit;

namespace Zevaz::scl {

class IRichEdit;

// What the owner of a rich edit hears; never owned by the edit.
class IRichEditEvents {
public:
    virtual ~IRichEditEvents() = default;
    // True when the owner handled the link; otherwise it goes to the system browser.
    virtual bool onRichEditLinkClicked(IRichEdit* /*edit*/, const CStringUtf8& /*link*/) {
        return false;
    }
    virtual void onRichEditTextChanged(IRichEdit* /*edit*/) {}
    virtual void onRichEditContextMenu(IRichEdit* /*edit*/, const CPoint& /*global*/,
                                       const CPoint& /*local*/) {}
};

// One inline icon over a text: characters [position, position + length) show the icon.
struct CIconPlacement {
    int position = 0;
    int length = 0;
    CStringUtf8 code;
};

// The library's rich text box: chat logs and input, notes, information texts.
class IRichEdit : public CControlBitmap {
public:
    // Card pictures are inserted by name only, never found inside chat text.
    static bool isCardCode(const CStringUtf8& code);
    // Kind 0 (widgets) only; null for any other kind.
    static std::unique_ptr<IRichEdit> create(int kind, IRichEditEvents* sink);

    ~IRichEdit() override = default;

    virtual CStringUtf8 textRange(int start, int end) = 0;
    virtual CStringUtf8 html() = 0;
    virtual void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CFontInfo& font, int flags, int id) = 0;
    virtual void addIcon(const CStringUtf8& code, const CImage& image) { m_icons[code] = image; }
    // The name of a shared icon set of the skin (a sibling element of the edit's node) whose
    // cells the skin loader adds as icons; set by the owner before the edit is built.
    void setIconSetName(const CStringUtf8& name) { m_iconSetName = name; }
    const CStringUtf8& iconSetName() const { return m_iconSetName; }
    virtual void shadeParagraph() { m_shadingParity = !m_shadingParity; }
    virtual ColorWord textColor() = 0;
    virtual void setTextColor(ColorWord color) = 0;
    virtual bool isBold() = 0;
    virtual void setBold(bool on) = 0;
    virtual bool isItalic() = 0;
    virtual void setItalic(bool on) = 0;
    virtual bool isUnderline() = 0;
    virtual void setUnderline(bool on) = 0;
    virtual bool isReadOnly() = 0;
    virtual void setReadOnly(bool on) = 0;
    virtual bool openLinks() = 0;
    virtual void setOpenLinks(bool on) = 0;
    virtual int cursorPosition() = 0;
    virtual void setCursorPosition(int position) = 0;
    virtual void setHtml(const CStringUtf8& html) = 0;
    virtual void setTextSelectable(bool on) = 0;
    virtual void setAutoUrl(bool /*on*/) {}
    virtual void setVerticalScrollBarVisible(bool on) = 0;
    virtual void setHorizontalScrollBarVisible(bool on) = 0;
    virtual void useColor(int index) = 0;
    virtual void setFontPointSize(int size) = 0;
    virtual void setDocumentMargin(double margin) = 0;
    virtual void setCustomContextMenu(bool on) = 0;
    virtual int textLength() = 0;
    virtual CStringUtf8 textWithCodes() = 0;
    virtual void insertTextAt(int position, const CStringUtf8& text) = 0;
    virtual void appendText(const CStringUtf8& text) = 0;
    virtual void appendHtml(const CStringUtf8& html) = 0;
    virtual void clear() = 0;
    virtual void setPlainText(const CStringUtf8& text) = 0;
    // A hint shown while the box is empty: never part of its text.
    virtual void setPlaceholderText(const CStringUtf8& /*text*/) {}
    virtual CStringUtf8 placeholderText() { return {}; }
    virtual void insertIconAt(int position, const CStringUtf8& code) = 0;
    virtual void appendIcon(const CStringUtf8& code) = 0;
    virtual bool hasSelection() = 0;
    // (start, length).
    virtual std::pair<int, int> selection() = 0;
    virtual void selectAll() = 0;
    virtual void clearSelection() = 0;
    virtual void setSelection(int start, int end) = 0;
    virtual void insertText(const CStringUtf8& text) = 0;
    virtual bool isScrolledToBottom() = 0;
    virtual void saveScrollPosition() = 0;
    virtual void restoreScrollPosition() = 0;
    virtual void scrollToTop() = 0;
    virtual void scrollToBottom() = 0;
    virtual int tableRowAt(const CPoint& point) = 0;
    virtual void onTextChanged() = 0;
    virtual void onContextMenu(const CPoint& global, const CPoint& local) {
        if (m_sink != nullptr) {
            m_sink->onRichEditContextMenu(this, global, local);
        }
    }
    virtual void ensureVisibleTextColor() = 0;
    virtual void appendTextAndIcons(const CStringUtf8& text,
                                    const std::vector<CIconPlacement>& placements) = 0;

    IRichEditEvents* events() const { return m_sink; }
    void setEvents(IRichEditEvents* sink) { m_sink = sink; }
    const std::map<CStringUtf8, CImage>& icons() const { return m_icons; }
    bool isEnterAllowed() const { return m_enterAllowed; }

protected:
    explicit IRichEdit(IRichEditEvents* sink) : m_sink(sink) {}

    std::vector<ColorWord> m_colors;
    ColorWord m_oddColor = 0;
    ColorWord m_evenColor = 0;
    bool m_shadingParity = true;
    int m_savedScrollX = 0;
    int m_savedScrollY = 0;
    IRichEditEvents* m_sink = nullptr;
    int m_limit = -1;
    bool m_enterAllowed = false;
    std::map<CStringUtf8, CImage> m_icons;
    CStringUtf8 m_iconSetName;
};

// Icon placements over a text: every code of the icon set (cards excepted), in the set's
// order; a code never matches inside text another code already took. Sorted by position.
// Positions and lengths count UTF-16 units, as the text document does.
std::vector<CIconPlacement> findIconCodes(const CStringUtf8& text,
                                          const std::map<CStringUtf8, CImage>& icons);

// The plain text of a document's HTML with every inline image written as its source name
// (the icon code): tags dropped, line breaks kept, entities decoded once.
QString htmlToTextWithCodes(const QString& html);
// The same for the selection of a text edit, or its whole document when nothing is selected.
QString selectionTextWithCodes(const QTextEdit& edit);

// The shared part of the rich edit over a control base.
template <typename Base>
class CRichEditImpl : public IRichEdit, public Base {
public:
    explicit CRichEditImpl(IRichEditEvents* sink) : IRichEdit(sink) {}

    void setLimit(int limit) { m_limit = limit; }
    int limit() const { return m_limit; }
    void setOddParagraphColor(ColorWord color) { m_oddColor = color; }
    void setEvenParagraphColor(ColorWord color) { m_evenColor = color; }
    void setShadingParity(bool on) { m_shadingParity = on; }
    void setEnterAllowed(bool on) { m_enterAllowed = on; }
    void appendColor(ColorWord color) { m_colors.push_back(color); }
    ColorWord colorAt(int index) const {
        return index >= 0 && index < static_cast<int>(m_colors.size()) ? m_colors[index] : 0;
    }
    void setColorAt(int index, ColorWord color) {
        if (index >= 0 && index < static_cast<int>(m_colors.size())) {
            m_colors[index] = color;
        }
    }
    bool hasText() { return textLength() != 0; }

    // The owner first; an unhandled link goes to the system browser.
    void linkClicked(const CStringUtf8& link) {
        if (m_sink != nullptr && m_sink->onRichEditLinkClicked(this, link)) {
            return;
        }
        openLink(link);
    }

    void appendTextWithIcons(const CStringUtf8& text) {
        appendTextAndIcons(text, findIconCodes(text, m_icons));
    }

protected:
    virtual void openLink(const CStringUtf8& link) = 0;
};

class QtCustomRichEdit;

// The widget rich edit over a QtCustomRichEdit.
class CWidgetRichEdit : public CRichEditImpl<CWidgetControl> {
public:
    explicit CWidgetRichEdit(IRichEditEvents* sink);
    ~CWidgetRichEdit() override;

    CStringUtf8 textRange(int start, int end) override;
    CStringUtf8 html() override;
    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id) override;
    void addIcon(const CStringUtf8& code, const CImage& image) override;
    void shadeParagraph() override;
    ColorWord textColor() override;
    void setTextColor(ColorWord color) override;
    bool isBold() override;
    void setBold(bool on) override;
    bool isItalic() override;
    void setItalic(bool on) override;
    bool isUnderline() override;
    void setUnderline(bool on) override;
    bool isReadOnly() override;
    void setReadOnly(bool on) override;
    bool openLinks() override;
    void setOpenLinks(bool on) override;
    int cursorPosition() override;
    void setCursorPosition(int position) override;
    void setHtml(const CStringUtf8& html) override;
    void setTextSelectable(bool on) override;
    void setVerticalScrollBarVisible(bool on) override;
    void setHorizontalScrollBarVisible(bool on) override;
    void useColor(int index) override;
    void setFontPointSize(int size) override;
    void reloadImages() override;
    void setDocumentMargin(double margin) override;
    void setCustomContextMenu(bool on) override;
    int textLength() override;
    CStringUtf8 textWithCodes() override;
    void insertTextAt(int position, const CStringUtf8& text) override;
    void appendText(const CStringUtf8& text) override;
    void appendHtml(const CStringUtf8& html) override;
    void clear() override;
    void setPlainText(const CStringUtf8& text) override;
    void setPlaceholderText(const CStringUtf8& text) override;
    CStringUtf8 placeholderText() override;
    void insertIconAt(int position, const CStringUtf8& code) override;
    void appendIcon(const CStringUtf8& code) override;
    bool hasSelection() override;
    std::pair<int, int> selection() override;
    void selectAll() override;
    void clearSelection() override;
    void setSelection(int start, int end) override;
    void insertText(const CStringUtf8& text) override;
    bool isScrolledToBottom() override;
    void saveScrollPosition() override;
    void restoreScrollPosition() override;
    void scrollToTop() override;
    void scrollToBottom() override;
    int tableRowAt(const CPoint& point) override;
    void onTextChanged() override;
    void ensureVisibleTextColor() override;
    void appendTextAndIcons(const CStringUtf8& text,
                            const std::vector<CIconPlacement>& placements) override;

    // Widget only: the box's background colour (alpha 0 = transparent), emptying the
    // document without a change report, and finger scrolling.
    void setBackgroundColor(ColorWord color);
    void clearDocument();
    void makeTouchScrollable();
    // A history read line by line: it scrolls by whole lines and never shows a cut line at
    // its top. Kept across a re-creation.
    void setScrollsByLines(bool on);

    void getText(CStringUtf8& text) const override;
    void setText(const CStringUtf8& text) override;
    void setFont(const CFontInfo& font) override;
    QString updateStyle() override;
    bool preferredSize(CSize& size) override;
    CControlState saveState(int flags) override;
    void recreate(QObject* object, int id, CControlState& state) override;

protected:
    void openLink(const CStringUtf8& link) override;

private:
    QtCustomRichEdit* edit() const;
    // Inserts at the end through a copy of the cursor, which then becomes the edit's cursor.
    template <typename Fn>
    void appendWith(Fn insert);
    void insertIconAtCursor(QTextCursor& cursor, const CStringUtf8& code);
    bool ensureResource(const CStringUtf8& code);
    QFont appendFont() const;

    ColorWord m_background = 0;
    bool m_backgroundSet = false;
    // Right clicks go to the sink; otherwise the edit has no context menu (not Qt's own,
    // whose texts are not the program's). Kept across a re-creation.
    bool m_customContextMenu = false;
    bool m_scrollsByLines = false;
};

}  // namespace Zevaz::scl
