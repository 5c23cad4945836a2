// Replacing a file whole, so that it always holds either its old contents or the new ones,
// whatever happens during the write: the progress record and the own-best moves both need it.
#pragma once

#include <cstddef>

enum class ReplaceResult {
  Replaced,
  // The file cannot be opened for writing at all (a read-only file or folder): left as it was.
  Refused,
  // Writing the new contents failed (a full disk, say): the old file is untouched.
  Failed,
};

// Writes bytes to a temporary file beside path, flushes it to the disk and renames it over path;
// a new file gets the mode a plain create would have given it, an existing one keeps its own.
// Where path is a symbolic link, the file it finally points to is replaced so, and the link stays.
// Every failure is reported on stderr as "could not save <what> to <path>".
ReplaceResult ReplaceFileWhole(const char* path, const void* bytes, size_t size, const char* what);
