#pragma once

#include <QTimer>

namespace Zevaz::scl {

class CTimer;

// The Qt timer of a running timer entry; tells its entry exactly once that it ended.
class QtCustomTimer : public QTimer {
    Q_OBJECT
public:
    explicit QtCustomTimer(CTimer* owner);
    ~QtCustomTimer() override;

    void shutdown();
    bool isShutDown() const { return m_shutDown; }

private slots:
    void onFired();

private:
    CTimer* m_owner;
    bool m_shutDown = false;
};

}  // namespace Zevaz::scl
