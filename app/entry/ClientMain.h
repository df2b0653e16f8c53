#pragma once

namespace Zevaz {
namespace cc {

// The client program: crash handler, application manager start, launch token, event loop,
// ordered stop. Exit codes: 0 normal, 1 failed start-up, 2 second instance or crash.
int clientMain(int argc, char** argv);

}  // namespace cc
}  // namespace Zevaz
