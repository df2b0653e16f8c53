#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "base/text/StringUtf8.h"
#include "protocol/messages/FieldKey.h"
#include "protocol/messages/MessageDescriptor.h"
#include "protocol/serialization/FieldHolders.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// The server-side session a message belongs to; only the dumps read it. Sessions are owned
// by shared pointers, so a message that outlives its session (queued, cloned, handed to another
// thread) finds it gone instead of dangling.
class IConnectionSession {
public:
    virtual ~IConnectionSession() = default;
    virtual std::uint32_t sessionId() const = 0;
    // A second id; 0 when there is none.
    virtual std::uint32_t secondarySessionId() const = 0;
};
using CConnectionSessionPtr = std::shared_ptr<IConnectionSession>;

// One protocol message: its type, its message id and one holder per field in wire order.
// Body on the wire: 2-byte type id, 4-byte message id, then the fields.
class CMessage : public ISerializable {
public:
    // Message id 0: for a message about to be read.
    CMessage(const CMessageDescriptor* descriptor, const CConnectionSessionPtr& connection);
    CMessage(const CMessageDescriptor* descriptor, const CConnectionSessionPtr& connection,
             std::uint32_t messageId);
    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;
    ~CMessage() override;

    // The same as constructing, with the message and its holders in one allocation.
    static std::unique_ptr<CMessage> make(const CMessageDescriptor* descriptor,
                                          const CConnectionSessionPtr& connection,
                                          std::uint32_t messageId = 0);

    // Unsized: a message made by make() is larger than the class.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) { ::operator delete(block); }

    const CMessageDescriptor& descriptor() const { return *m_descriptor; }
    int typeId() const { return m_descriptor->m_typeId; }
    const kel::base::CStringUtf8& typeName() const { return m_descriptor->m_name; }
    std::uint32_t id() const { return m_id; }
    void setId(std::uint32_t messageId) { m_id = messageId; }

    std::size_t holderCount() const { return m_descriptor->fieldCount(); }
    CHolder& holderAt(std::size_t index) { return *m_holders[index]; }
    const CHolder& holderAt(std::size_t index) const { return *m_holders[index]; }
    bool hasField(const char* fieldName) const { return m_descriptor->hasField(fieldName); }

    // The holder of a field, checked to be an H or derived from it; another class raises
    // kel::base::ELogicError "Wrong holder type:<field>". The message keeps owning it.
    template <class H>
    H& holder(const char* fieldName) {
        CHolder* found = m_holders[m_descriptor->fieldIndex(fieldName)];
        if (typeid(*found) == typeid(H))  // the usual case, cheaper than the full cast
            return static_cast<H&>(*found);
        H* typed = dynamic_cast<H*>(found);
        if (!typed)
            throwWrongHolder(fieldName);
        return *typed;
    }
    template <class H>
    const H& holder(const char* fieldName) const {
        return const_cast<CMessage*>(this)->holder<H>(fieldName);
    }

    // Field access by key ("protocol/catalogue/FieldKeys.h"): existence and value type are
    // checked when compiling, the holder is found by index. A key of another message type
    // raises kel::base::ELogicError "ERROR: field key <type>.<field> used on <type> message".
    // Keys name the catalogue's fields: a type registered by hand under a catalogue id must
    // have the catalogue's fields.
    template <class H>
    H& holder(const CFieldKey<H>& key) {
        checkKey(key.typeId, key.index, key.typeName, key.name);
        return static_cast<H&>(*m_holders[key.index]);
    }
    template <class H>
    const H& holder(const CFieldKey<H>& key) const {
        return const_cast<CMessage*>(this)->holder(key);
    }
    // The value (for lists the elements with their given flags).
    template <class H>
    const auto& get(const CFieldKey<H>& key) const {
        return holder(key).m_value;
    }
    // Assigns the value of a number, flag, text or record field and marks it given; list
    // fields grow through holder(key).add().
    template <class H, class = std::void_t<decltype(std::declval<H&>().set(
                           std::declval<const typename H::value_type&>()))>>
    void set(const CFieldKey<H>& key, const typename H::value_type& value) {
        holder(key).set(value);
    }

    CVHolder<int>& intHolder(const char* f) { return holder<CVHolder<int>>(f); }
    CVHolder<unsigned int>& uintHolder(const char* f) { return holder<CVHolder<unsigned int>>(f); }
    CVHolder<bool>& boolHolder(const char* f) { return holder<CVHolder<bool>>(f); }
    CVHolder<long long>& fundsHolder(const char* f) { return holder<CVHolder<long long>>(f); }
    CVHolder<double>& doubleHolder(const char* f) { return holder<CVHolder<double>>(f); }
    CVHolder<kel::base::CStringUtf8>& stringHolder(const char* f) {
        return holder<CVHolder<kel::base::CStringUtf8>>(f);
    }
    template <class T>
    CSelfHolder<T>& recordHolder(const char* f) {
        return holder<CSelfHolder<T>>(f);
    }
    template <class T, class S = CSerializer<ISerializable>>
    CVecHolder<T, S>& vectorHolder(const char* f) {
        return holder<CVecHolder<T, S>>(f);
    }

    void write(COutStream& out) const override;
    // Reads the message id and the fields; the type id was taken by the caller. Bytes after the
    // last field are left in the stream.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    // Full dump: "MESSAGE <type>[id=.. size=..]" and one "  name=value" line per field.
    kel::base::CStringUtf8 toString() const override;

    // "MSG[t=<type>;id=<id>;size=<size>]".
    kel::base::CStringUtf8 shortText() const;

    // A separate message with the same type, connection, id and field values (every field set).
    std::unique_ptr<CMessage> clone() const;

    // Not owned; empty when there is none or once the session is gone.
    std::weak_ptr<IConnectionSession> connectionRef;

private:
    friend class CMessageDescriptor;

    struct CBlockDeleter {
        std::size_t align;
        void operator()(void* block) const;
    };
    static std::size_t trailingOffset();
    // Holders in the given block (trailing this object), or in a block of their own when null.
    CMessage(const CMessageDescriptor* descriptor, const CConnectionSessionPtr& connection,
             std::uint32_t messageId, void* holderBlock);

    [[noreturn]] static void throwWrongHolder(const char* fieldName);
    void checkKey(int keyTypeId, std::uint32_t index, const char* keyTypeName,
                  const char* fieldName) const {
        if (keyTypeId != m_descriptor->m_typeId || index >= m_descriptor->fieldCount())
            throwWrongKey(keyTypeName, fieldName);
    }
    [[noreturn]] void throwWrongKey(const char* keyTypeName, const char* fieldName) const;
    void destroyHolders(std::size_t count);
    // The "srcMsgId" value when the holders before readUpTo took it whole; none otherwise.
    std::optional<std::uint32_t> readSrcMsgId(std::size_t readUpTo) const;
    // Raises EBadMessage for a read that stopped at failedField (the id's read when !idRead).
    [[noreturn]] void throwBadMessage(const kel::base::CStringUtf8& reason, bool idRead,
                                      std::size_t failedField, std::size_t offset) const;

    const CMessageDescriptor* m_descriptor;
    std::uint32_t m_id;
    std::unique_ptr<void, CBlockDeleter> m_block;
    CHolder** m_holders = nullptr;
};

}  // namespace Zevaz
