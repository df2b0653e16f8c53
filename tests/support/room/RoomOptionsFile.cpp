/*
 * Turns a map of options into lines of text and back. Escaping leaves no raw tab or line end
 * inside a key or value, so the reader can cut the file at line ends and each line at its first
 * tab before it unescapes the two parts. A change to the escapes must be made in both directions.
 */
#include "tests/support/room/RoomOptionsFile.h"

#include <cstdio>
#include <fstream>
#include <optional>

namespace vztest {

namespace {

// A notes' XML may hold tabs and line ends: they are written as \t, \n and \r.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            // The backslash is doubled so that a text holding a backslash followed by a letter t
            // does not come back as a tab.
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape, so the whole text is rejected.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Longer lines are no options this room wrote.
constexpr std::size_t kMaxLine = 1 << 20;

}  // namespace

std::map<std::string, std::string> readRoomOptions(const std::string& file, std::size_t bound) {
    std::map<std::string, std::string> options;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // The bound counts distinct keys kept: dropped lines do not use it up, and a repeated key
    // replaces the earlier value.
    while (options.size() < bound && std::getline(in, line)) {
        if (line.size() > kMaxLine)
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        const std::optional<std::string> key = unescaped(line.substr(0, tab));
        const std::optional<std::string> value = unescaped(line.substr(tab + 1));
        if (key && value && !key->empty())
            options[*key] = *value;
    }
    return options;
}

bool writeRoomOptions(const std::string& file, const std::map<std::string, std::string>& options) {
    const std::string part = file + ".new";
    {
        // The inner block closes this stream before the rename below; until then the previous file
        // is untouched.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        for (const auto& [key, value] : options)
            out << escaped(key) << '\t' << escaped(value) << '\n';
        // Buffered output may fail only when it is flushed, so the stream is tested after this.
        out.flush();
        if (!out)
            return false;
    }
    return std::rename(part.c_str(), file.c_str()) == 0;
}

}  // namespace vztest
