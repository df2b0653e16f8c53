#include "config/strings/StringBundle.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"

using kel::base::CStringUtf8;

namespace {

constexpr std::size_t kStartBuckets = 8;

kel::base::logging::CLogger& bundleLog() {
    static kel::base::logging::CLogger log("Zevaz.Config.CStringBundle");
    return log;
}

// Text built from bytes that may not be valid UTF-8; checked later where it matters.
CStringUtf8 rawText(const char* begin, const char* end) {
    CStringUtf8 text;
    text.appendRange(begin, end);
    return text;
}

const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
            t[i] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t crcUpdate(std::uint32_t state, const char* bytes, std::size_t size) {
    const auto& table = crcTable();
    for (std::size_t i = 0; i < size; ++i)
        state = (state >> 8) ^ table[(state ^ static_cast<unsigned char>(bytes[i])) & 0xFFu];
    return state;
}

// Closes the descriptor on every exit path.
class CFileHandle {
public:
    explicit CFileHandle(int fd) : m_fd(fd) {}
    ~CFileHandle() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    int fd() const { return m_fd; }
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Reads the whole file as lines: LF or NUL ends a line, every CR is dropped, a last
// line without LF is kept when it is not empty.
void readFileLines(const CStringUtf8& path, std::vector<CStringUtf8>& lines) {
    lines.clear();
    CFileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0)
        kel::base::throwOSError(CStringUtf8("Open file '") + path + "'", errno);

    std::string line;
    std::array<char, 16 * 1024> chunk;
    for (;;) {
        ssize_t got = ::read(file.fd(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            kel::base::throwOSError(CStringUtf8("Read from file"), errno);
        }
        if (got == 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            char c = chunk[static_cast<std::size_t>(i)];
            if (c == '\n' || c == '\0') {
                lines.push_back(rawText(line.data(), line.data() + line.size()));
                line.clear();
            } else if (c != '\r') {
                line.push_back(c);
            }
        }
    }
    if (!line.empty())
        lines.push_back(rawText(line.data(), line.data() + line.size()));
    if (::close(file.release()) != 0)
        kel::base::throwOSError(CStringUtf8("Close file"), errno);
}

void appendDecoded(char32_t escaped, CStringUtf8& out) {
    switch (escaped) {
        case U'n':
            out.appendAscii('\n');
            break;
        case U'r':
            out.appendAscii('\r');
            break;
        case U't':
            out.appendAscii('\t');
            break;
        case U'v':
            out.appendAscii('\v');
            break;
        default:
            if (escaped == 0 || escaped >= 0x80)
                throw kel::base::EAnsiEncodingException();
            out.appendAscii(static_cast<char>(escaped));
            break;
    }
}

}  // namespace

std::size_t byteOrderMarkSize(const char* bytes, std::size_t size) noexcept {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return 3;
    if (size >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE)))
        return 2;
    if (size >= 4 && ((b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) ||
                      (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)))
        return 4;  // unreachable for FF FE 00 00, which the 2-byte test takes first
    return 0;
}

bool stripByteOrderMark(CStringUtf8& text) {
    std::size_t mark = byteOrderMarkSize(text.c_str(), text.byteSize());
    if (mark == 0)
        return false;
    text = CStringUtf8(text.c_str() + mark, text.byteSize() - mark);
    return true;
}

CStringUtf8 escapeBundleText(const CStringUtf8& text) {
    CStringUtf8 out(text.byteSize() + text.byteSize() / 4 + 1);
    const char* p = text.begin();
    const char* run = p;
    auto flush = [&](const char* upTo) {
        if (upTo > run)
            out.appendRange(run, upTo);
    };
    for (; p < text.end(); ++p) {
        const char* replacement = nullptr;
        switch (*p) {
            case '\n':
            case '\r':
                replacement = "\\n";
                break;
            case '\v':
                replacement = "\\v";
                break;
            case '\t':
                replacement = "\\t";
                break;
            case '=':
                replacement = "\\=";
                break;
            case '\\':
                replacement = "\\\\";
                break;
            default:
                break;
        }
        if (replacement) {
            flush(p);
            out.append(replacement);
            run = p + 1;
        }
    }
    flush(p);
    return out;
}

void unescapeBundleText(const CStringUtf8& value, CStringUtf8& out) {
    const char* p = value.begin();
    const char* end = value.end();
    while (p < end) {
        std::size_t n = kel::base::utf8SequenceLength(static_cast<unsigned char>(*p));
        if (n == 0 || n > static_cast<std::size_t>(end - p))
            throw kel::base::EUtf8EncodingException();
        if (*p != '\\') {
            out.appendRange(p, p + n);
            p += n;
            continue;
        }
        ++p;
        if (p == end)
            break;  // a trailing backslash is dropped
        std::size_t m = kel::base::utf8SequenceLength(static_cast<unsigned char>(*p));
        if (m == 0 || m > static_cast<std::size_t>(end - p))
            throw kel::base::EUtf8EncodingException();
        appendDecoded(m == 1 ? static_cast<char32_t>(static_cast<unsigned char>(*p))
                             : kel::base::decodeUtf8Char(p),
                      out);
        p += m;
    }
}

