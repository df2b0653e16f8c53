#pragma once

namespace Zevaz::scl {

// The web engine releases its profile with the application object, and a page still alive
// then outlives it (the engine warns "Release of profile requested but WebEnginePage still not
// deleted" and may fail at exit). Deletes the pages left before that: those waiting for a
// deferred delete (of windows closed as the event loop ended) and those of the views still
// there, whose windows go later. Returns how many pages went; the program's last step with the
// application object.
int deleteWebPagesLeft();

}  // namespace Zevaz::scl
