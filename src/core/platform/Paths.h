#pragma once
// Where the program finds its read-only resources and keeps the user's data.
// Every folder name ends with a slash.

#include <QString>

namespace Paths {

// The folder of the running program.
QString executableDir();
// Sound/, Lang/ and the help page: next to the executable, else the
// installed share folder.
QString resourceDir();
// ~/.local/share/pinvale/ (XDG data home), created when missing.
QString dataDir();
// ~/.config/autostart/ (XDG config home).
QString autostartDir();

} // namespace Paths
