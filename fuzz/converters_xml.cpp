// Arbitrary bytes as the converters XML the server sends.
//
// Input: the document. Each run starts from the built-in items. A text that fails must
// leave every converter as it was (all or nothing); after a text that loads, every key of
// every converter must look up an item with that key, and every item by value too.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text/Exceptions.h"
#include "config/converters/EnumConverters.h"
#include "fuzz/fuzz_support.h"

namespace {

using kel::base::CStringUtf8;

constexpr std::size_t kConverters = static_cast<std::size_t>(EEnumConverter::Count);

CValueTextConverter& converter(std::size_t i) {
    return enumConverter(static_cast<EEnumConverter>(i));
}

// Every converter's items, in key order of its key list.
std::vector<std::vector<CValueTextItem>> snapshot() {
    std::vector<std::vector<CValueTextItem>> all(kConverters);
    std::vector<CStringUtf8> keys;
    for (std::size_t i = 0; i < kConverters; ++i) {
        converter(i).keys(keys);
        for (const CStringUtf8& key : keys) {
            const CValueTextItem item = converter(i).byName(key);
            if (item.key != key)
                fuzzing::fail("a key looks up another item");
            if (converter(i).byValue(item.value).value != item.value)
                fuzzing::fail("a value looks up another item");
            all[i].push_back(item);
        }
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::quietLogging();
    // Only a text that applied changes the converters; the built-in state is set up again
    // after one, and measured once.
    static bool changed = true;
    if (changed) {
        initEnumConverters();
        enumConverter(EEnumConverter::PlayerRate).clear();
        changed = false;
    }
    static const auto builtIn = snapshot();
    try {
        configureEnumConvertersFromText(fuzzing::uncheckedText(fuzzing::bytesOf(data, size)));
    } catch (const kel::base::EException&) {
        if (snapshot() != builtIn)
            fuzzing::fail("a failed configuration changed a converter");
        return 0;
    }
    changed = true;
    (void)snapshot();
    return 0;
}
