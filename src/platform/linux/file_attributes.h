// Files as the run time's file functions see them.
#pragma once

#include <string>

namespace poko::host {

bool FileExists(const std::string& path);
// Folder 16, read-only 1, hidden 2, system 4; raises the file-not-found failure.
int FileAttributes(const std::string& path);

}  // namespace poko::host
