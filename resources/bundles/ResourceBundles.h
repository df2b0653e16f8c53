#pragma once

namespace Zevaz {
namespace resources {

// Registers the fonts and certificates bundles with Qt's resource system (again: no effect).
void initResourceBundles();

}  // namespace resources
}  // namespace Zevaz
