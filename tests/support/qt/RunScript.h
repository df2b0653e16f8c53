#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <memory>

#include "controls/web/Banner.h"

namespace vztest {

// A script's answer for a test: waits on its arrival, which the banner's script time-out
// bounds. The program itself never waits on a page.
inline kel::base::CStringUtf8 runScript(Zevaz::scl::IBanner& banner,
                                        const kel::base::CStringUtf8& script) {
    auto answer = std::make_shared<kel::base::CStringUtf8>();
    auto arrived = std::make_shared<bool>(false);
    banner.runJavaScriptAsync(script, [answer, arrived](const kel::base::CStringUtf8& text) {
        *answer = text;
        *arrived = true;
    });
    // The answer is handed on at the time-out at the latest, or dropped if the banner goes.
    const QDeadlineTimer deadline(banner.scriptTimeout() + 1000);
    while (!*arrived && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return *answer;
}

}  // namespace vztest
