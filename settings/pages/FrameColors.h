#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace Zevaz::scl {
class IStatic;
}

namespace Zevaz::forms {

// The system colour dialog over a parent: true with the chosen colour (red in the lowest byte,
// alpha in the highest), false when cancelled. Tests put their own in place.
using ColorChooser =
    std::function<bool(QWidget* parent, std::uint32_t initial, std::uint32_t& chosen)>;
void setColorChooser(ColorChooser chooser);
// Runs the current colour chooser.
bool chooseColor(QWidget* parent, std::uint32_t initial, std::uint32_t& chosen);

// Shows the colour in a swatch at once (nothing when its window does not exist).
void paintColorSwatch(std::uint32_t color, scl::IStatic& swatch);
// Lets the player pick a frame colour: the chosen one is kept with alpha 255; the swatch is
// repainted either way.
void chooseFrameColor(QWidget* parent, scl::IStatic& swatch, std::uint32_t& color);

}  // namespace Zevaz::forms
