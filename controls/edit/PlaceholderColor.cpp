/*
 * Writes the text colour at half its alpha into the placeholder role of each palette group and
 * reports whether an entry differed, which lets a caller reacting to palette changes stop.
 */
#include "controls/edit/PlaceholderColor.h"

namespace Zevaz::scl {

bool dimPlaceholder(QPalette& palette, const QColor& text) {
    bool changed = false;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor wanted = text.isValid() ? text : palette.color(group, QPalette::Text);
        // An alpha of 255 becomes 127. The source is the text colour, not the old placeholder, so
        // a repeated call does not fade it further.
        wanted.setAlpha(wanted.alpha() / 2);
        if (palette.color(group, QPalette::PlaceholderText) != wanted) {
            palette.setColor(group, QPalette::PlaceholderText, wanted);
            changed = true;
        }
    }
    return changed;
}

}  // namespace Zevaz::scl