CStringBundle::CStringBundle() : m_entries(kStartBuckets) {
    m_entries.max_load_factor(1.0f);
}

void CStringBundle::clear() {
    Map fresh(kStartBuckets);
    fresh.max_load_factor(1.0f);
    m_entries.swap(fresh);
    m_keys.clear();
    m_sourceText.clear();
}

void CStringBundle::loadFromFile(const Text& path) {
    KEL_LOG_INFO(bundleLog(), "Loading strings bundle from: ", path.c_str());
    clear();
    std::vector<Text> lines;
    readFileLines(path, lines);
    if (!lines.empty())
        loadFromLines(lines);
    KEL_LOG_INFO(bundleLog(), "Loaded strings bundle from: ", path.c_str());
}

std::size_t CStringBundle::loadFromLines(const std::vector<Text>& lines) {
    clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Text line = lines[i];
        if (i == 0)
            stripByteOrderMark(line);  // a bad rest of the first line ends the load
        appendSource(line.c_str(), line.byteSize());
        if (line.isEmpty())
            continue;
        try {
            storeLine(line.c_str(), line.byteSize());
        } catch (const kel::base::EEncodingException&) {
            KEL_LOG_ERROR(bundleLog(), "Encoding error at line ", i, ": \"", line.c_str(), "\"");
        }
    }
    return lines.size();
}

void CStringBundle::addLine(const Text& line) {
    appendSource(line.c_str(), line.byteSize());
    if (!line.isEmpty())
        storeLine(line.c_str(), line.byteSize());
}

void CStringBundle::appendSource(const char* bytes, std::size_t size) {
    if (!m_sourceText.isEmpty())
        m_sourceText.appendAscii('\n');
    m_sourceText.appendRange(bytes, bytes + size);
}

void CStringBundle::storeLine(const char* bytes, std::size_t size) {
    std::size_t sep = size;
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (bytes[i] == ':' && bytes[i + 1] == '=') {
            sep = i;
            break;
        }
    }
    Text key(bytes, sep);
    Text value = sep + 2 <= size ? Text(bytes + sep + 2, size - sep - 2) : Text();
    addEntry(key, value);
}

void CStringBundle::addEntry(const Text& key, const Text& rawValue) {
    if (m_entries.count(key) != 0) {
        KEL_LOG_WARN(bundleLog(), "Duplicate key in Strings bundle found; ignored: ", key.c_str());
        return;
    }
    Text decoded(rawValue.byteSize() + 1);
    unescapeBundleText(rawValue, decoded);
    m_entries.emplace(key, std::move(decoded));
    m_keys.push_back(key);
}

const CStringBundle::Text* CStringBundle::find(const Text& key, const Text& qualifier) const {
    if (!qualifier.isEmpty()) {
        Text qualified = key + "." + qualifier;
        auto it = m_entries.find(qualified);
        if (it != m_entries.end())
            return &it->second;
    }
    auto it = m_entries.find(key);
    return it != m_entries.end() ? &it->second : nullptr;
}

CStringBundle::Text CStringBundle::get(const Text& key, const Text& qualifier) const {
    const Text* found = find(key, qualifier);
    return found ? *found : key;
}

bool CStringBundle::contains(const Text& key, const Text& qualifier) const {
    return find(key, qualifier) != nullptr;
}

void CStringBundle::set(const Text& key, const Text& text) {
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        it->second = text;
        return;
    }
    m_entries.emplace(key, text);
    m_keys.push_back(key);
}

void CStringBundle::remove(const Text& key) {
    if (m_entries.erase(key) == 0)
        return;
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        if (*it == key) {
            m_keys.erase(it);
            break;
        }
    }
}

CStringBundle::Text CStringBundle::toText() const {
    Text out;
    for (const Text& key : m_keys) {
        out.append(key);
        out.append(":=");
        out.append(escapeBundleText(m_entries.at(key)));
        out.appendAscii('\n');
    }
    return out;
}

void CStringBundle::toTranslations(std::vector<CTranslationText>& out) const {
    out.clear();
    out.reserve(m_keys.size());
    for (const Text& key : m_keys)
        out.push_back(CTranslationText{key, m_entries.at(key)});
}

void CStringBundle::loadFromTranslations(const std::vector<CTranslationText>& records) {
    KEL_LOG_INFO(bundleLog(), "Loading strings bundle from vector");
    clear();
    Text source(256);
    for (const CTranslationText& record : records) {
        source.append(record.key);
        source.append(":=");
        source.append(record.text);
        source.appendAscii('\n');
        try {
            addEntry(record.key, record.text);
        } catch (const kel::base::EEncodingException&) {
            KEL_LOG_ERROR(bundleLog(), "Encoding error at ", record.key.c_str(), ": \"",
                          record.text.c_str(), "\"");
        }
    }
    m_sourceText = source;
    KEL_LOG_INFO(bundleLog(), "Loaded strings bundle from vector");
}

std::uint32_t CStringBundle::digest() const {
    std::uint32_t state = 0xFFFFFFFFu;
    for (const Text& key : m_keys) {
        const Text& text = m_entries.at(key);
        state = crcUpdate(state, key.c_str(), key.byteSize());
        state = crcUpdate(state, text.c_str(), text.byteSize());
    }
    return ~state;
}
