// Built by the compile-fail check, once per case: case 0 must compile; case 1 must fail on the
// line that carries its marker. A banner's scripts answer later; nothing may wait on a page.

#include "controls/web/Banner.h"

using namespace Zevaz::scl;

void runScripts(IBanner& banner) {
    banner.runJavaScriptAsync("1", [](const kel::base::CStringUtf8&) {});
#if VZ_CASE == 1
    const kel::base::CStringUtf8 answer = banner.runJavaScript("1");  // wrong-case-1: a wait
    (void)answer;
#endif
}
