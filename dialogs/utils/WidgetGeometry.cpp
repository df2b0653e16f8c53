/*
 * Places, scales and widens windows, and switches the skins between screen aspect ratios. Scaling
 * starts from the ratio of the screen's DPI to the design DPI stored in a form's base size,
 * resizes the top widget, then walks down the child tree so that each widget is scaled once. The
 * centring functions share one helper and differ in the area they pass. An aspect-ratio switch
 * first updates the skin loaders and then posts notifications, so that receivers recompute from
 * the new setting.
 */
#include "dialogs/utils/WidgetGeometry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cstring>
#include <memory>

#include "controls/window/Window.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::utils {
namespace {

constexpr const char* kAspectRatioTexts[] = {
    "Switch to 13x6 screen",  "Switch to 18.5x9 screen", "Switch to 2x1 screen",
    "Switch to 16x9 screen",  "Switch to 17x10 screen",  "Switch to 5x3 screen",
    "Switch to 16x10 screen", "Switch to 3x2 screen",    "Switch to 4x3 screen",
};
constexpr std::int32_t kSkinChanged = 5;

// The cast cuts the fraction off instead of rounding: 15 at 1.25 is 18.75 and becomes 18. Position
// and size are cut separately, so neighbouring controls can end up a pixel apart.
int scaled(int value, double factor) {
    return static_cast<int>(value * factor);
}

// Pixel fonts only: a font given in points has no pixel size to scale.
void scaleFont(QWidget& widget, double fy) {
    QFont font = widget.font();
    if (font.pixelSize() <= 0)
        return;
    // One pixel is taken off after scaling: a 12 pixel font at 1.5 becomes 18 - 1 = 17. If nothing
    // above 0 is left the font stays as it was, because Qt accepts only positive pixel sizes.
    const int size = scaled(font.pixelSize(), fy) - 1;
    if (size <= 0)
        return;
    font.setPixelSize(size);
    widget.setFont(font);
}

// Limited to direct children because scaleChild does its own recursion; a recursive search here
// would scale deeper widgets several times.
QList<QWidget*> directChildren(QWidget& widget) {
    return widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void scaleChild(QWidget& child, double fx, double fy, bool scaleFonts) {
    const QRect rect = child.geometry();
    child.setGeometry(scaled(rect.x(), fx), scaled(rect.y(), fy), scaled(rect.width(), fx),
                      scaled(rect.height(), fy));
    if (scaleFonts)
        scaleFont(child, fy);
    // The geometry recurses through the whole tree, while the false stops font scaling at this
    // level.
    for (QWidget* grandChild : directChildren(child))
        scaleChild(*grandChild, fx, fy, false);
}

QRect primaryAvailableArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void centerOn(QWidget& widget, const QRect& area) {
    widget.move(area.x() + (area.width() - widget.width()) / 2,
                area.y() + (area.height() - widget.height()) / 2);
}

}  // namespace

int screenDpiX() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX()) : 96;
}

int screenDpiY() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

// A form designed at 96 DPI carries 96 as its base width. On a 120 DPI screen the factor is then
// 120 / 96 = 1.25; without a base size the factor is 1.
int designDpiX(const QWidget& widget) {
    return widget.baseSize().width() > 0 ? widget.baseSize().width() : screenDpiX();
}

int designDpiY(const QWidget& widget) {
    return widget.baseSize().height() > 0 ? widget.baseSize().height() : screenDpiY();
}

void scaleWidget(QWidget& widget, double fx, double fy, bool scaleFonts) {
    const QPoint position = widget.pos();
    QPoint moved;
    // Half of the growth is taken off the position to keep the centre. A dialog 400 wide at x 100
    // with fx 1.5 moves to 100 - 400 * 0.5 / 2 = 0 and becomes 600 wide, so its centre stays at
    // 300.
    if (qobject_cast<QDialog*>(&widget) != nullptr) {
        const int width = widget.width();
        const int height = widget.height();
        moved = QPoint(static_cast<int>(position.x() - width * (fx - 1) / 2),
                       static_cast<int>(position.y() - height * (fy - 1) / 2));
        widget.setFixedHeight(scaled(height, fy));
        widget.setFixedWidth(scaled(width, fx));
        // With the base size cleared, designDpiX and designDpiY fall back to the screen's values,
        // so a later scaleFormToScreen uses factor 1 and does not enlarge the dialog again.
        widget.setBaseSize(QSize());
    } else {
        widget.resize(scaled(widget.width(), fx), scaled(widget.height(), fy));
        moved = QPoint(scaled(position.x(), fx), scaled(position.y(), fy));
    }
    if (scaleFonts)
        scaleFont(widget, fy);
    widget.move(moved);
    for (QWidget* child : directChildren(widget))
        scaleChild(*child, fx, fy, scaleFonts);
}

void scaleFormToScreen(QWidget& form) {
    scaleWidget(form, static_cast<double>(screenDpiX()) / designDpiX(form),
                static_cast<double>(screenDpiY()) / designDpiY(form), false);
    // Must follow the scaling, since centring uses the form's final size; it also replaces the
    // position scaleWidget chose.
    centerOnScreen(form);
}

