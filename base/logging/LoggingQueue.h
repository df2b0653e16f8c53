#pragma once

#include <memory>
#include <mutex>

namespace kel::base::logging {

struct CLoggingItem;

// Unbounded queue of records with separate head and tail locks: producers take only the
// tail lock; the one reader takes the tail lock only when its snapshot of filled nodes runs
// out. The tail is always an empty node.
class CLoggingQueueData {
public:
    struct node {
        std::shared_ptr<CLoggingItem> item;
        std::shared_ptr<node> next;
    };

    CLoggingQueueData();
    ~CLoggingQueueData();
    CLoggingQueueData(const CLoggingQueueData&) = delete;
    CLoggingQueueData& operator=(const CLoggingQueueData&) = delete;

    void push(std::shared_ptr<CLoggingItem> item);
    bool pop(std::shared_ptr<CLoggingItem>& item);

private:
    std::mutex m_headLock;
    std::mutex m_tailLock;
    std::shared_ptr<node> m_head;
    std::shared_ptr<node> m_tail;
    std::shared_ptr<node> m_lastFilled;
    std::shared_ptr<node> m_snapshot;
};

class CLoggingQueue {
public:
    void push(std::shared_ptr<CLoggingItem> item) { m_data.push(std::move(item)); }
    bool pop(std::shared_ptr<CLoggingItem>& item) { return m_data.pop(item); }

private:
    CLoggingQueueData m_data;
};

}  // namespace kel::base::logging
