#pragma once

#include <QObject>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <utility>
#include <vector>

namespace Zevaz {
namespace cc {

// The receiver of marshalled calls, on the GUI thread.
class IGuiCallMarshaller {
public:
    virtual ~IGuiCallMarshaller() = default;
    virtual int onMarshalledCall(int number, const std::vector<std::intptr_t>& arguments) = 0;
};

// Turns a report made on another thread into a call on the thread that built the marshaller
// (the GUI thread): queued, or blocking with an int result. Calls made on that thread run at
// once. Argument lists end at the first zero word, so callers pass counts as value + 1.
class CGuiCallMarshaller : public QObject {
    Q_OBJECT
public:
    explicit CGuiCallMarshaller(IGuiCallMarshaller* target);
    // Queued calls that have not run are dropped.
    ~CGuiCallMarshaller() override;

    int call(int number, bool blocking, std::initializer_list<std::intptr_t> arguments);
    int callNoArgs(int number, bool blocking) { return call(number, blocking, {}); }

public slots:
    int invokeMarshalledMethod();
    void invokeMarshalledMethodQueued();

private:
    Qt::HANDLE m_ownerThread;
    IGuiCallMarshaller* m_target;
    std::mutex m_lock;
    std::deque<std::pair<int, std::vector<std::intptr_t>>> m_queue;
};

}  // namespace cc
}  // namespace Zevaz
