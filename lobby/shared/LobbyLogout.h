#pragma once

namespace Zevaz::cc {
class CAppSession;
}
namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::scl {
class IForm;
}

namespace Zevaz::forms {

// A lobby's logout once its close check agreed: the logout question first, naming the tables
// (and the tournaments under way) the player would leave, asked over the lobby without a loop
// of its own; Yes logs the player out. Nothing is asked while no player is logged in or a
// logout is under way. Should the tables left change while the question is open, it is asked
// again with them. The answer is dropped when the lobby goes first.
void askLogoutAsync(scl::IForm& lobby, gui::IZevazDialog& dialog, cc::CAppSession& session);

}  // namespace Zevaz::forms
