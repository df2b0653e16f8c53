/*
 * Builds a message box from skin nodes and then collapses it to the height of its message. The
 * constructor makes the control objects, createControls() ties them to their nodes and may run
 * again for a rebuild, and loadLayout() measures the text and puts the rows it can spare into the
 * base dialog's control group before collapsing that group. Clicks either update m_checked or
 * close the form with a result code.
 */
#include "dialogs/messagebox/MessageBoxDialog.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

// Button style: hot and disabled cells; the hidden bit for a button the box does not use.
constexpr std::uint32_t kButtonUsed = 0x0B;
// The bits of kButtonUsed plus 0x40, which is the hidden bit.
constexpr std::uint32_t kButtonHidden = 0x4B;

}  // namespace

scl::IForm* createSkinnedMessageBox(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                    int icon, const CStringUtf8& text, const CStringUtf8& title,
                                    bool yesNo, const CStringUtf8& checkText, bool checked) {
    return new CMessageBoxDialog(dataModel, pump, icon, text, title, yesNo, checkText, checked);
}

// Gives an OK box with icon 1 and empty texts; the empty check text makes loadLayout() collapse
// the check box.
CMessageBoxDialog::CMessageBoxDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump)
    : CMessageBoxDialog(dataModel, pump, 1, {}, {}, false, {}, false) {}

CMessageBoxDialog::CMessageBoxDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                     int icon, const CStringUtf8& text, const CStringUtf8& title,
                                     bool yesNo, const CStringUtf8& checkText, bool checked)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      scl::CMessageBoxFormData(icon, text, title, yesNo, checkText, checked),
      m_top(scl::IStatic::create(scl::IWindow::Widget)),
      m_bottom(scl::IStatic::create(scl::IWindow::Widget)),
      m_textStatic(scl::IStatic::create(scl::IWindow::Widget)),
      m_check(scl::ICheckBox::create(scl::IWindow::Widget, this)),
      m_ok(scl::IButton::create(scl::IWindow::Widget, this)),
      m_yes(scl::IButton::create(scl::IWindow::Widget, this)),
      m_no(scl::IButton::create(scl::IWindow::Widget, this)),
      m_iconStatic(scl::IStatic::create(scl::IWindow::Widget)) {}

CMessageBoxDialog::~CMessageBoxDialog() = default;

void CMessageBoxDialog::createControls() {
    CWidgetZevazDialog::createControls();
    CResLoader& loader = getResLoader();
    // The title is looked up through getString(), while the message below is passed on as it is.
    setText(getString(m_title));
    // Cleared first, so that a rebuild with a skin that has no "icons" attribute does not keep the
    // earlier pictures.
    m_icon_image.clear();
    CStringUtf8 iconsName;
    if (loader.getAttributeIfPresent(getLayoutPath(), "icons", iconsName) && !iconsName.isEmpty())
        loader.loadImageMatrix(getLayoutPath(), m_icon_image, iconsName);

    // As many line rows as the skin has; the statics are kept across rebuilds, so that the
    // control group keeps pointing at live ones.
    std::size_t count = 0;
    // Rows must be numbered without gaps: with nodes 1, 2 and 4 the loop stops at 3 and two rows
    // are used.
    for (int n = 1; n <= kMaxLines; ++n) {
        const CStringUtf8 path = nodePath("/st_line" + CStringUtf8::fromInt32(n));
        if (!loader.hasNode(path))
            break;
        if (count == m_lines.size())
            m_lines.push_back(scl::IStatic::create(scl::IWindow::Widget));
        loader.createStatic(this, -1, path, 0, {}, m_lines[count].get());
        ++count;
    }
    // Only ever shrinks the list, when the skin now has fewer rows than at the last build.
    m_lines.resize(count);

    loader.createStatic(this, -1, nodePath("/st_top"), 0, {}, m_top.get());
    loader.createStatic(this, -1, nodePath("/st_bottom"), 0, {}, m_bottom.get());
    loader.createStatic(this, -1, nodePath("/st_text"), 0, CMessageBoxFormData::text(),
                        m_textStatic.get());
    // Messages come from servers and players: markup in them is shown, never interpreted.
    if (auto* label = qobject_cast<QLabel*>(m_textStatic->window().qtObject()))
        label->setTextFormat(Qt::PlainText);
    // The caption goes beneath the message, so it cannot cover the text where the two overlap.
    if (captionStatic().window().isCreated())
        captionStatic().window().stackUnder(&m_textStatic->window());
    loader.createCheckBox(this, -1, nodePath("/chk_checkbox"), 0, m_checkText, m_check.get());
    // m_checked holds the user's last choice, so a rebuild restores it.
    m_check->setChecked(m_checked, false);
    // All three buttons are created in either mode; createButton() gives the unused ones the
    // hidden style.
    createButton(*m_ok);
    createButton(*m_yes);
    createButton(*m_no);
    if (auto* button = qobject_cast<QPushButton*>((m_yesNo ? m_yes : m_ok)->window().qtObject()))
        button->setDefault(true);

    loader.createStatic(this, -1, nodePath("/st_icon"), 0, {}, m_iconStatic.get());
    // Without a matching cell the static keeps what createStatic() gave it. Otherwise the one
    // picture is split as a 1 by 1 matrix, which is why cell 0, 0 is the one to show.
    if (m_icon_image.hasCell(0, m_icon)) {
        m_iconStatic->images().clear();
        m_iconStatic->images().split(m_icon_image.cellAt(0, m_icon), 1, 1);
        m_iconStatic->setImageCell(0, 0);
    }
}

