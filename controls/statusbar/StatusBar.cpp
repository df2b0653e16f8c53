/*
 * Keeps the named panes as plain data and shows them as pairs of icon and text labels inside a
 * QStatusBar. Setters store the new value in the pane first and touch labels only where they
 * exist, so panes can be filled before the bar is created or while they are hidden. Changes of
 * visibility, font or bar go through rebuildPanes, which brings the labels in line with the stored
 * data. Pictures sit in a table of their own and are found by name, so a picture has to be
 * registered before a pane can be given its name.
 */
#include "controls/statusbar/StatusBar.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include "controls/control/ControlBitmap.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
std::string key(const CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}
}  // namespace

CStatusBar::~CStatusBar() = default;

QStatusBar* CStatusBar::bar() const {
    return qobject_cast<QStatusBar*>(qtObject());
}

void CStatusBar::createControl(IWindow* parent, const CPosition& position, const CFontInfo& font,
                               int flags, int id) {
    // Has to come before recreate, which puts a new bar in place of the one whose state is read
    // here.
    CControlState state = saveState(flags);
    recreate(new QStatusBar(parentWidgetOf(parent)), id, state);
    if (QStatusBar* b = bar()) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // recreate has already made labels for stored panes; this gives them the new font and text
        // colour.
        setFont(font);
        setPosition(position);
    }
}

CStatusBar::Pane* CStatusBar::findPane(const CStringUtf8& name) const {
    const auto it = m_panesByName.find(key(name));
    return it != m_panesByName.end() ? it->second : nullptr;
}

void CStatusBar::setPanes(const std::vector<CStringUtf8>& names) {
    if (names.empty()) {
        return;
    }
    // Labels of dropped panes go with them, so that the bar shows only the new ones.
    for (const auto& pane : m_panes) {
        // Has to precede the clearing of m_panes: a QPointer does not own its label, so the label
        // would otherwise stay in the bar. Deleting null does nothing.
        delete pane->icon.data();
        delete pane->text.data();
    }
    m_panes.clear();
    m_panesByName.clear();
    int index = 0;
    for (const CStringUtf8& name : names) {
        auto pane = std::make_unique<Pane>();
        pane->index = index++;
        pane->name = name;
        // The pane keeps its heap address when the unique_ptr moves and the vector grows, so this
        // borrowed pointer holds until the next setPanes. If a name is repeated, lookups find the
        // later pane.
        m_panesByName[key(name)] = pane.get();
        m_panes.push_back(std::move(pane));
    }
    rebuildPanes();
}

void CStatusBar::setPaneVisible(const CStringUtf8& name, bool visible) {
    Pane* pane = findPane(name);
    if (pane == nullptr || pane->visible == visible) {
        return;
    }
    pane->visible = visible;
    rebuildPanes();
}

void CStatusBar::setPaneCaption(const CStringUtf8& name, const CStringUtf8& text) {
    if (Pane* pane = findPane(name)) {
        pane->caption = text;
        updatePane(*pane, true, false);
    }
}

void CStatusBar::setPaneValue(const CStringUtf8& name, const CStringUtf8& text) {
    if (Pane* pane = findPane(name)) {
        pane->value = text;
        updatePane(*pane, true, false);
    }
}

void CStatusBar::setPaneImage(const CStringUtf8& name, const CStringUtf8& imageName) {
    Pane* pane = findPane(name);
    if (pane == nullptr || (!imageName.isEmpty() && m_images.count(key(imageName)) == 0)) {
        return;
    }
    pane->imageName = imageName;
    // A pane without labels just remembers the name; rebuildPanes draws the picture once it makes
    // them.
    if (pane->icon) {
        if (imageName.isEmpty()) {
            // Cleared here because updatePane leaves the present pixmap alone when it has no
            // picture to show.
            pane->icon->setPixmap(QPixmap());
        } else {
            updatePane(*pane, false, true);
        }
    }
}

void CStatusBar::updatePane(Pane& pane, bool text, bool image) {
    if (text && pane.text) {
        pane.text->setText(toQString(pane.fullText()));
    }
    if (image && pane.icon) {
        CImage& picture = m_images[key(pane.imageName)];
        if (!picture.isNull()) {
            pane.icon->setPixmap(fittedPicture(picture.pixmap()));
        }
    }
}

QPixmap CStatusBar::fittedPicture(const QPixmap& pixmap) const {
    // The skin's loader may give a picture made for a larger scale than the bar's own (a
    // maximized window): it is drawn whole inside the bar, not cut at the window's edge.
    QStatusBar* b = bar();
    // The bar keeps 3 px above its panes and 2 px below them.
    const int room = b != nullptr ? b->contentsRect().height() - 5 : 0;
    // With a contents height of 30 the room is 25: a picture 80 wide and 50 high shrinks to 40 by
    // 25, while one 20 high is returned as it is, not enlarged. Without a bar, or with one of 5 px
    // or less, nothing is scaled.
    if (room <= 0 || pixmap.height() <= room) {
        return pixmap;
    }
    return pixmap.scaledToHeight(room, Qt::SmoothTransformation);
}

