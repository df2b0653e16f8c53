#pragma once

#include <QAnimationDriver>
#include <QBasicTimer>

namespace Zevaz::scl {

// Advances the GUI thread's animations (the table's flying cards and chips, the turn mark's
// glide, the lists' fades) a frame every frameMs while one runs, where Qt's own driver
// advances them every 16 ms: each frame repaints what moved in its window and hands the
// window to the window system, and at several tables in view those frames were most of what
// the client cost. Animations keep their lengths; pauses still wait without frames.
class CPacedAnimationDriver : public QAnimationDriver {
public:
    static constexpr int kFrameMs = 33;

    explicit CPacedAnimationDriver(int frameMs = kFrameMs, QObject* parent = nullptr);

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer m_frames;
    int m_frameMs;
};

}  // namespace Zevaz::scl
