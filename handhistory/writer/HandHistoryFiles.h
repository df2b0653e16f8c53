#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::hh {

// Appends one batch of lines to folder/fileName: UTF-8, CR LF line ends, the byte-order
// mark at the start of a new file, and two empty lines before a new hand (separate) when
// the file already has contents. The batch is built in memory and written at once; when
// the write fails the file is cut back to its previous length, so a retry never doubles
// lines. Missing folders are created. The file name must be one plain name: a separator
// or a name of "." or ".." raises, so the path stays inside the folder. Failures raise
// kel::base::EOSError ("Cannot create path: " + folder for the folder).
void appendHandHistory(const kel::base::CStringUtf8& folder, const kel::base::CStringUtf8& fileName,
                       const std::vector<kel::base::CStringUtf8>& lines, bool separate);

// Deletes the hand-history files of the folder ("HH" + eight date digits + " ... .txt")
// whose date lies more than days whole days before now (a date-time text). Days of 0 or
// less keep every file; names that are no hand-history file, or whose date cannot be
// read, stay; a file that cannot be deleted is skipped.
void removeOldHandHistoryFiles(const kel::base::CStringUtf8& folder, std::int32_t days,
                               const kel::base::CStringUtf8& now);

// "/" joins a folder and a name; a folder may end with "/" or "\".
kel::base::CStringUtf8 joinHandHistoryPath(const kel::base::CStringUtf8& folder,
                                           const kel::base::CStringUtf8& name);

}  // namespace Zevaz::hh
