/*
 * Gives the tiled lobby window its destructor, defined out of line.
 */
#include "lobby/tiled/MainLobbyTiled.h"

namespace Zevaz::forms {

CMainLobbyTiled::~CMainLobbyTiled() = default;

}  // namespace Zevaz::forms
