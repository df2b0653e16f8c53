#pragma once

namespace Zevaz::scl {

class IForm;

// The form's window lost the activation to another window of the application while no modal
// window is open: the moment a pop-up the form owns closes (the player went elsewhere), where a
// box or the window manager taking the activation for a moment leaves it open.
bool leftForAnotherWindow(IForm& form);

}  // namespace Zevaz::scl
