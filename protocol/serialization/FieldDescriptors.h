/*
 * Describes message fields at run time: a descriptor ties a field's name and kind text to the
 * holder class that stores and serialises its value. A message can ask each descriptor for holder
 * size and alignment, lay out one block and have every holder constructed in its place, or get a
 * separate holder from the heap. CFieldDescriptorFor supplies these operations for a given holder
 * class, and the classes derived from it add the kind text. The templates among them look that
 * text up in traits structs, so using a type without a matching specialisation fails to compile.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "base/text/StringUtf8.h"
#include "protocol/serialization/FieldHolders.h"
#include "protocol/serialization/Serializers.h"

namespace Zevaz {

// A declaration is enough for naming the list kind below; the full type is needed once a holder of
// it is instantiated.
class CClientSeat;

// Static description of one field of one message type: its name, a description and the holder
// class that keeps its value. Name and description are program constants, kept as pointers.
class CFieldDescriptor {
public:
    // Null becomes an empty text, so both pointers can be read without a null test. The characters
    // are not copied and must outlive the descriptor.
    CFieldDescriptor(const char* name, const char* description)
        : m_name(name ? name : ""), m_description(description ? description : "") {}
    // Not copyable, so a descriptor keeps one identity and is passed by reference or pointer.
    CFieldDescriptor(const CFieldDescriptor&) = delete;
    CFieldDescriptor& operator=(const CFieldDescriptor&) = delete;
    virtual ~CFieldDescriptor() = default;

    // The field's kind; the same static text on every call.
    virtual const char* typeName() const = 0;
    // A new holder, not set, value-initialised.
    virtual std::unique_ptr<CHolder> createHolder() const = 0;

    // In-place creation: a message keeps all its holders in one block.
    virtual std::size_t holderSize() const = 0;
    // Offsets in the block must be rounded up to this: after 20 used bytes, a holder with
    // alignment 8 starts at 24.
    virtual std::size_t holderAlign() const = 0;
    // The place must offer holderSize() bytes aligned to holderAlign(). Whoever owns the block
    // ends the holder with a destructor call, never with delete, since the memory was not
    // allocated for it alone.
    virtual CHolder* constructHolder(void* place) const = 0;

    const char* m_name;
    const char* m_description;
};

namespace detail {

// H must derive from CHolder and be default-constructible, as both ways of creating it start from
// an empty holder.
template <class H>
class CFieldDescriptorFor : public CFieldDescriptor {
public:
    using Holder = H;
    using CFieldDescriptor::CFieldDescriptor;

    std::unique_ptr<CHolder> createHolder() const override { return std::make_unique<H>(); }
    std::size_t holderSize() const override { return sizeof(H); }
    std::size_t holderAlign() const override { return alignof(H); }
    // The leading :: selects the global placement form even if H declares an operator new of its
    // own, and H() value-initialises the holder.
    CHolder* constructHolder(void* place) const override { return ::new (place) H(); }
};

}  // namespace detail

// Kind texts. Records name theirs with the specialisations of CSelfFieldTypeName and
// CVectorFieldTypeName (see VZ_SELF_FIELD_TYPE_NAME below).
template <class T>
struct CValueFieldTypeName;
template <>
struct CValueFieldTypeName<int> {
    static constexpr const char* text = "int";
};
template <>
struct CValueFieldTypeName<unsigned int> {
    static constexpr const char* text = "uint";
};
template <>
struct CValueFieldTypeName<double> {
    static constexpr const char* text = "double";
};
// Keyed on long long, not std::int64_t: on platforms where the latter is long, a descriptor for
// std::int64_t finds no text here.
template <>
struct CValueFieldTypeName<long long> {
    static constexpr const char* text = "Funds";
};
template <>
struct CValueFieldTypeName<kel::base::CStringUtf8> {
    static constexpr const char* text = "string";
};

template <class T, class As>
struct CValueAsFieldTypeName;
// The text names the type in memory, not the narrower wire form, so an int sent as a char reports
// the same kind as a plain int.
template <>
struct CValueAsFieldTypeName<int, char> {
    static constexpr const char* text = "int";
};
template <>
struct CValueAsFieldTypeName<bool, char> {
    static constexpr const char* text = "bool";
};

// The codec is part of the key: the same element type with another serializer needs its own
// specialisation.
template <class T, class S>
struct CSimpleVectorFieldTypeName;
template <>
struct CSimpleVectorFieldTypeName<int, CListSpecificSerializer<int>> {
    static constexpr const char* text = "IntList";
};
template <>
struct CSimpleVectorFieldTypeName<unsigned int, CListSpecificSerializer<unsigned int>> {
    static constexpr const char* text = "UIntList";
};
template <>
struct CSimpleVectorFieldTypeName<long long, CListSpecificSerializer<long long>> {
    static constexpr const char* text = "FundsList";
};
template <>
struct CSimpleVectorFieldTypeName<kel::base::CStringUtf8, CSerializer<kel::base::CStringUtf8>> {
    static constexpr const char* text = "StringList";
};
template <>
struct CSimpleVectorFieldTypeName<CClientSeat, CSerializerAsNonObject> {
    static constexpr const char* text = "CClientSeatList";
};

template <class T>
struct CSelfFieldTypeName;
template <class T>
struct CVectorFieldTypeName;

// Used at namespace Zevaz scope, beside the record or in the catalogue.
#define VZ_SELF_FIELD_TYPE_NAME(Record, Text)     \
    template <>                                   \
    struct CSelfFieldTypeName<Record> {           \
        static constexpr const char* text = Text; \
    }
// Ends without a semicolon, so the use supplies it. The specialisation must be visible before the
// descriptor for that record is first instantiated.
#define VZ_VECTOR_FIELD_TYPE_NAME(Record, Text)   \
    template <>                                   \
    struct CVectorFieldTypeName<Record> {         \
        static constexpr const char* text = Text; \
    }

template <class T>
class CValueFieldDescriptor : public detail::CFieldDescriptorFor<CVHolder<T>> {
public:
    CValueFieldDescriptor(const char* name, const char* description)
        : detail::CFieldDescriptorFor<CVHolder<T>>(name, description) {}
    const char* typeName() const override { return CValueFieldTypeName<T>::text; }
};

template <class T, class As>
class CValueAsFieldDescriptor : public detail::CFieldDescriptorFor<CAsHolder<T, As>> {
public:
    CValueAsFieldDescriptor(const char* name, const char* description)
        : detail::CFieldDescriptorFor<CAsHolder<T, As>>(name, description) {}
    const char* typeName() const override { return CValueAsFieldTypeName<T, As>::text; }
};

template <class T, class S>
class CSimpleVectorFieldDescriptor : public detail::CFieldDescriptorFor<CVecHolder<T, S>> {
public:
    CSimpleVectorFieldDescriptor(const char* name, const char* description)
        : detail::CFieldDescriptorFor<CVecHolder<T, S>>(name, description) {}
    const char* typeName() const override { return CSimpleVectorFieldTypeName<T, S>::text; }
};

// Fixes the element codec to CSerializer<ISerializable>, so T is a record that writes itself;
// lists of plain values go through CSimpleVectorFieldDescriptor, which takes the codec as a
// parameter.
template <class T>
class CVectorFieldDescriptor
    : public detail::CFieldDescriptorFor<CVecHolder<T, CSerializer<ISerializable>>> {
public:
    CVectorFieldDescriptor(const char* name, const char* description)
        : detail::CFieldDescriptorFor<CVecHolder<T, CSerializer<ISerializable>>>(name,
                                                                                 description) {}
    const char* typeName() const override { return CVectorFieldTypeName<T>::text; }
};

template <class T>
class CSelfFieldDescriptor : public detail::CFieldDescriptorFor<CSelfHolder<T>> {
public:
    CSelfFieldDescriptor(const char* name, const char* description)
        : detail::CFieldDescriptorFor<CSelfHolder<T>>(name, description) {}
    const char* typeName() const override { return CSelfFieldTypeName<T>::text; }
};

// Made once, in FieldHolders.cpp: the field keys every source includes name this descriptor,
// whose inline constructor would otherwise instantiate and emit its members in each of them.
extern template class detail::CFieldDescriptorFor<CPasswordStringHolder>;

class CPasswordStringDescriptor : public detail::CFieldDescriptorFor<CPasswordStringHolder> {
public:
    CPasswordStringDescriptor(const char* name, const char* description)
        : detail::CFieldDescriptorFor<CPasswordStringHolder>(name, description) {}
    // Defined out of line in FieldHolders.cpp; being the class's only non-inline virtual, it also
    // lets common ABIs emit the vtable just there.
    const char* typeName() const override;
};

}  // namespace Zevaz
