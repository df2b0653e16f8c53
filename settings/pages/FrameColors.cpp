/*
 * Picks a frame colour through a replaceable dialog function and shows it in a swatch as a solid
 * fill. chooseFrameColor ties the two steps together, and the chooser is one function shared by
 * the whole process.
 */
#include "settings/pages/FrameColors.h"

#include <QColorDialog>

#include "controls/static/Static.h"
#include "controls/text/FontInfo.h"

namespace Zevaz::forms {

namespace {

bool systemColorDialog(QWidget* parent, std::uint32_t initial, std::uint32_t& chosen) {
    const QColor color = QColorDialog::getColor(scl::colorFromWord(initial), parent, QString());
    if (!color.isValid())
        return false;
    chosen = scl::wordFromColor(color);
    return true;
}

ColorChooser& chooser() {
    static ColorChooser current = systemColorDialog;
    return current;
}

}  // namespace

void setColorChooser(ColorChooser replacement) {
    // An empty function brings the system dialog back, since calling an empty std::function would
    // throw.
    chooser() = replacement ? std::move(replacement) : ColorChooser(systemColorDialog);
}

bool chooseColor(QWidget* parent, std::uint32_t initial, std::uint32_t& chosen) {
    return chooser()(parent, initial, chosen);
}

void paintColorSwatch(std::uint32_t color, scl::IStatic& swatch) {
    if (!swatch.window().isCreated())
        return;
    scl::CImageMatrix& images = swatch.images();
    const int column = swatch.imageColumn();
    const int row = swatch.imageRow();
    // An existing cell is replaced at its own size; otherwise a one-cell matrix of the client size
    // is made, at least 1 by 1.
    if (images.hasCell(column, row)) {
        images.cell(column, row) = scl::CImage(images.cellWidth(), images.cellHeight(), color);
    } else {
        const scl::CPosition rect = swatch.window().getClientRect();
        images.split(scl::CImage(std::max(rect.w, 1), std::max(rect.h, 1), color), 1, 1);
    }
    swatch.updateImageCell();
}

void chooseFrameColor(QWidget* parent, scl::IStatic& swatch, std::uint32_t& color) {
    std::uint32_t chosen = 0;
    // A chosen 0x00336699 is kept as 0xFF336699.
    if (chooseColor(parent, color, chosen))
        color = (chosen & 0x00FFFFFFu) | 0xFF000000u;
    paintColorSwatch(color, swatch);
}

}  // namespace Zevaz::forms
