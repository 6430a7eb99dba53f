#pragma once

// Category of a log line; shared by the main window's log and the viewer windows' logs, which
// pick the icon or colour from it. A fixed underlying type, since a value outside the list is
// possible and must show a line without icon rather than be undefined.
enum LyrViewerLogCategory : int
{
    LogCategoryOk = 0,
    LogCategoryWarning = 1,
    LogCategoryError = 2,
    LogCategoryInfo = 3
};
