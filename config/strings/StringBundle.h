#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/text/StringUtf8.h"

// One translation entry as messages carry it: the key and its (escaped) text.
struct CTranslationText {
    kel::base::CStringUtf8 key;
    kel::base::CStringUtf8 text;
};

// Number of leading bytes that form a byte-order mark (0 when there is none).
std::size_t byteOrderMarkSize(const char* bytes, std::size_t size) noexcept;
// Removes a byte-order mark from the start of a text and checks the rest as UTF-8
// (kel::base::EUtf8EncodingException); true when a mark was removed.
bool stripByteOrderMark(kel::base::CStringUtf8& text);
// The escaped form of a text as the strings file holds it.
kel::base::CStringUtf8 escapeBundleText(const kel::base::CStringUtf8& text);
// Appends value to out with its escapes decoded. A backslash before a non-ASCII
// character raises kel::base::EAnsiEncodingException.
void unescapeBundleText(const kel::base::CStringUtf8& value, kel::base::CStringUtf8& out);

// The translations of one strings file ("key:=value" lines) held in memory.
class CStringBundle {
public:
    using Text = kel::base::CStringUtf8;

    CStringBundle();

    void clear();

    // Replaces the contents by the entries of the file.
    void loadFromFile(const Text& path);
    // Replaces the contents by the entries of the lines; returns the number of lines.
    std::size_t loadFromLines(const std::vector<Text>& lines);
    // Appends one line; an encoding error reaches the caller.
    void addLine(const Text& line);
    // Stores the entry unless the key is present already (the first value wins).
    void addEntry(const Text& key, const Text& rawValue);

    // The text of key + "." + qualifier, else of key, else the key itself.
    Text get(const Text& key, const Text& qualifier) const;
    bool contains(const Text& key, const Text& qualifier) const;

    void set(const Text& key, const Text& text);
    void remove(const Text& key);

    Text toText() const;
    void toTranslations(std::vector<CTranslationText>& out) const;
    void loadFromTranslations(const std::vector<CTranslationText>& records);
    std::uint32_t digest() const;

    const Text& sourceText() const { return m_sourceText; }
    const std::vector<Text>& keys() const { return m_keys; }
    std::size_t entryCount() const { return m_entries.size(); }

private:
    using Map = std::unordered_map<Text, Text>;

    void appendSource(const char* bytes, std::size_t size);
    void storeLine(const char* bytes, std::size_t size);
    const Text* find(const Text& key, const Text& qualifier) const;

    Map m_entries;
    Text m_sourceText;
    std::vector<Text> m_keys;
};
