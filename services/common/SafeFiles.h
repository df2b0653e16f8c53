#pragma once

#include <cstddef>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// Names that come from update lists and archives are relative paths below one folder.
// Returns an empty text for an acceptable name, else why it is refused: an empty name,
// an absolute path, a drive letter, a backslash, a ".." level or a control character.
// "." levels and doubled slashes are harmless and accepted.
kel::base::CStringUtf8 relativePathProblem(const kel::base::CStringUtf8& name);
inline bool isSafeRelativePath(const kel::base::CStringUtf8& name) {
    return relativePathProblem(name).isEmpty();
}

// True when path, with its symbolic links resolved, lies inside folder (resolved too).
// The last level of path need not exist yet; its folder must.
bool isPathInsideFolder(const kel::base::CStringUtf8& path, const kel::base::CStringUtf8& folder);

// Writes bytes to path so that a reader or a crash sees either the old file or the complete
// new one: a temporary file beside it (mode 0600) is written, flushed to disk and renamed over
// path. A symbolic link at path is replaced, never followed. Raises EOSError on failure and
// leaves path untouched.
void writeFileAtomically(const kel::base::CStringUtf8& path, const void* bytes, std::size_t count);

// Writes all bytes to a descriptor, retrying short writes; false with error set on failure.
bool writeFully(int fd, const void* bytes, std::size_t count, int& error);

// Creates a unique temporary file beside path (mode 0600) and returns its descriptor and
// name; raises EOSError when it cannot.
int createSiblingTempFile(const kel::base::CStringUtf8& path, kel::base::CStringUtf8& tempPath);

// Flushes, closes and renames a file made by createSiblingTempFile over path; removes the
// temporary file and raises EOSError when a step fails.
void commitSiblingTempFile(int fd, const kel::base::CStringUtf8& tempPath,
                           const kel::base::CStringUtf8& path);

// Copies source to target through a temporary file beside target (mode 0600) renamed over it
// once complete. Raises EOSError on failure and leaves target untouched.
void copyFileAtomically(const kel::base::CStringUtf8& source, const kel::base::CStringUtf8& target);

}  // namespace cc
}  // namespace Zevaz
