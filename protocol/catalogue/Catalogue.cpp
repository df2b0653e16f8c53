/*
 * Turns the static type and field tables into message descriptors and registers them with a
 * factory. registerCatalogue walks both tables twice in step, relying on the fields of each type
 * forming one run in type order. The first walk finds a maker for each field and either raises on
 * a missing kind or marks the type as left out. The second walk builds and registers the types
 * that are complete. A text field whose name marks it as a credential bypasses the kind registry
 * and gets the masking descriptor.
 */
#include "protocol/catalogue/Catalogue.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "base/text/Exceptions.h"
#include "base/text/StringUtf8.h"

namespace Zevaz::catalogue {

namespace {

// Case-sensitive suffix test. Both pointers must be non-null, since strlen reads them at once;
// isCredentialFieldName checks its argument before calling.
bool endsWith(const char* text, const char* tail) {
    const std::size_t length = std::strlen(text);
    const std::size_t tailLength = std::strlen(tail);
    // The length test has to come first: with "ip" and "Auth" the unsigned 2 - 4 would wrap and
    // the pointer would leave the string. With "oldAuth" and "Auth" the comparison starts at
    // offset 7 - 4 = 3.
    return length >= tailLength && std::strcmp(text + length - tailLength, tail) == 0;
}

// The field's descriptor maker, or null when its kind is unknown.
CFieldKindRegistry::Factory factoryFor(const SFieldRow& row, const CFieldKindRegistry& kinds) {
    // Tested before the registry lookup, so a plain String row such as SelectTable.password is
    // masked in dumps because of its name. Login.password has the PasswordString kind, fails this
    // test and takes its maker from the registry.
    if (row.kind == EFieldKind::String && isCredentialFieldName(row.name))
        return &CFieldKindRegistry::make<CCredentialStringDescriptor>;
    // The lookup key is the kind together with the record name, so CTableInfo as a single record
    // and CTableInfo as a list are two separate entries to register.
    return kinds.find(row.kind, row.record);
}

// Builds a message that names the kind, the record class if there is one, and the field. A missing
// list kind for the first field of that sort reads "ERROR: field kind not registered: list of
// CChatMessageInfo (Chat.chatMessage)".
[[noreturn]] void throwMissingKind(const STypeRow& type, const SFieldRow& row) {
    kel::base::CStringUtf8 text("ERROR: field kind not registered: ");
    text.append(fieldKindLabel(row.kind));
    // Plain kinds have a null record; for them the label alone identifies the kind.
    if (row.record) {
        text.append(" ");
        text.append(row.record);
    }
    text.append(" (");
    text.append(type.name);
    text.append(".");
    text.append(row.name);
    text.append(")");
    throw kel::base::ELogicError(text);
}

}  // namespace

// Decides by name alone, so renaming a text field in the table can switch its masking on or off. A
// null name counts as no credential.
bool isCredentialFieldName(const char* name) {
    // Must precede the string calls below, which need a valid pointer.
    if (!name)
        return false;
    // password, davPassword, auth, oldAuth, tfaAuth, clientAuth, and the account activation code.
    return endsWith(name, "assword") || std::strcmp(name, "auth") == 0 || endsWith(name, "Auth") ||
           std::strcmp(name, "activationCode") == 0;
}

// Works in two passes: all lookups first, then all registrations. The cursor f moves only forward
// through the field rows in both passes, which is why the rows must follow the order of the types.
// The cost is therefore linear in the number of rows.
std::vector<int> registerCatalogue(CMessageFactory& factory, const CFieldKindRegistry& kinds,
                                   EMissingKinds missing) {
    const CRows<STypeRow> types = typeRows();
    const CRows<SFieldRow> fields = fieldRows();

    // Every kind is looked up before anything is registered, so a missing one leaves the
    // factory as it was.
    std::vector<CFieldKindRegistry::Factory> makers(fields.size());
    // Indexed by position in the type table, not by type id; the ids have gaps, so the two differ.
    std::vector<bool> complete(types.size(), true);
    std::vector<int> skipped;
    for (std::size_t t = 0, f = 0; t < types.size(); ++t) {
        // The cursor f survives from one type to the next. A type without fields, such as
        // ConnectionClosed, matches no row here, leaves f where it is and stays complete.
        for (; f < fields.size() && fields[f].typeId == types[t].id; ++f) {
            makers[f] = factoryFor(fields[f], kinds);
            if (makers[f])
                continue;
            // In Raise mode the first missing kind in table order ends the call, before the second
            // pass has touched the factory.
            if (missing == EMissingKinds::Raise)
                throwMissingKind(types[t], fields[f]);
            // Adds the id once, however many fields of the type lack a maker. If all three record
            // kinds of LobbyTournamentInfo were missing, 57 would still be listed a single time.
            if (complete[t])
                skipped.push_back(types[t].id);
            complete[t] = false;
        }
    }

    // Repeats the walk of the first pass with a fresh cursor, so that [first, f) becomes the run
    // of field rows of the current type.
    for (std::size_t t = 0, f = 0; t < types.size(); ++t) {
        const STypeRow& type = types[t];
        const std::size_t first = f;
        while (f < fields.size() && fields[f].typeId == type.id)
            ++f;
        // This test comes after f has passed the run. Skipping earlier would leave f on the fields
        // of the omitted type, and no later type would match its own rows. It also keeps the empty
        // makers of an incomplete type from being called.
        if (!complete[t])
            continue;
        std::unique_ptr<CMessageDescriptor> descriptor;
        // An empty run means the type carries no fields, so the descriptor is made from the id and
        // name only.
        if (f == first) {
            descriptor = std::make_unique<CMessageDescriptor>(type.id, type.name);
        } else {
            // Descriptors are made in row order, which is the wire order; reordering this loop
            // would change the layout of the message.
            std::vector<std::unique_ptr<CFieldDescriptor>> made;
            made.reserve(f - first);
            for (std::size_t i = first; i < f; ++i)
                made.push_back(makers[i](fields[i].name, fields[i].description));
            descriptor = std::make_unique<CMessageDescriptor>(type.id, type.name, std::move(made));
        }
        // Ownership of the descriptor passes to the factory. Nothing here takes back the types
        // registered earlier if this call raises. Table order matters for ids that share a name:
        // 210 and 371 are both "GetPlayerIdByNick", and 371 is registered last.
        factory.registerType(std::move(descriptor));
    }
    // Ids appear in table order. In Raise mode the list is empty, because a missing kind would
    // have thrown before this point.
    return skipped;
}

}  // namespace Zevaz::catalogue
