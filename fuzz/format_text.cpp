// Hostile translation texts through the placeholder engines and the text formatter.
//
// Input: pieces cut at NUL bytes. The first piece is a format text, the next ones its
// arguments; the bytes of the first argument also give integer values. The same pieces
// serve as a skin's translations (every key maps to one of them), and the formatter builds
// durations, stakes and statistics from them. No result may exceed its engine's cap, and
// nothing may read a value that was not given.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "config/converters/EnumConverters.h"
#include "fuzz/fuzz_support.h"
#include "game/format/FormatterRecords.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz;

// A skin whose every text is one of the fuzzed pieces, picked by the key.
class CFuzzSkin : public ILocalizedTexts {
public:
    explicit CFuzzSkin(const std::vector<CStringUtf8>& texts) : m_texts(texts) {}

    CStringUtf8 getString(const CStringUtf8& key) const override {
        if (m_texts.empty())
            return key;
        const std::size_t pick = std::hash<std::string>()(std::string(key.begin(), key.end()));
        return m_texts[pick % m_texts.size()];
    }
    bool hasString(const CStringUtf8&) const override { return !m_texts.empty(); }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override { return utc; }

private:
    const std::vector<CStringUtf8>& m_texts;
};

void checkCap(const CStringUtf8& text, std::size_t cap, const char* what) {
    if (text.byteSize() > cap)
        fuzzing::fail(what);
}

std::vector<std::int32_t> integersOf(const std::string& bytes) {
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i + 4 <= bytes.size() && values.size() < 12; i += 4) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes.data() + i, 4);
        values.push_back(v);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::quietLogging();
    fuzzing::once([] { initEnumConverters(); });

    const std::vector<std::string> raw =
        fuzzing::splitInput(fuzzing::bytesOf(data, size), '\0', 12);
    std::vector<CStringUtf8> pieces;
    for (const std::string& piece : raw) {
        try {
            pieces.emplace_back(piece.data(), piece.size());
        } catch (const kel::base::EUtf8EncodingException&) {
            pieces.emplace_back();  // texts are checked where they enter the program
        }
    }
    const CStringUtf8& format = pieces[0];
    const std::vector<CStringUtf8> args(pieces.begin() + 1, pieces.end());

    checkCap(fillPlaceholders(format, args.data(), args.size()), kPlaceholderMaxBytes,
             "placeholders grew past their cap");
    const CStringUtf8 a1 = args.size() > 0 ? args[0] : CStringUtf8();
    const CStringUtf8 a2 = args.size() > 1 ? args[1] : CStringUtf8();
    const CStringUtf8 a3 = args.size() > 2 ? args[2] : CStringUtf8();
    (void)formatWithArg1(format, a1);
    (void)formatWithStrings(format, a1, a2);
    (void)formatWithStrings3(format, a1, a2, a3);

    const std::vector<std::int32_t> values = integersOf(raw.size() > 1 ? raw[1] : std::string());
    const std::size_t maxBytes = size % 2048;
    checkCap(formatIntegers(format, values.data(), values.size(), maxBytes), maxBytes,
             "integer formatting grew past its cap");
    checkCap(formatIntegers(format, values.data(), values.size()), kIntegerFormatMaxBytes,
             "integer formatting grew past its default cap");
    checkCap(truncateUtf8(format, maxBytes), maxBytes, "a cut text is too long");

    const CFuzzSkin skin(pieces);
    const std::int64_t seconds = values.empty() ? 0 : values[0] * std::int64_t{97};
    (void)formatDateTimePeriod(skin, seconds, true);
    (void)formatDateTimePeriod(skin, -seconds, false);
    (void)formatDurationShort(seconds, skin);
    (void)formatDurationMinutes(skin, seconds);
    (void)skin.getStringWithCounts(a1, 3, values.size(), a2);
    (void)skin.getStringWithTextAndInt(a1, a2, seconds);
    (void)skin.getStringWithNumbers2(a1, 1, 2);
    CLevelStakes level;
    level.smallBlind = seconds;
    level.bigBlind = seconds * 2;
    level.ante = values.size() > 1 ? values[1] : 0;
    for (const bool flag : {false, true}) {
        (void)formatLevelStakes(level, flag, !flag, skin);
        (void)formatNextLevelStakes(level, !flag, flag, skin);
    }
    CTableStatCounters counters;
    counters.handsOther = static_cast<std::uint32_t>(values.size());
    counters.flopsOther = 1;
    counters.potsWon = 2;
    std::vector<CStatTextLine> lines;
    formatTableStatFlops(skin, lines, true, false, counters);
    formatTableStatFlops(skin, lines, false, true, counters);
    formatTableStatWonPots(skin, lines, counters);
    return 0;
}
