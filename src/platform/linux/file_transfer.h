// Copying and moving files so that nothing is overwritten and nothing
// half-written is left behind.
#pragma once

#include <string>

namespace poko::host {

// Copies the regular file source to destination with its permission bits
// and times. The copy is written under a temporary name in the destination's
// folder, flushed to disk and only then given its name, which never replaces
// a file; the folder is flushed after. Raises the failures of
// Runtime::FileCopy; a destination that exists or appears meanwhile is left
// as it was, and any failure removes the temporary copy.
void CopyFile(const std::string& source, const std::string& destination);

// Moves source to destination without replacing a file: a rename within one
// file system, CopyFile and the deletion of source across file systems (or
// where the file system can neither refuse to replace in a rename nor make a
// second link). Raises as CopyFile does; when source cannot be deleted after
// its copy, both stay.
void MoveFile(const std::string& source, const std::string& destination);

}  // namespace poko::host
