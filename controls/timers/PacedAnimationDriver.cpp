/*
 * Drives Qt's animations from a precise QBasicTimer: start and stop keep the base driver and the
 * timer running together, and each tick of that timer calls advance() for one frame.
 */
#include "controls/timers/PacedAnimationDriver.h"

#include <QTimerEvent>

namespace Zevaz::scl {

CPacedAnimationDriver::CPacedAnimationDriver(int frameMs, QObject* parent)
    : QAnimationDriver(parent), m_frameMs(frameMs) {}

void CPacedAnimationDriver::start() {
    QAnimationDriver::start();
    m_frames.start(m_frameMs, Qt::PreciseTimer, this);
}

void CPacedAnimationDriver::stop() {
    m_frames.stop();
    QAnimationDriver::stop();
}

void CPacedAnimationDriver::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_frames.timerId())
        advance();
    else
        QAnimationDriver::timerEvent(event);
}

}  // namespace Zevaz::scl
