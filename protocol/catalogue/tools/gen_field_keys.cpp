// Writes "protocol/catalogue/FieldKeys.h": one typed key per field of every message type of the
// catalogue, taken from the catalogue rows themselves. Run by the build; the file is rewritten
// only when its text changes, so an unchanged catalogue rebuilds nothing.
//
// Spelling: Zevaz::keys::<Type>::<field>. Spaces in a name are dropped ("Start Table" is
// StartTable); a field named like a C++ keyword gets a trailing '_' ("union_"); a name repeated
// within a type gets its occurrence number from the second one on
// ("<field>_2"); a type name that several ids share gets its id on every one of them
// ("<Type>_<id>"), so no key silently means one of them.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/catalogue/CatalogueTable.h"

namespace {

using Zevaz::catalogue::EFieldKind;
using Zevaz::catalogue::SFieldRow;
using Zevaz::catalogue::STypeRow;

// Records the catalogue names that are declared as struct; every other record is a class. A
// wrong tag shows as clang's -Wmismatched-tags where a record header meets this file.
const std::set<std::string> kStructRecords = {"CGameDoneCallback", "CNameTranslation"};

// C++ keywords, and the visitor below: no key or type may take these spellings as they stand.
// clang-format off
const std::set<std::string> kKeywords = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char16_t", "char32_t", "char8_t", "class", "compl", "concept",
    "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq", "forEachKey",
};
// clang-format on

std::string withoutSpaces(const char* name) {
    std::string text;
    for (const char* p = name; *p; ++p) {
        if (*p != ' ')
            text += *p;
    }
    return text;
}

bool isIdentifier(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    // Reserved spellings.
    return name.find("__") == std::string::npos &&
           !(name[0] == '_' && name.size() > 1 && name[1] >= 'A' && name[1] <= 'Z');
}

std::string holderOf(const SFieldRow& row) {
    const std::string record = row.record ? row.record : "";
    switch (row.kind) {
        case EFieldKind::UInt:
            return "CVHolder<unsigned int>";
        case EFieldKind::Int:
        case EFieldKind::IntAsChar:
            return "CVHolder<int>";
        case EFieldKind::Bool:
            return "CVHolder<bool>";
        case EFieldKind::Funds:
            return "CVHolder<long long>";
        case EFieldKind::Double:
            return "CVHolder<double>";
        case EFieldKind::String:
        case EFieldKind::PasswordString:
            return "CVHolder<kel::base::CStringUtf8>";
        case EFieldKind::IntList:
            return "CVecHolder<int, CListSpecificSerializer<int>>";
        case EFieldKind::UIntList:
            return "CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>";
        case EFieldKind::FundsList:
            return "CVecHolder<long long, CListSpecificSerializer<long long>>";
        case EFieldKind::StringList:
            return "CVecHolder<kel::base::CStringUtf8, CSerializer<kel::base::CStringUtf8>>";
        case EFieldKind::ClientSeatList:
            return "CVecHolder<CClientSeat, CSerializerAsNonObject>";
        case EFieldKind::RecordList:
            return "CVecHolder<" + record + ", CSerializer<ISerializable>>";
        case EFieldKind::Record:
            return "CSelfHolder<" + record + ">";
    }
    return "";
}

struct SError {
    std::string text;
};

std::string generate() {
    const auto types = Zevaz::catalogue::typeRows();
    const auto fields = Zevaz::catalogue::fieldRows();

    std::map<std::string, int> typeNameUses;
    for (const STypeRow& type : types)
        ++typeNameUses[withoutSpaces(type.name)];

    std::set<std::string> records = {"CClientSeat"};
    for (const SFieldRow& row : fields) {
        if (row.record)
            records.insert(row.record);
    }

    std::ostringstream out;
    out << "// Generated from the message catalogue by gen_field_keys; do not edit.\n"
           "#pragma once\n\n"
           "#include \"base/text/StringUtf8.h\"\n"
           "#include \"protocol/messages/FieldKey.h\"\n"
           "#include \"protocol/serialization/FieldHolders.h\"\n\n"
           "namespace Zevaz {\n\n";
    for (const std::string& record : records)
        out << (kStructRecords.count(record) ? "struct " : "class ") << record << ";\n";
    out << "\n}  // namespace Zevaz\n\nnamespace Zevaz::keys {\n";

    std::vector<std::string> all;
    std::size_t f = 0;
    for (const STypeRow& type : types) {
        std::string space = withoutSpaces(type.name);
        if (!isIdentifier(space) || kKeywords.count(space))
            throw SError{"type name is no identifier: " + space};
        if (typeNameUses[space] > 1)
            space += "_" + std::to_string(type.id);

        std::map<std::string, int> uses;
        std::set<std::string> spelled;
        std::uint32_t index = 0;
        const std::size_t first = f;
        for (; f < fields.size() && fields[f].typeId == type.id; ++f, ++index) {
            const SFieldRow& row = fields[f];
            std::string name = withoutSpaces(row.name);
            if (!isIdentifier(name))
                throw SError{"field name is no identifier: " + space + "." + name};
            if (kKeywords.count(name))
                name += "_";
            const int occurrence = ++uses[name];
            if (occurrence > 1)
                name += "_" + std::to_string(occurrence);
            if (!spelled.insert(name).second)
                throw SError{"two fields spelled alike: " + space + "." + name};
            if (f == first)
                out << "\nnamespace " << space << " {\n";
            out << "inline constexpr CFieldKey<" << holderOf(row) << "> " << name << "{" << type.id
                << ", " << index << ", \"" << type.name << "\", \"" << row.name << "\"};\n";
            all.push_back(space + "::" + name);
        }
        if (f != first)
            out << "}  // namespace " << space << "\n";
    }
    if (f != fields.size())
        throw SError{"field rows out of type order at row " + std::to_string(f)};

    out << "\n// Calls visit(key) for every key, in catalogue order.\n"
           "template <class F>\n"
           "void forEachKey(F&& visit) {\n";
    for (const std::string& key : all)
        out << "    visit(" << key << ");\n";
    out << "}\n\n}  // namespace Zevaz::keys\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_field_keys <output header>\n");
        return 2;
    }
    std::string text;
    try {
        text = generate();
    } catch (const SError& e) {
        std::fprintf(stderr, "gen_field_keys: %s\n", e.text.c_str());
        return 1;
    }
    {
        std::ifstream old(argv[1], std::ios::binary);
        const std::string current((std::istreambuf_iterator<char>(old)),
                                  std::istreambuf_iterator<char>());
        if (old && current == text)
            return 0;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "gen_field_keys: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
