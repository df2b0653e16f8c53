#include "loader/progress/GuiCallMarshaller.h"

#include <QThread>

namespace Zevaz {
namespace cc {

CGuiCallMarshaller::CGuiCallMarshaller(IGuiCallMarshaller* target)
    : m_ownerThread(QThread::currentThreadId()), m_target(target) {}

CGuiCallMarshaller::~CGuiCallMarshaller() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_target = nullptr;
    m_queue.clear();
}

int CGuiCallMarshaller::call(int number, bool blocking,
                             std::initializer_list<std::intptr_t> arguments) {
    std::vector<std::intptr_t> words;
    for (std::intptr_t word : arguments) {
        if (word == 0)
            break;
        words.push_back(word);
    }
    if (QThread::currentThreadId() == m_ownerThread)
        return m_target != nullptr ? m_target->onMarshalledCall(number, words) : 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_queue.emplace_back(number, std::move(words));
    }
    if (!blocking) {
        QMetaObject::invokeMethod(this, "invokeMarshalledMethodQueued", Qt::QueuedConnection);
        return 0;
    }
    int result = 0;
    QMetaObject::invokeMethod(this, "invokeMarshalledMethod", Qt::BlockingQueuedConnection,
                              Q_RETURN_ARG(int, result));
    return result;
}

int CGuiCallMarshaller::invokeMarshalledMethod() {
    std::pair<int, std::vector<std::intptr_t>> next;
    IGuiCallMarshaller* target = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_queue.empty())
            return 0;
        next = std::move(m_queue.front());
        m_queue.pop_front();
        target = m_target;
    }
    return target != nullptr ? target->onMarshalledCall(next.first, next.second) : 0;
}

void CGuiCallMarshaller::invokeMarshalledMethodQueued() {
    invokeMarshalledMethod();
}

}  // namespace cc
}  // namespace Zevaz
