/*
 * Decides which content paths are protected, and builds or compares manifest text.
 * isProtectedContentPath() is the central test: protectedPackageEntries() applies it to the names
 * in an archive, plainPassManifest() to the keys of both content lists. The manifest functions
 * share splitSections(), which keeps whole lines so that text can be put together again;
 * changedSettingSections() reduces them further to trimmed setting lines. No state is kept between
 * calls.
 */
#include "loader/update/UpdateTrust.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "services/archive/ZipArchive.h"

namespace Zevaz {
namespace cc {

namespace {

constexpr const char* kContentSection = "Content";
// The blanks the manifest reader trims from a line.
constexpr const char* kBlanks = " \t\n\v\r";

std::string asciiLowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

// A level's name without its ".tmp" suffixes, lower-cased.
std::string baseName(const std::string& level) {
    std::string name = asciiLowered(level);
    // A loop, because suffixes can be stacked: "Certs.tmp.TMP" becomes "certs".
    while (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
        name.erase(name.size() - 4);
    return name;
}

bool isFileSection(const std::string& name) {
    return name == kContentSection || name == "App" || name == "App-Linux64";
}

// One section of a manifest's text: its name ("" before the first header) and its lines,
// each with its line end.
struct CSectionText {
    std::string name;
    std::string text;
};

// A header is a line that starts with "[" once trimmed, as the reader takes it; its name is
// what stands before the "]".
std::vector<CSectionText> splitSections(const std::string& manifest) {
    // Starts with one unnamed section, so front() and back() are valid even for empty text, and
    // index 0 holds what precedes the first header.
    std::vector<CSectionText> sections(1);
    std::istringstream in(manifest);
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = trimmed(line);
        if (!text.empty() && text[0] == '[') {
            const std::size_t end = text.find(']');
            // In "[App]" the closing bracket is at 4, so three characters are taken from 1;
            // without a "]" the name is the rest of the line.
            sections.push_back({text.substr(1, end == std::string::npos ? end : end - 1), ""});
        }
        sections.back().text += line + "\n";
    }
    return sections;
}

// The lines that carry a setting: neither blank nor a comment, trimmed.
std::vector<std::string> settingLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string setting = trimmed(line);
        if (!setting.empty() && setting[0] != ';' && setting[0] != '[')
            lines.push_back(setting);
    }
    return lines;
}

std::map<std::string, std::vector<std::string>> settingSections(const std::string& manifest) {
    std::map<std::string, std::vector<std::string>> settings;
    const std::vector<CSectionText> sections = splitSections(manifest);
    // Starts at 1 to pass over the lines before the first header. Sections repeated under one name
    // have their lines joined in file order.
    for (std::size_t i = 1; i < sections.size(); ++i) {
        if (isFileSection(sections[i].name))
            continue;
        std::vector<std::string>& lines = settings[sections[i].name];
        for (std::string& line : settingLines(sections[i].text))
            lines.push_back(std::move(line));
    }
    return settings;
}

}  // namespace

bool isProtectedContentPath(const std::string& path) {
    std::vector<std::string> levels;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find_first_of("/\\", begin);
        if (end == std::string::npos)
            end = path.size();
        const std::string level = path.substr(begin, end - begin);
        // ".." takes back the level before it and is ignored at the top, so "maps/../certs/a" and
        // "../certs/a" both come out as certs, then a.
        if (level == "..") {
            if (!levels.empty())
                levels.pop_back();
        } else if (!level.empty() && level != ".") {
            levels.push_back(level);
        }
        begin = end + 1;
    }
    if (levels.empty())
        return false;
    const std::string first = baseName(levels.front());
    if (first == "certs")
        return true;
    // The ini names count only at the top level: "Client.ini.tmp" is protected, "sub/Client.ini"
    // is not.
    return levels.size() == 1 && (first == "client.ini" || first == "loader.ini");
}

std::vector<std::string> protectedPackageEntries(const kel::base::CStringUtf8& archivePath,
                                                 const std::string& folderPrefix) {
    std::vector<std::string> found;
    try {
        CZipArchive archive(CZipArchive::kModeRead, archivePath);
        const std::int32_t count = archive.itemCount();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string name = archive.itemName(i).c_str();
            // The prefix is joined as it stands, so a folder must bring its own trailing
            // separator. Names found before a read fails are still returned.
            if (isProtectedContentPath(folderPrefix + name))
                found.push_back(name);
        }
    } catch (const std::exception&) {
        // unreadable: the install refuses it on its own
    }
    return found;
}

std::string plainPassManifest(const FileRevisionMap& serverContent,
                              const FileRevisionMap& localContent, const std::string& localManifest,
                              const std::set<std::string>& refusedPackages) {
    // An accepted entry takes the server's revision; a protected or refused one falls back to the
    // local revision, or is left out if there is none. With a.zip refused at 5 and installed at 3,
    // the manifest says 3, which is what is on record locally.
    std::map<std::string, std::int32_t> content;
    for (const auto& [key, revision] : serverContent) {
        const std::string name = key.c_str();
        if (!isProtectedContentPath(name) && refusedPackages.count(name) == 0) {
            content[name] = revision;
            continue;
        }
        auto local = localContent.find(key);
        if (local != localContent.end())
            content[name] = local->second;
    }
    // Protected local entries stay even when the server does not list them; other local entries it
    // does not list are dropped.
    for (const auto& [key, revision] : localContent) {
        if (isProtectedContentPath(key.c_str()))
            content[key.c_str()] = revision;
    }

    // The reader takes the first "[Content]": it stands right after the lines before any
    // header, and the local ones go.
    const std::vector<CSectionText> sections = splitSections(localManifest);
    std::string text = sections.front().text;
    text += std::string("[") + kContentSection + "]\n";
    for (const auto& [name, revision] : content)
        text += name + "=" + std::to_string(revision) + "\n";
    for (std::size_t i = 1; i < sections.size(); ++i) {
        // Drops each local content section, not just the first; the rest keep their header,
        // comments and order.
        if (sections[i].name != kContentSection)
            text += sections[i].text;
    }
    return text;
}

std::vector<std::string> changedSettingSections(const std::string& serverManifest,
                                                const std::string& localManifest) {
    const auto server = settingSections(serverManifest);
    const auto local = settingSections(localManifest);
    std::set<std::string> names;
    for (const auto& section : server) {
        auto it = local.find(section.first);
        // Lines are compared in order, so moved settings count as a change, while comments and
        // outer blanks do not. A section without settings equals a missing one.
        if (it == local.end() ? !section.second.empty() : it->second != section.second)
            names.insert(section.first);
    }
    for (const auto& section : local) {
        if (server.count(section.first) == 0 && !section.second.empty())
            names.insert(section.first);
    }
    return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace cc
}  // namespace Zevaz
