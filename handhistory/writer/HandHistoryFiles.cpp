/*
 * Appends hands as text lines to a history file and deletes files whose names carry a date that is
 * too old. An append gathers everything into one batch and remembers the file's earlier length, so
 * a failed write can be rolled back as a whole. The clean-up judges age by the file name alone,
 * not by the file system's times.
 */
#include "handhistory/writer/HandHistoryFiles.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/system/DateTime.h"
#include "base/system/Files.h"
#include "base/text/Exceptions.h"

namespace Zevaz::hh {

using kel::base::CFile;
using kel::base::CStringUtf8;
using kel::base::EOSError;

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";
constexpr std::int64_t kSecondsPerDay = 86400;

std::string text(const CStringUtf8& s) {
    return s.toStdString<char>();
}

bool isDigits(const std::string& s) {
    for (const char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    // An empty string has no wrong character but still does not count as digits.
    return !s.empty();
}

}  // namespace

CStringUtf8 joinHandHistoryPath(const CStringUtf8& folder, const CStringUtf8& name) {
    std::string path = text(folder);
    // Either kind of slash counts as a separator already present, and an empty folder yields the
    // bare name instead of a path from the root.
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += text(name);
    return CStringUtf8(path.data(), path.size());
}

void appendHandHistory(const CStringUtf8& folder, const CStringUtf8& fileName,
                       const std::vector<CStringUtf8>& lines, bool separate) {
    const std::string name = text(fileName);
    // The name must be a single path component, otherwise the joined path could lead out of the
    // folder.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos)
        throw EOSError(CStringUtf8(("Bad hand-history file name: " + name).c_str()));
    if (!kel::base::directoryExists(folder) && !kel::base::createDirectories(folder))
        throw EOSError(CStringUtf8(("Cannot create path: " + text(folder)).c_str()));
    const CStringUtf8 path = joinHandHistoryPath(folder, fileName);

    CFile file;
    file.open(path, CFile::kWriteOnly | CFile::kAppend | CFile::kCreate);
    // The length before writing decides whether this is a new file and is also the point to cut
    // back to.
    const std::int64_t length = file.seek(0, SEEK_END);
    std::string batch;
    // Only an empty file gets the mark. As every line written here ends with a line end, two more
    // leave two blank lines between the batches.
    if (length == 0)
        batch += kByteOrderMark;
    else if (separate)
        batch += std::string(kLineEnd) + kLineEnd;
    for (const CStringUtf8& line : lines) {
        batch += text(line);
        batch += kLineEnd;
    }
    try {
        std::size_t written = 0;
        // A write may take fewer bytes than offered, so the loop continues from the first byte not
        // yet written.
        while (written < batch.size())
            written += file.write(batch.data() + written, batch.size() - written);
        // Closing inside the try block lets an error reported only at close undo the batch too.
        file.close();
    } catch (const EOSError&) {
        // Half a batch would be repeated by the retry of the next state: cut it off.
        file = CFile();
        // A file that was empty before returns to length zero, so the next attempt writes the mark
        // again.
        if (::truncate(text(path).c_str(), static_cast<off_t>(length)) != 0) {
            // Nothing more can be done; the error below tells what failed.
        }
        throw;
    }
}

void removeOldHandHistoryFiles(const CStringUtf8& folder, std::int32_t days,
                               const CStringUtf8& now) {
    // Zero or negative days turn the clean-up off.
    if (days <= 0 || folder.isEmpty())
        return;
    // Names are collected first and deleted after the walk, so the directory does not change under
    // the iterator.
    std::vector<CStringUtf8> doomed;
    for (kel::base::CDirectoryIterator it = kel::base::openDirectory(folder); !it.name().isEmpty();
         it.next()) {
        const std::string name = text(it.name());
        // Six characters are the least that hold "HH" and ".txt" without overlap, and the check
        // also keeps size() - 4 from wrapping.
        if (name.size() < 6 || name.compare(0, 2, "HH") != 0 ||
            name.compare(name.size() - 4, 4, ".txt") != 0)
            continue;
        // The first blank must follow "HH" and eight digits: "HH12345678 x.txt" passes and is cut
        // into 1234-56-78.
        const std::size_t blank = name.find(' ');
        if (blank != 10 || !isDigits(name.substr(2, 8)))
            continue;
        const std::string date =
            name.substr(2, 4) + "-" + name.substr(6, 2) + "-" + name.substr(8, 2) + " 00:00:00";
        try {
            const std::int64_t age = Zevaz::timeDiff(now, CStringUtf8(date.c_str()));
            // The division drops part days, so with days = 7 an age of 7 days and 23 hours is kept
            // and one of 8 full days is deleted.
            if (days < age / kSecondsPerDay)
                doomed.push_back(it.name());
        } catch (const std::exception&) {
            // A date that is no date: the file is none of ours to judge.
        }
    }
    for (const CStringUtf8& name : doomed)
        kel::base::deleteFileInDirectory(folder, name);
}

}  // namespace Zevaz::hh
