/*
 * Keeps one process-wide host pointer, null until set and never deleted here.
 */
#include "dialogs/framework/DialogHost.h"

namespace Zevaz::gui {

namespace {
IDialogHost* g_host = nullptr;
}

IDialogHost* dialogHost() {
    return g_host;
}

void setDialogHost(IDialogHost* host) {
    g_host = host;
}

}  // namespace Zevaz::gui
