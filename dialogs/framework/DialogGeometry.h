#pragma once

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"

class QWidget;

namespace Zevaz::gui {

class CResLoader;

// The screen a dialog is placed on: the available area and the frame the window manager adds.
struct CScreenArea {
    int availW = 0;
    int availH = 0;
    int frameW = 0;
    int frameH = 0;
};

// The sizes of a dialog's layout that the skin decides.
struct CDialogSizes {
    Zevaz::scl::CSize originalSize;  // the size the layout was designed at
    Zevaz::scl::CSize minSize;
};

// The available area of the default screen and the frame size of a framed window (none for a
// borderless one); without a screen 1024 x 768. The frame is measured on the window once it
// is shown (what the window manager really adds); before that the usual 8 x 20 stands in.
CScreenArea defaultScreenArea(bool framed, const QWidget* window = nullptr);

// Original and minimum size from the layout node, read unscaled (the loader's scaling is put
// back on every path).
void loadDialogSizeLimits(CResLoader& loader, const kel::base::CStringUtf8& layoutPath,
                          const kel::base::CStringUtf8& backgroundPath, CDialogSizes& sizes);

// The size the dialog appears at on that screen: a template of "/default-size", the
// "initial-size" list of the loader's aspect ratio, or the numbered "default-size" entries.
// Sets the loader's scaling (original to target) when the target differs from the original
// size, and may adjust the minimum size.
void loadDialogGeometry(CResLoader& loader, const kel::base::CStringUtf8& layoutPath,
                        const CScreenArea& screen, CDialogSizes& sizes);

}  // namespace Zevaz::gui
