// Arbitrary bytes as a strings file, loaded from disk as the client loads its translations.
//
// Input: the file's bytes. Whatever loads is looked up, written out, digested and loaded
// again from its records; the escaping of every value must read back to the value (a
// carriage return comes back as a line feed: the file form has only one line break).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"
#include "config/strings/StringBundle.h"
#include "fuzz/fuzz_support.h"

namespace {

using kel::base::CStringUtf8;
namespace fs = std::filesystem;

const std::string& scratchFile() {
    static const std::string path = [] {
        // Memory-backed where there is such a folder: a file per run on disk is slow.
        const fs::path folder =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (folder / "vz-fuzz-strings-XXXXXX");
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            fuzzing::fail("no scratch file");
        ::close(fd);
        static std::string removeAtExit;
        removeAtExit = name;
        std::atexit([] { ::unlink(removeAtExit.c_str()); });
        return name;
    }();
    return path;
}

void checkEscapeReadsBack(const CStringUtf8& value) {
    std::string expected(value.begin(), value.end());
    for (char& c : expected) {
        if (c == '\r')
            c = '\n';
    }
    CStringUtf8 back;
    unescapeBundleText(escapeBundleText(value), back);
    if (std::string(back.begin(), back.end()) != expected)
        fuzzing::fail("an escaped value does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::quietLogging();
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CStringBundle bundle;
    try {
        bundle.loadFromFile(CStringUtf8(scratchFile().c_str()));
    } catch (const kel::base::EException&) {
        return 0;  // a bad first line ends the load
    }
    if (bundle.keys().size() != bundle.entryCount())
        fuzzing::fail("keys and entries disagree");
    std::vector<CTranslationText> records;
    bundle.toTranslations(records);
    for (const CTranslationText& record : records) {
        if (!bundle.contains(record.key, CStringUtf8()) ||
            bundle.get(record.key, CStringUtf8()) != record.text)
            fuzzing::fail("a loaded key does not look up its text");
        checkEscapeReadsBack(record.text);
    }
    (void)bundle.toText();
    const std::uint32_t digest = bundle.digest();

    // The same entries as the server sends them: escaped texts, read back.
    std::vector<CTranslationText> escaped;
    for (const CTranslationText& record : records)
        escaped.push_back({record.key, escapeBundleText(record.text)});
    CStringBundle again;
    again.loadFromTranslations(escaped);
    if (again.entryCount() != bundle.entryCount())
        fuzzing::fail("records lost entries");
    bool carriageReturn = false;
    for (const CTranslationText& record : records) {
        for (const char c : record.text)
            carriageReturn = carriageReturn || c == '\r';
    }
    if (!carriageReturn && again.digest() != digest)
        fuzzing::fail("records read back other texts");
    return 0;
}