// Finds the row by the button's address; a button outside the table is left uncreated. The ids 1,
// 5 and 6 equal the codes onButtonClicked() closes with.
void CMessageBoxDialog::createButton(scl::IButton& button) {
    const struct {
        scl::IButton* button;
        const char* node;
        const char* key;
        int id;
        bool used;
    } rows[] = {
        {m_ok.get(), "/btn_ok", "common-string.button.ok", 1, !m_yesNo},
        {m_yes.get(), "/btn_yes", "common-string.button.yes", 5, m_yesNo},
        {m_no.get(), "/btn_no", "common-string.button.no", 6, m_yesNo},
    };
    for (const auto& row : rows) {
        if (row.button != &button)
            continue;
        getResLoader().createButton(this, row.id, nodePath(row.node),
                                    row.used ? kButtonUsed : kButtonHidden, getString(row.key),
                                    &button);
    }
}

void CMessageBoxDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
        (m_yesNo ? m_yes : m_ok)->window().setFocus();
        if (!m_lines.empty()) {
            const int lineHeight = m_lines.front()->window().getFrameRect().h;
            // Guards the division below, as a row may report no height; then no row is collapsed.
            if (lineHeight != 0) {
                const scl::CPosition place = m_textStatic->control().position();
                const scl::CSize size = m_textStatic->textSize(
                    CMessageBoxFormData::text(), place.hasWidth ? place.w : 0, nullptr);
                // The rows stand above the bottom rule: they hold the text and the icon beside
                // it, which is taller than one row.
                int height = size.h;
                if (m_iconStatic->window().isCreated() && !m_iconStatic->images().isEmpty())
                    height = std::max(height, m_iconStatic->window().getFrameRect().bottom() -
                                                  m_lines.front()->window().getFrameRect().top());
                // Rounds up to whole rows: height 45 with rows of 20 gives (45 + 19) / 20 = 3, so
                // of five rows the last two are collapsed. A message needing more rows than the
                // skin has collapses none and adds none.
                const std::size_t needed =
                    static_cast<std::size_t>(std::max(0, (height + lineHeight - 1) / lineHeight));
                for (std::size_t i = needed; i < m_lines.size(); ++i)
                    addGroupControl(&m_lines[i]->window());
            }
        }
        // The anchor is the control that follows the collapsed rows: the check box when it has a
        // text, else the bottom rule, with the check box joining the group.
        if (m_checkText.isEmpty()) {
            addGroupControl(&m_check->window());
            setGroupAnchor(&m_bottom->window());
        } else {
            setGroupAnchor(&m_check->window());
        }
        // Has to come after the group's members and its anchor are set, since it acts on them.
        toggleControlGroup(false);
        // Centred again for the height it keeps: placed at the layout's full height, a box of
        // a line or two stood well above its window's middle.
        placeOnScreen();
    } catch (const std::exception&) {
        // A standard exception from the build or the fitting ends here and does not reach the
        // caller.
        closeForm(0);
    }
}

void CMessageBoxDialog::onButtonClicked(scl::IButton* button) {
    // OK and Yes share a branch because m_yesNo decides which of them is in use; other buttons do
    // nothing.
    if (button == m_ok.get() || button == m_yes.get())
        closeForm(m_yesNo ? 5 : 1);
    else if (button == m_no.get())
        closeForm(6);
}

void CMessageBoxDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    // Stored at once, so isChecked() answers without asking the control.
    if (box == m_check.get())
        m_checked = box->isChecked();
}

}  // namespace Zevaz::gui