void widenForm(QWidget& form, int labelExtra, int buttonExtra, int fieldExtra) {
    form.setFixedWidth(form.width() + labelExtra + fieldExtra);
    // The search is recursive, so widgets nested in containers are adjusted too, each relative to
    // its own parent.
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        const char* name = widget->metaObject()->className();
        const QRect rect = widget->geometry();
        int width = rect.width();
        int shift = labelExtra + fieldExtra;
        // The class name must match exactly. A subclass that reports its own name matches no
        // branch: it keeps its width and only moves right by labelExtra + fieldExtra. The exact
        // match also justifies the static_cast to QPushButton below.
        if (std::strcmp(name, "QLabel") == 0) {
            width += labelExtra;
            shift = 0;
        } else if (std::strcmp(name, "QRadioButton") == 0 || std::strcmp(name, "QCheckBox") == 0 ||
                   std::strcmp(name, "QGroupBox") == 0) {
            width += labelExtra + fieldExtra;
            shift = 0;
        } else if (std::strcmp(name, "QComboBox") == 0 || std::strcmp(name, "QLineEdit") == 0) {
            width += fieldExtra;
            shift = labelExtra;
        } else if (std::strcmp(name, "QPushButton") == 0) {
            width += buttonExtra;
            // With extras of 40 for labels, 20 for fields and 10 for buttons the form grows by 60.
            // A button moves 50 and widens by 10, so its right edge also moves 60. The default
            // button moves only 40, which leaves room for one widened button to its right.
            shift = labelExtra + fieldExtra - buttonExtra;
            if (static_cast<QPushButton*>(widget)->isDefault())
                shift -= buttonExtra;
        }
        widget->setGeometry(rect.x() + shift, rect.y(), width, rect.height());
    }
}

void centerOnScreen(QWidget& widget) {
    centerOn(widget, primaryAvailableArea());
}

void centerOnParent(QWidget& widget) {
    QWidget* parent = widget.parentWidget();
    centerOn(widget, parent != nullptr ? parent->geometry() : primaryAvailableArea());
}

void bringToFront(QWidget& widget) {
    if (widget.isHidden())
        widget.show();
    if (!widget.isMinimized()) {
        widget.raise();
        widget.activateWindow();
    }
    // Only the minimized bit is cleared, so a maximized or full-screen window comes back in that
    // state.
    widget.setWindowState((widget.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
}

void showOnlyButton(bool enabled, int index, const std::vector<scl::IWindow*>& buttons) {
    // The first null entry ends the list, and buttons after it are left untouched. An index that
    // matches no entry, such as -1, hides and disables each created button before that point.
    for (std::size_t i = 0; i < buttons.size() && buttons[i] != nullptr; ++i) {
        scl::IWindow* button = buttons[i];
        if (!button->isCreated())
            continue;
        const bool chosen = static_cast<int>(i) == index;
        button->show(chosen);
        button->setEnabled(chosen && enabled);
    }
}

kel::base::CStringUtf8 selectLayoutVariant(const cdm::IDataModelBasics& model,
                                           const kel::base::CStringUtf8& normal,
                                           const kel::base::CStringUtf8& alternative) {
    return model.session().alternativeTexts && !alternative.isEmpty() ? alternative : normal;
}

const char* aspectRatioMenuText(int kind) {
    return kind >= 1 && kind <= 9 ? kAspectRatioTexts[kind - 1] : "";
}

void applyAspectRatio(int kind, gui::CResLoader& loader, cdm::IDataModelBasics& model) {
    if (kind < 1 || kind > 9)
        return;
    loader.setAspectRatio(kind);
    // Each table skin has a loader of its own, so setting the client skin's loader alone would
    // leave the tables at the old ratio.
    for (gui::CTableSkinsManager* manager : gui::tableSkinsManagers().allManagers())
        manager->resLoader().setAspectRatio(kind);
    if (gui::chineseTableSkinsEnabled()) {
        for (gui::CTableSkinsManager* manager : gui::chineseTableSkinsManagers().allManagers())
            manager->resLoader().setAspectRatio(kind);
    }
    // Skin changes that recompute the geometry without rescaling the rebuilt controls.
    for (std::int32_t intParam : {0, 2}) {
        // A new notification is built on each pass because posting hands over its ownership. They
        // go out after the loaders are switched, so a receiver already finds the new ratio.
        auto notification = std::make_unique<cdm::CNotification>(kSkinChanged);
        notification->setIntParam(intParam);
        notification->setTag("screen_aspect_ratio_changed");
        model.postNotification(std::move(notification));
    }
}

void showAspectRatioMenu(gui::CResLoader& loader, cdm::IDataModelBasics& model, const QPoint& at) {
    // The menu runs its own event loop: loader and model must outlive it. Both belong to the
    // application (the client skin's reader and the data model), never to a dialog that may
    // close meanwhile; a caller must not pass anything shorter-lived.
    QMenu menu;
    for (int kind = 1; kind <= 9; ++kind)
        menu.addAction(QString::fromLatin1(aspectRatioMenuText(kind)))->setData(kind);
    // Dismissing the menu yields a null action and changes nothing. The kind travels as the
    // action's data, so it does not depend on the menu text.
    if (QAction* chosen = menu.exec(at))
        applyAspectRatio(chosen->data().toInt(), loader, model);
}

}  // namespace Zevaz::utils
