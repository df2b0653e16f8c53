#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "protocol/catalogue/CatalogueTable.h"
#include "protocol/serialization/FieldDescriptors.h"

namespace Zevaz::catalogue {

// Makes the field descriptors of the catalogue's kinds. The catalogue table names a kind by its
// shape and, for records, by the record's class name; this registry turns that into the
// descriptor class. Kinds whose classes live in higher libraries (the game records) cannot be
// named here: the protocol set-up (setUpProtocol) gathers them from those libraries.
class CFieldKindRegistry {
public:
    using Factory = std::unique_ptr<CFieldDescriptor> (*)(const char* name,
                                                          const char* description);

    // Empty; addBuiltInKinds() adds what this library knows.
    CFieldKindRegistry() = default;
    CFieldKindRegistry(const CFieldKindRegistry&) = delete;
    CFieldKindRegistry& operator=(const CFieldKindRegistry&) = delete;

    void addBuiltInKinds();

    // Adds or replaces a kind. record: the class name for the record shapes, else null.
    void add(EFieldKind kind, const char* record, Factory factory);
    template <class T>
    void addRecordList(const char* record) {
        add(EFieldKind::RecordList, record, &make<CVectorFieldDescriptor<T>>);
    }
    template <class T>
    void addRecord(const char* record) {
        add(EFieldKind::Record, record, &make<CSelfFieldDescriptor<T>>);
    }

    // Null when the kind is not known.
    Factory find(EFieldKind kind, const char* record) const;
    bool has(EFieldKind kind, const char* record) const { return find(kind, record) != nullptr; }

    template <class D>
    static std::unique_ptr<CFieldDescriptor> make(const char* name, const char* description) {
        return std::make_unique<D>(name, description);
    }

private:
    using Key = std::pair<EFieldKind, std::string>;

    mutable std::mutex m_lock;  // kinds may be added while another thread builds a factory
    std::map<Key, Factory> m_kinds;
};

// The records of this library (protocol/records), one entry per kind the catalogue uses.
void addProtocolRecordKinds(CFieldKindRegistry& kinds);

}  // namespace Zevaz::catalogue
