#include "protocol/catalogue/FieldKindRegistry.h"

#include "base/text/StringUtf8.h"

namespace Zevaz::catalogue {

void CFieldKindRegistry::addBuiltInKinds() {
    using kel::base::CStringUtf8;
    add(EFieldKind::UInt, nullptr, &make<CValueFieldDescriptor<unsigned int>>);
    add(EFieldKind::Int, nullptr, &make<CValueFieldDescriptor<int>>);
    add(EFieldKind::IntAsChar, nullptr, &make<CValueAsFieldDescriptor<int, char>>);
    add(EFieldKind::Bool, nullptr, &make<CValueAsFieldDescriptor<bool, char>>);
    add(EFieldKind::Funds, nullptr, &make<CValueFieldDescriptor<long long>>);
    add(EFieldKind::Double, nullptr, &make<CValueFieldDescriptor<double>>);
    add(EFieldKind::String, nullptr, &make<CValueFieldDescriptor<CStringUtf8>>);
    add(EFieldKind::PasswordString, nullptr, &make<CPasswordStringDescriptor>);
    add(EFieldKind::IntList, nullptr,
        &make<CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>>);
    add(EFieldKind::UIntList, nullptr,
        &make<CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>>);
    add(EFieldKind::FundsList, nullptr,
        &make<CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>>);
    add(EFieldKind::StringList, nullptr,
        &make<CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>>);
    addProtocolRecordKinds(*this);
}

void CFieldKindRegistry::add(EFieldKind kind, const char* record, Factory factory) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_kinds[Key(kind, record ? record : "")] = factory;
}

CFieldKindRegistry::Factory CFieldKindRegistry::find(EFieldKind kind, const char* record) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_kinds.find(Key(kind, record ? record : ""));
    return it == m_kinds.end() ? nullptr : it->second;
}

}  // namespace Zevaz::catalogue
