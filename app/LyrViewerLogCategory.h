#pragma once

// Category of a log line; shared by the main window's log and the viewer windows' logs, which
// pick the icon or colour from it.
enum LyrViewerLogCategory
{
    LogCategoryOk = 0,
    LogCategoryWarning = 1,
    LogCategoryError = 2,
    LogCategoryInfo = 3
};
