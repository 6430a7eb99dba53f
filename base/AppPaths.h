#pragma once

#include <QStringList>

// Where the program finds the files it ships besides the executable. In the build tree they sit
// beside it (translations) and in "plugins" beside it; installed, they sit in the program's own
// folders under lib/ and share/, found relative to the executable so that an installation can be
// moved and the working directory never decides what is loaded.
namespace AppPaths
{
// Folders to look for tab plug-ins in, in order; only existing ones.
QStringList pluginFolders();
// Folders to look for translation files (.qm) in, in order; only existing ones.
QStringList translationFolders();
} // namespace AppPaths
