// The desktop's viewer of HTML files, for the help.
#pragma once

#include <string>

namespace poko::host {

// Opens the HTML file at path with the desktop's default application for
// text/html (GIO). A text editor is no viewer: neither an application in the
// category TextEditor nor the default application for text/plain. False when
// there is no viewer (GIO missing included) or it does not start.
bool OpenInHtmlViewer(const std::string& path);

}  // namespace poko::host
