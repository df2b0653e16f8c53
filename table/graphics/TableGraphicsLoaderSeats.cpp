// The loader sections that read the seats' side of the table description.
#include "skins/loader/ResLoader.h"
#include "table/graphics/TableGraphicsLoader.h"

namespace Zevaz::gui {

void CTableGraphicsLoader::loadTimeBarImage(int kind, scl::CImageMatrix& cells,
                                            const CStringUtf8& path,
                                            const CStringUtf8& name) const {
    if (kind != 0 && kind != 1) {
        return;
    }
    scl::CImage picture;
    res().loadImage(path, picture, name);
    // A plain bar is one cell; a rounded bar has its warning picture in a second row.
    cells.split(picture, 1, kind == 0 ? 1 : 2);
}

}  // namespace Zevaz::gui