void CStatusBar::setImage(const CStringUtf8& name, const CImage& image) {
    // Stores the picture without redrawing: a pane that already shows this name keeps its pixmap
    // until its image is next updated.
    m_images[key(name)] = image;
}

void CStatusBar::clearImages() {
    // Entries are emptied, not erased, so setPaneImage still accepts their names.
    for (auto& entry : m_images) {
        entry.second.clear();
    }
}

std::vector<CStringUtf8> CStatusBar::paneNames() const {
    std::vector<CStringUtf8> names;
    for (const auto& pane : m_panes) {
        names.push_back(pane->name);
    }
    return names;
}

std::vector<CStringUtf8> CStatusBar::paneCaptions() const {
    std::vector<CStringUtf8> captions;
    for (const auto& pane : m_panes) {
        captions.push_back(pane->caption);
    }
    return captions;
}

void CStatusBar::setSizeGripEnabled(bool on) {
    if (QStatusBar* b = bar()) {
        b->setSizeGripEnabled(on);
    }
}

QLabel* CStatusBar::paneTextLabel(const CStringUtf8& name) const {
    Pane* pane = findPane(name);
    return pane != nullptr ? pane->text.data() : nullptr;
}

QLabel* CStatusBar::paneIconLabel(const CStringUtf8& name) const {
    Pane* pane = findPane(name);
    return pane != nullptr ? pane->icon.data() : nullptr;
}

QString CStatusBar::labelStyle() const {
    return QStringLiteral("color: %1; background-color: transparent;")
        .arg(colorToRgbaText(font().color()));
}

void CStatusBar::rebuildPanes() {
    QStatusBar* b = bar();
    if (b == nullptr) {
        return;
    }
    for (const auto& pane : m_panes) {
        if (!pane->visible) {
            delete pane->icon.data();
            delete pane->text.data();
            continue;
        }
        if (!pane->icon || !pane->text) {
            pane->icon = new QLabel(b);
            // Stretch 0 leaves the icon at its own width, while the text labels with stretch 1
            // share the rest of the bar.
            b->addWidget(pane->icon, 0);
            pane->text = new QLabel(b);
            pane->text->setFont(font().qfont());
            b->addWidget(pane->text, 1);
        }
        pane->icon->setStyleSheet(labelStyle());
        pane->text->setStyleSheet(labelStyle());
        updatePane(*pane, true, true);
    }
}

void CStatusBar::setFont(const CFontInfo& font) {
    CWidgetControl::setFont(font);
    // rebuildPanes sets the font only on labels it creates, so existing ones get it here.
    for (const auto& pane : m_panes) {
        if (pane->text) {
            pane->text->setFont(font.qfont());
        }
    }
    rebuildPanes();
}

QString CStatusBar::updateStyle() {
    QString style = CWidgetControl::updateStyle();
    if (style.isEmpty()) {
        return style;
    }
    // One non-zero end is enough for a gradient; an end left at 0 is then fully transparent black.
    if (m_gradientTop != 0 || m_gradientBottom != 0) {
        style += QStringLiteral(
                     " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                     "stop:1 %2);")
                     .arg(colorToRgbaText(m_gradientTop), colorToRgbaText(m_gradientBottom));
    } else {
        QColor button = QApplication::palette().color(QPalette::Button);
        button.setAlpha(255);
        style +=
            QStringLiteral(" background-color: %1;").arg(colorToRgbaText(wordFromColor(button)));
    }
    // The first brace closes the rule that the base text leaves open, which is why an empty base
    // style is returned untouched above. The item rule removes the frame Qt draws around each
    // label.
    return style + QStringLiteral(" } QStatusBar::item { border: none; }");
}

CControlState CStatusBar::saveState(int flags) {
    const bool grip = isCreated() && bar()->isSizeGripEnabled();
    CControlState state = CWidgetControl::saveState(flags);
    if (!state.empty()) {
        // Goes to the front because recreate takes the grip first and hands the rest to the base
        // class.
        state.emplace_front(grip);
    }
    return state;
}

void CStatusBar::recreate(QObject* object, int id, CControlState& state) {
    bool grip = true;
    takeControlState(state, grip);
    // The old labels went with the old bar.
    for (const auto& pane : m_panes) {
        // Makes rebuildPanes create labels in the new bar; a pointer still set would count as a
        // label already in place.
        pane->icon = nullptr;
        pane->text = nullptr;
    }
    CWidgetControl::recreate(object, id, state);
    if (QStatusBar* b = bar()) {
        b->setSizeGripEnabled(grip);
        rebuildPanes();
    }
}

}  // namespace Zevaz::scl
