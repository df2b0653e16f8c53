#pragma once

namespace Zevaz::gui {

// Reads a table skin's table description into the table graphics data.
class CTableGraphicsLoader;

}  // namespace Zevaz::gui
