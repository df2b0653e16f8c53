#pragma once

#include <QPoint>

#include <vector>

#include "base/text/StringUtf8.h"

class QWidget;

namespace Zevaz::cdm {
class IDataModelBasics;
}
namespace Zevaz::scl {
class IWindow;
}
namespace Zevaz::gui {
class CResLoader;
}

namespace Zevaz::utils {

// Placing, scaling and widening of windows and controls. GUI thread only.

// The desktop's logical DPI.
int screenDpiX();
int screenDpiY();
// The DPI a plain Qt form was designed at: its base width (height) when above 0, else the
// screen's (the form then needs no scaling).
int designDpiX(const QWidget& widget);
int designDpiY(const QWidget& widget);

// Scales a widget and every widget below it once by the factors. A dialog keeps its centre,
// gets a fixed size and forgets its design DPI; other widgets scale their position too. With
// scaleFonts the widget's and its direct children's pixel fonts scale with fy.
void scaleWidget(QWidget& widget, double fx, double fy, bool scaleFonts);
// Scales a plain Qt form from its design DPI to the screen's and centres it.
void scaleFormToScreen(QWidget& form);
// Widens a form for longer translations: labels by labelExtra, fields by fieldExtra (moved
// right past the labels), buttons by buttonExtra keeping to the right edge.
void widenForm(QWidget& form, int labelExtra, int buttonExtra, int fieldExtra);
void centerOnScreen(QWidget& widget);
void centerOnParent(QWidget& widget);
// Shows, raises and activates the window, un-minimizing it.
void bringToFront(QWidget& widget);
// Of the buttons up to the first null entry, only the one at index is visible, and it is
// enabled when enabled is set; buttons whose controls do not exist are skipped.
void showOnlyButton(bool enabled, int index, const std::vector<scl::IWindow*>& buttons);
// The alternative text when the data model asks for alternatives and there is one.
kel::base::CStringUtf8 selectLayoutVariant(const cdm::IDataModelBasics& model,
                                           const kel::base::CStringUtf8& normal,
                                           const kel::base::CStringUtf8& alternative);

// Menu texts of the aspect-ratio kinds 1 to 9; empty outside.
const char* aspectRatioMenuText(int kind);
// Switches the loader and every table skin's loader to an aspect-ratio kind (1 to 9; others
// do nothing) and announces it as two skin changes tagged "screen_aspect_ratio_changed".
void applyAspectRatio(int kind, gui::CResLoader& loader, cdm::IDataModelBasics& model);
// A diagnostic menu of the nine kinds at a screen position.
void showAspectRatioMenu(gui::CResLoader& loader, cdm::IDataModelBasics& model, const QPoint& at);

}  // namespace Zevaz::utils
