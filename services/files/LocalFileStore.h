#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// A folder of the data folder for files kept by name (avatar pictures above all). A plain
// file name goes into one of 64 sub-folders "000".."063" chosen by the top six bits of the
// CRC-32 of its UTF-8 bytes; a name with folders of its own keeps them. Names stay below the
// store's folder: an absolute name or one with a ".." level is refused. Failures raise
// EOSError with the texts below and no system code.
class CLocalFileStore {
public:
    // "Directory doesn't exist - '<path>'" when the folder is missing.
    explicit CLocalFileStore(const kel::base::CStringUtf8& folder);

    const kel::base::CStringUtf8& folder() const noexcept { return m_folder; }

    // The file's path, creating the folders it needs ("Cannot create directory - <path>");
    // with mustExist, an empty text when the file is absent (its folders are created anyway).
    kel::base::CStringUtf8 makeLocalFilePath(const kel::base::CStringUtf8& name,
                                             bool mustExist) const;
    bool fileExists(const kel::base::CStringUtf8& name) const;
    // "file://" and the path of the existing file, else empty.
    kel::base::CStringUtf8 fileUrl(const kel::base::CStringUtf8& name) const;
    // Makes a read-only file writable first; "Cannot delete - '<path>'" on failure.
    void deleteFile(const kel::base::CStringUtf8& name) const;
    // Copies an outside file in under name (its own file name when empty); an existing file
    // is not overwritten: "Cannot copy file from - '<source>' to '<target>'".
    void importFile(const kel::base::CStringUtf8& source, const kel::base::CStringUtf8& name) const;

    // The checksum sub-folder of a plain name, "000" to "063".
    static kel::base::CStringUtf8 checksumFolder(const kel::base::CStringUtf8& name);

private:
    kel::base::CStringUtf8 subFolderPath(const kel::base::CStringUtf8& name) const;

    kel::base::CStringUtf8 m_folder;
};

}  // namespace cc
}  // namespace Zevaz
