#pragma once

// Copies the files of a folder tree below another (the base skin into a test installation).

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>

#include <filesystem>
#include <system_error>

namespace vztest {

// Plain copies: QFile::copy goes through a temporary file synced to disk for each of the
// hundreds of skin files, which made copying the skin the costliest part of many tests.
// Like QFile::copy, an existing target is left as it is.
inline void copyFolder(const QString& from, const QString& to) {
    QDirIterator entries(from, QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        std::error_code ignored;
        std::filesystem::copy_file(source.toStdString(), target.toStdString(), ignored);
    }
}

}  // namespace vztest
