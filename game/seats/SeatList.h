#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/seats/Seat.h"

namespace Zevaz {

// The seats of a game state, used like a vector of seats. Copies share the seats they do not
// change: a stored hand holds most seats once for all its states, and copying a state copies
// no seat. A seat is copied when it is changed (any non-const access) while another list
// still holds it.
//
// Thread safety as for a vector: any number of threads may read lists, and lists that share
// seats may live on different threads; a list is changed by one thread at a time. The count
// of holders is read with acquire order, so that a seat found held by this list alone is
// changed only after every other former holder has finished reading it.
class CSeatList {
    // One holder of a shared seat: the seat lives while it has holders. The count is our own
    // (not std::shared_ptr's) because the copy-on-write check must read it with acquire order.
    class CRef {
    public:
        CRef() : m_node(new SNode{}) {}
        explicit CRef(const CClientSeat& seat) : m_node(new SNode{{1}, seat}) {}
        CRef(const CRef& other) noexcept : m_node(other.m_node) {
            m_node->holders.fetch_add(1, std::memory_order_relaxed);
        }
        CRef(CRef&& other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
        CRef& operator=(CRef other) noexcept {
            std::swap(m_node, other.m_node);
            return *this;
        }
        ~CRef() {
            if (m_node && m_node->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
                delete m_node;
        }

        const CClientSeat& get() const { return m_node->seat; }
        // The seat for changing: first a copy of its own when others hold it.
        CClientSeat& mut() {
            if (m_node->holders.load(std::memory_order_acquire) != 1)
                *this = CRef(m_node->seat);
            return m_node->seat;
        }

    private:
        struct SNode {
            std::atomic<std::uint32_t> holders{1};
            CClientSeat seat;
        };
        SNode* m_node;
    };

    template <bool Const>
    class CIterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = CClientSeat;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const CClientSeat*, CClientSeat*>;
        using reference = std::conditional_t<Const, const CClientSeat&, CClientSeat&>;
        using Ref = std::conditional_t<Const, const CRef, CRef>;

        CIterator() = default;
        explicit CIterator(Ref* at) : m_at(at) {}
        // An iterator for changing converts to one for reading.
        template <bool C = Const, std::enable_if_t<C, int> = 0>
        CIterator(const CIterator<false>& other) : m_at(other.m_at) {}

        reference operator*() const {
            if constexpr (Const)
                return m_at->get();
            else
                return m_at->mut();
        }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        CIterator& operator++() {
            ++m_at;
            return *this;
        }
        CIterator operator++(int) { return CIterator(m_at++); }
        CIterator& operator--() {
            --m_at;
            return *this;
        }
        CIterator operator--(int) { return CIterator(m_at--); }
        CIterator& operator+=(difference_type n) {
            m_at += n;
            return *this;
        }
        CIterator& operator-=(difference_type n) {
            m_at -= n;
            return *this;
        }
        friend CIterator operator+(CIterator it, difference_type n) { return it += n; }
        friend CIterator operator+(difference_type n, CIterator it) { return it += n; }
        friend CIterator operator-(CIterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(CIterator a, CIterator b) { return a.m_at - b.m_at; }
        friend bool operator==(CIterator a, CIterator b) { return a.m_at == b.m_at; }
        friend bool operator!=(CIterator a, CIterator b) { return a.m_at != b.m_at; }
        friend bool operator<(CIterator a, CIterator b) { return a.m_at < b.m_at; }
        friend bool operator>(CIterator a, CIterator b) { return a.m_at > b.m_at; }
        friend bool operator<=(CIterator a, CIterator b) { return a.m_at <= b.m_at; }
        friend bool operator>=(CIterator a, CIterator b) { return a.m_at >= b.m_at; }

    private:
        friend class CIterator<!Const>;
        Ref* m_at = nullptr;
    };

public:
    using value_type = CClientSeat;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = CClientSeat&;
    using const_reference = const CClientSeat&;
    using iterator = CIterator<false>;
    using const_iterator = CIterator<true>;

    CSeatList() = default;
    // n default seats.
    explicit CSeatList(std::size_t n) : m_refs(n) {}
    CSeatList(std::initializer_list<CClientSeat> seats) {
        m_refs.reserve(seats.size());
        for (const CClientSeat& seat : seats)
            m_refs.emplace_back(seat);
    }

    std::size_t size() const { return m_refs.size(); }
    bool empty() const { return m_refs.empty(); }

    const CClientSeat& operator[](std::size_t i) const { return m_refs[i].get(); }
    CClientSeat& operator[](std::size_t i) { return m_refs[i].mut(); }
    const CClientSeat& at(std::size_t i) const { return m_refs.at(i).get(); }
    CClientSeat& at(std::size_t i) { return m_refs.at(i).mut(); }
    const CClientSeat& front() const { return m_refs.front().get(); }
    CClientSeat& front() { return m_refs.front().mut(); }
    const CClientSeat& back() const { return m_refs.back().get(); }
    CClientSeat& back() { return m_refs.back().mut(); }

    const_iterator begin() const { return const_iterator(m_refs.data()); }
    const_iterator end() const { return const_iterator(m_refs.data() + m_refs.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin() { return iterator(m_refs.data()); }
    iterator end() { return iterator(m_refs.data() + m_refs.size()); }

    // New seats are default seats.
    void resize(std::size_t n) { m_refs.resize(n); }
    void reserve(std::size_t n) { m_refs.reserve(n); }
    void clear() { m_refs.clear(); }
    void push_back(const CClientSeat& seat) { m_refs.emplace_back(seat); }
    template <class... Args>
    CClientSeat& emplace_back(Args&&... args) {
        m_refs.emplace_back(CClientSeat(std::forward<Args>(args)...));
        return m_refs.back().mut();
    }

    // Seat i becomes seat j of `from`, shared rather than copied.
    void share(std::size_t i, const CSeatList& from, std::size_t j) {
        m_refs.at(i) = from.m_refs.at(j);
    }

    bool operator==(const CSeatList& other) const {
        if (size() != other.size())
            return false;
        for (std::size_t i = 0; i < size(); ++i) {
            if (m_refs[i].get() != other.m_refs[i].get())
                return false;
        }
        return true;
    }
    bool operator!=(const CSeatList& other) const { return !(*this == other); }

private:
    std::vector<CRef> m_refs;
};

}  // namespace Zevaz
